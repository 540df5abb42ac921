// Paced drawing for the fast replay: every tick's state is analysed, the
// panels are drawn at most once per display frame and always from the newest
// state; a picture drawn from state at the last tick only equals one drawn at
// every tick.
#include <gtest/gtest.h>

#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/errors.h"
#include "platform/forms/framepacer.h"
#include "platform/forms/picture_surface.h"


#include <deque>
#include <vector>

using namespace platform;
using namespace formstest;

namespace {

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_F(FramePacerTest, UnpacedDrawsEveryRequestPacedAtMostOncePerFrameWithTheNewestState) {
    int state = 0;
    std::vector<int> drawn;
    FramePacer pacer([&] { drawn.push_back(state); });
    for (state = 1; state <= 5; ++state) pacer.Request();
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5}));

    // A fast replay, one tick a millisecond for 200 ms of the pacer's own
    // clock; the frame timer fires when its interval has passed by that clock.
    drawn.clear();
    qint64 now = 0;
    std::vector<qint64> at;
    FramePacer timed(
        [&] {
            drawn.push_back(state);
            at.push_back(now);
        },
        [&] { return now; });
    timed.SetPaced(true);
    timed.SetFrameIntervalMs(40);
    qint64 dueAt = -1;
    // What the event loop does at `now`: fire the frame timer once its
    // interval, counted from its arming, has passed.
    auto fireIfDue = [&] {
        if (timed.FrameTimerActive() && now >= dueAt) timed.EndFrame();
    };
    for (int tick = 1; tick <= 200; ++tick) {
        now = tick;
        fireIfDue();
        state = tick;
        const bool armed = timed.FrameTimerActive();
        timed.Request();
        if (!armed && timed.FrameTimerActive()) dueAt = now + timed.FrameTimerIntervalMs();
    }
    // The frame timer shows the last state without another tick.
    ASSERT_TRUE(timed.FrameTimerActive());
    EXPECT_TRUE(timed.Pending());
    now = dueAt - 1;
    fireIfDue();
    EXPECT_TRUE(timed.Pending());
    now = dueAt;
    fireIfDue();
    EXPECT_EQ(drawn, (std::vector<int>{1, 40, 80, 120, 160, 200}));
    EXPECT_EQ(at, (std::vector<qint64>{1, 41, 81, 121, 161, 201}));
    EXPECT_FALSE(timed.Pending());
    EXPECT_FALSE(timed.FrameTimerActive());

    // Unpacing draws a pending state at once; Flush does too.
    drawn.clear();
    timed.Request();
    state = 99;
    timed.Request();
    EXPECT_TRUE(timed.Pending());
    timed.SetPaced(false);
    EXPECT_EQ(drawn.back(), 99);
    timed.SetPaced(true);
    state = 100;
    timed.Request();
    timed.Request();
    timed.Flush();
    EXPECT_EQ(drawn.back(), 100);
    EXPECT_FALSE(timed.Pending());
    EXPECT_THROW(timed.SetFrameIntervalMs(0), Error);
}

TEST_F(FramePacerTest, TheFrameTimerDrawsTheWaitingStateOnItsOwn) {
    int state = 0, lastDrawn = 0;
    // The pacer's clock stands still, so the second request surely waits for
    // the frame timer, however slow the machine.
    FramePacer pacer([&] { lastDrawn = state; }, [] { return qint64{0}; });
    pacer.SetPaced(true);
    pacer.SetFrameIntervalMs(5);
    state = 1;
    pacer.Request();
    state = 2;
    pacer.Request();
    ASSERT_EQ(lastDrawn, 1);
    ASSERT_TRUE(pacer.FrameTimerActive());
    EXPECT_EQ(pacer.FrameTimerIntervalMs(), 5);
    EXPECT_TRUE(fixtures::WaitFor([&] { return lastDrawn == 2; }));
    EXPECT_FALSE(pacer.Pending());
}

TEST_F(FramePacerTest, ARequestWhileTheDrawingYieldsIsDrawnAfterItNotInsideIt) {
    int depth = 0, deepest = 0, state = 0, lastDrawn = 0;
    FramePacer* self = nullptr;
    FramePacer pacer([&] {
        deepest = std::max(deepest, ++depth);
        if (state == 1) {
            state = 2;
            self->Request();  // a tick that runs inside the drawing's yield
        }
        lastDrawn = state;
        --depth;
    });
    self = &pacer;
    state = 1;
    pacer.Request();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(lastDrawn, 2);
}

// A waterfall of spectra: each tick adds a row at the top and the rows
// before it move down. Drawn from the history, the picture depends on the
// newest state alone.
struct Waterfall {
    std::deque<std::vector<int>> rows;  // newest first
    void Tick(int t) {
        std::vector<int> row(32);
        for (int c = 0; c < 32; ++c) row[c] = (t * 7 + c * c * 3) % 256;
        rows.push_front(row);
        if (rows.size() > 20) rows.pop_back();
    }
    void Draw(PictureSurface& s) const {
        s.Cls();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 32; ++c)
                s.Line(c * 3, r * 2, c * 3 + 2, r * 2 + 1, static_cast<std::uint32_t>(rows[r][c] * 0x010101),
                       LineShape::FilledBox);
    }
};

TEST_F(FramePacerTest, AWaterfallDrawnOnlyAtTheLastTickEqualsOneDrawnEveryTick) {
    auto surface = [] {
        PictureSurface s(96, 40);
        s.SetScaleMode(ScalePixels);
        s.SetAutoRedraw(true);
        return s;
    };
    PictureSurface everyTick = surface(), atLast = surface();
    Waterfall a, b;
    FramePacer normal([&] { a.Draw(everyTick); });
    // The fast pacer's clock stands still: no frame comes due during the ticks.
    FramePacer fast([&] { b.Draw(atLast); }, [] { return qint64{0}; });
    fast.SetPaced(true);
    for (int t = 1; t <= 45; ++t) {
        a.Tick(t);
        normal.Request();
        b.Tick(t);
        fast.Request();
    }
    EXPECT_EQ(normal.DrawCount(), 45);
    EXPECT_EQ(fast.DrawCount(), 1);
    fast.Flush();
    EXPECT_EQ(fast.DrawCount(), 2);
    EXPECT_EQ(everyTick.Image(), atLast.Image());
}

}  // namespace
