// Input that arrives while a handler yields: never a nested call of the same
// control's handlers, moves merged into the newest, presses and releases
// kept in order; timers that come due during their own handler.
#include <gtest/gtest.h>

#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/timer.h"
#include "platform/forms/timer_clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

using namespace platform;
using namespace formstest;

namespace {

struct Panel : Form {
    PictureBox pic{this};
    Label other{this};
    Panel() {
        Move(1500, 1500, 6000, 3000);
        pic.setGeometry(0, 0, 320, 100);
        pic.SetScaleMode(ScalePixels);
        other.setGeometry(330, 10, 50, 20);
    }
};

// Queued as a real pointer queues input: each event waits in the event
// queue and reaches the window when a yield dispatches it. (A QMouseEvent
// posted as it stands loses its own position to the pointer's shared state,
// so the queue holds the recipe and builds the event when it is its turn.)
class QueuedMouse : public QEvent {
public:
    static constexpr Type kType = static_cast<Type>(QEvent::User + 711);
    QueuedMouse(QEvent::Type type, QWidget* target, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
        : QEvent(kType), type_(type), target_(target), at_(at), button_(button), buttons_(buttons) {}
    void deliver() const {
        if (target_) Mouse(type_, target_, at_, button_, buttons_);
    }

private:
    QEvent::Type type_;
    QPointer<QWidget> target_;
    QPoint at_;
    Qt::MouseButton button_;
    Qt::MouseButtons buttons_;
};

class InputQueue : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != QueuedMouse::kType) return QObject::event(e);
        static_cast<QueuedMouse*>(e)->deliver();
        return true;
    }
};

void Post(QEvent::Type type, QWidget* target, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    static InputQueue* queue = new InputQueue;
    QCoreApplication::postEvent(queue, new QueuedMouse(type, target, at, button, buttons));
}

// A handler's own work that yields now and then, as the per-second sequence
// does: it runs for about `ms` and lets events in at least once. Nothing here
// waits for that time; it only gives input and timers a yield to arrive in.
void BusyYield(int ms) {
    QElapsedTimer t;
    t.start();
    do DoEvents();
    while (t.elapsed() < ms);
}

class InputOrderTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override { FlushDeletes(); }
};

TEST_F(InputOrderTest, QueuedMovesDuringAYieldingHandlerMergeIntoTheNewest) {
    auto form = std::make_unique<Panel>();
    form->Show();
    int depth = 0, deepest = 0, calls = 0;
    double lastX = -1;
    form->pic.MouseMove = [&](int, int, double x, double) {
        ++calls;
        deepest = std::max(deepest, ++depth);
        BusyYield(3);  // the trace drag runs the per-second sequence, which yields
        lastX = x;     // set after the yield: the handler that finishes last wins
        --depth;
    };
    Post(QEvent::MouseButtonPress, &form->pic, {0, 50}, Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < 300; ++i) Post(QEvent::MouseMove, &form->pic, {i, 50}, Qt::NoButton, Qt::LeftButton);
    DoEvents();
    Release(&form->pic, {299, 50});
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(lastX, 299);
    EXPECT_EQ(calls, 2);  // the first move, then the other 299 as one
}

TEST_F(InputOrderTest, PressesAndReleasesAreHeldInOrderAfterTheMoveBeforeThem) {
    struct Case {
        const char* name;
        char yieldIn;     // the handler that yields: M, D or U
        const char* input;  // M move (x is its position), D press, U release
        const char* expected;
    };
    // Positions: the n-th input is at x = n.
    const Case cases[] = {
        {"moves around a click", 'M', "MMDMMUM", "M0 M1 D2 M4 U5 M6"},
        {"a press that yields", 'D', "DMMMU", "D0 M3 U4"},
        {"a release that yields", 'U', "DUMMDU", "D0 U1 M3 D4 U5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<Panel>();
        form->Show();
        std::string seq;
        int depth = 0, deepest = 0;
        auto log = [&](char kind, double x) {
            deepest = std::max(deepest, ++depth);
            if (!seq.empty()) seq += ' ';
            seq += kind + std::to_string(static_cast<int>(x));
            if (kind == c.yieldIn) BusyYield(2);
            --depth;
        };
        form->pic.MouseMove = [&](int, int, double x, double) { log('M', x); };
        form->pic.MouseDown = [&](int, int, double x, double) { log('D', x); };
        form->pic.MouseUp = [&](int, int, double x, double) { log('U', x); };
        Qt::MouseButtons held = Qt::NoButton;
        for (int i = 0; c.input[i]; ++i) {
            switch (c.input[i]) {
            case 'D':
                held = Qt::LeftButton;
                Post(QEvent::MouseButtonPress, &form->pic, {i, 10}, Qt::LeftButton, held);
                break;
            case 'U':
                held = Qt::NoButton;
                Post(QEvent::MouseButtonRelease, &form->pic, {i, 10}, Qt::LeftButton, held);
                break;
            default: Post(QEvent::MouseMove, &form->pic, {i, 10}, Qt::NoButton, held);
            }
        }
        DoEvents();
        EXPECT_EQ(seq, c.expected);
        EXPECT_EQ(deepest, 1);
    }
}

TEST_F(InputOrderTest, AnotherControlStillGetsItsInputDuringTheYield) {
    auto form = std::make_unique<Panel>();
    form->Show();
    std::string seq;
    form->pic.MouseMove = [&](int, int, double, double) {
        seq += "[";
        BusyYield(2);
        seq += "]";
    };
    form->other.MouseMove = [&](int, int, double, double) { seq += "o"; };
    Post(QEvent::MouseMove, &form->pic, {5, 5}, Qt::NoButton, Qt::NoButton);
    Post(QEvent::MouseMove, &form->other, {5, 5}, Qt::NoButton, Qt::NoButton);
    DoEvents();
    EXPECT_EQ(seq, "[o]");
}

TEST_F(InputOrderTest, AHandlerThatUnloadsItsFormDropsWhatWasHeld) {
    auto* form = new Panel;
    form->Show();
    int moves = 0;
    form->pic.MouseDown = [&](int, int, double, double) {
        BusyYield(2);
        delete form;  // the window closes under the pointer
    };
    form->pic.MouseMove = [&](int, int, double, double) { ++moves; };
    Post(QEvent::MouseButtonPress, &form->pic, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Post(QEvent::MouseMove, &form->pic, {6, 5}, Qt::NoButton, Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(moves, 0);
}

TEST_F(InputOrderTest, ATimerDueDuringItsOwnYieldFiresOnceRightAfterIt) {
    // A 200 ms timer whose first tick yields for 250 ms (time passes on the
    // stepped clock while it runs): its second tick came due meanwhile and
    // runs as soon as the first returns, not 150 ms later at the next
    // interval, and before a 1 ms timer armed as the first one ended.
    SteppedClock clock;
    Timer t, probe;
    qint64 firstEnd = -1, secondStart = -1;
    int ticks = 0;
    bool probeFirst = false;
    probe.SetEnabled(false);
    probe.SetInterval(1);
    probe.Tick = [&] {
        probeFirst = ticks < 2;
        probe.SetEnabled(false);
    };
    t.Tick = [&] {
        ++ticks;
        if (ticks == 1) {
            clock.Advance(250);
            firstEnd = clock.NowMs();
            probe.SetEnabled(true);
        } else if (ticks == 2) {
            secondStart = clock.NowMs();
            t.SetEnabled(false);
        }
    };
    t.SetInterval(200);
    ASSERT_TRUE(fixtures::StepUntil(clock, [&] { return ticks >= 2; }));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(firstEnd, 450);
    EXPECT_EQ(secondStart, 450);
    EXPECT_FALSE(probeFirst);
}

TEST_F(InputOrderTest, ATimerWhoseTickUnloadsItStopsCleanly) {
    // The tick closes the form that owns the timer, while a tick came due
    // during its yield; nothing may touch the timer after its handler
    // returns.
    SteppedClock clock;
    auto* owner = new QObject;
    auto* t = new Timer(owner);
    int ticks = 0;
    t->Tick = [&] {
        ++ticks;
        clock.Advance(5);
        delete owner;
    };
    t->SetInterval(1);
    clock.Advance(1);
    ASSERT_EQ(ticks, 1);
    // Ten times the interval in which a timer still alive after its owner
    // went would tick again (or touch freed memory).
    clock.Advance(10);
    DoEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.ArmedCount(), 0);
}

}  // namespace
