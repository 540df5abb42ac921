// The program's timers on a clock the test steps: each fires at the moment
// it is due, in the order the timers come due, and the rule that a tick does
// not nest holds as on real time.
#include <gtest/gtest.h>

#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/errors.h"
#include "platform/forms/timer.h"
#include "platform/forms/timer_clock.h"
#include "platform/forms/toolkit.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace formstest;

namespace {

struct Fired {
    std::string timer;
    qint64 at;
    int depth;  // handlers running, this one included
    bool operator==(const Fired&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Fired& f) {
    return out << f.timer << "@" << f.at << " depth " << f.depth;
}

class SteppedTimerTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    // A handler that logs its timer's name and the clock's time.
    std::function<void()> Logging(const std::string& name, std::function<void()> also = {}) {
        return [this, name, also] {
            ++depth;
            fired.push_back({name, TimerNowMs(), depth});
            if (also) also();
            --depth;
        };
    }
    std::vector<Fired> fired;
    int depth = 0;
};

TEST_F(SteppedTimerTest, TimersFireOnlyWhenSteppedInTheOrderTheyComeDueEachAtItsMoment) {
    SteppedClock clock;
    Timer a, b, c;
    a.Tick = Logging("a");
    b.Tick = Logging("b");
    c.Tick = Logging("c");
    a.SetInterval(30);
    b.SetInterval(20);
    c.SetInterval(20);  // due with b, armed after it
    EXPECT_TRUE(a.Running());
    EXPECT_EQ(clock.NextDueMs(), 20);

    // However long the test takes, nothing is due before the clock is
    // stepped to it.
    DoEvents();
    clock.Advance(19);
    EXPECT_TRUE(fired.empty());
    clock.Advance(1);
    EXPECT_EQ(fired, (std::vector<Fired>{{"b", 20, 1}, {"c", 20, 1}}));

    // One long step fires every tick on the way, each at its own moment;
    // timers due together fire in the order they were last armed.
    fired.clear();
    clock.Advance(40);
    EXPECT_EQ(fired, (std::vector<Fired>{{"a", 30, 1}, {"b", 40, 1}, {"c", 40, 1}, {"a", 60, 1}, {"b", 60, 1},
                                         {"c", 60, 1}}));
    EXPECT_EQ(clock.NowMs(), 60);

    // A new interval counts from the change, disabling stops a timer, and
    // enabling a running one changes nothing.
    fired.clear();
    clock.Advance(5);
    a.SetInterval(50);  // due at 115
    b.SetEnabled(false);
    c.SetEnabled(true);  // still due at 80
    EXPECT_FALSE(b.Running());
    clock.Advance(55);
    EXPECT_EQ(fired, (std::vector<Fired>{{"c", 80, 1}, {"c", 100, 1}, {"a", 115, 1}, {"c", 120, 1}}));

    // Stepping to the next due moment fires what is due then, and only that.
    fired.clear();
    ASSERT_TRUE(clock.AdvanceToNextDue());
    EXPECT_EQ(fired, (std::vector<Fired>{{"c", 140, 1}}));
    EXPECT_EQ(clock.NowMs(), 140);
    a.SetEnabled(false);
    c.SetInterval(0);  // interval 0 never fires
    EXPECT_FALSE(c.Running());
    EXPECT_EQ(clock.ArmedCount(), 0);
    EXPECT_FALSE(clock.AdvanceToNextDue());
    EXPECT_EQ(clock.NowMs(), 140);
    EXPECT_THROW(clock.Advance(-1), Error);
}

TEST_F(SteppedTimerTest, ATickNeverNestsAndOneThatCameDueDuringItsYieldFiresOnceAfterIt) {
    SteppedClock clock;
    Timer slow, quick;
    int slowTicks = 0;
    // The first tick of the 10 ms timer yields for 35 ms: the clock steps
    // while it runs, as time passes while a handler yields to the event loop.
    slow.Tick = Logging("slow", [&] {
        if (++slowTicks == 1) clock.Advance(35);
    });
    quick.Tick = Logging("quick");
    slow.SetInterval(10);
    quick.SetInterval(4);

    clock.Advance(10);
    // The other timer fires during the yield; the slow one's own ticks due
    // at 20, 30 and 40 neither nest nor fire yet.
    std::vector<Fired> expected{{"quick", 4, 1}, {"quick", 8, 1}, {"slow", 10, 1}};
    for (qint64 at = 12; at <= 44; at += 4) expected.push_back({"quick", at, 2});
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.NowMs(), 45);

    // After the handler returned, the tick that came due meanwhile fires
    // once (queued: the events waiting since the yield come first), however
    // many came due.
    fired.clear();
    ASSERT_TRUE(fixtures::WaitFor([&] { return slowTicks == 2; }));
    DoEvents();
    EXPECT_EQ(fired, (std::vector<Fired>{{"slow", 45, 1}}));
    // Its count was not thrown off: it is next due at 50, on its interval.
    fired.clear();
    quick.SetEnabled(false);
    clock.Advance(4);
    EXPECT_TRUE(fired.empty());
    clock.Advance(1);
    EXPECT_EQ(fired, (std::vector<Fired>{{"slow", 50, 1}}));

    // A handler shorter than its interval leaves nothing to catch up.
    fired.clear();
    clock.Advance(10);
    DoEvents();
    EXPECT_EQ(fired, (std::vector<Fired>{{"slow", 60, 1}}));
}

TEST_F(SteppedTimerTest, TheClockTakesOverRunningTimersAndHandsThemBackToRealTime) {
    constexpr int kNeverDueMs = 65535;  // the longest interval a timer takes
    Timer before;
    int beforeTicks = 0;
    before.Tick = [&] { ++beforeTicks; };
    before.SetInterval(kNeverDueMs);  // armed on real time: never due within the test
    {
        SteppedClock clock;
        EXPECT_THROW(SteppedClock second, Error);
        EXPECT_TRUE(before.Running());
        EXPECT_EQ(clock.NextDueMs(), kNeverDueMs);  // counted from the clock's start
        before.SetInterval(100);
        clock.Advance(100);
        EXPECT_EQ(beforeTicks, 1);

        // A handler that deletes its own timer, and with it its form.
        auto owner = std::make_unique<QObject>();
        auto* own = new Timer(owner.get());
        int ownTicks = 0;
        own->Tick = [&] {
            ++ownTicks;
            owner.reset();
        };
        own->SetInterval(5);
        clock.Advance(20);
        EXPECT_EQ(ownTicks, 1);
        EXPECT_EQ(clock.ArmedCount(), 1);
        before.SetInterval(1);
    }
    // Back on real time the timer counts its interval anew and fires.
    EXPECT_EQ(SteppedClock::Installed(), nullptr);
    EXPECT_TRUE(before.Running());
    ASSERT_TRUE(fixtures::WaitFor([&] { return beforeTicks >= 2; }));
}

}  // namespace
