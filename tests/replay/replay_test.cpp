// The replay tick and its states: every second once and in order, the end of
// the recording, ticks that must not nest or move on, the buttons' faces and
// the fast replay's drawing.
#include <QThread>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/feedback/midi_out.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolkit.h"
#include "fixtures/fake_midi.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ReplayEnv;

// A MIDI device that notes the second the replay stood at for every message
// it is sent, and can run something then (a device that stalls).
class SecondNotingMidi : public fixtures::RecordingMidiService {
public:
    int Send(platform::midi::Handle handle, std::uint32_t packed) override {
        seconds.push_back(Session.CurrentSecond);
        const int result = RecordingMidiService::Send(handle, packed);
        if (onSend) onSend();
        return result;
    }
    using Notes = std::vector<std::array<int, 3>>;
    // The note-ons sent, grouped by the second they were sent at, in the
    // order they went out: a second rewarded twice, or out of order, shows.
    std::vector<std::pair<int, Notes>> NoteOnsBySecond() const {
        std::vector<std::pair<int, Notes>> groups;
        const auto sent = Sent();
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if ((sent[i][0] & 0xF0) != 0x90) continue;
            if (groups.empty() || groups.back().first != seconds[i]) groups.push_back({seconds[i], {}});
            groups.back().second.push_back(sent[i]);
        }
        return groups;
    }
    std::vector<int> seconds;
    std::function<void()> onSend;
};

class ReplayTest : public ReplayEnv {
protected:
    void SetUp() override {
        ReplayEnv::SetUp();
        shell::SetReplayPanelDrawer([this] { drawn.push_back(Session.CurrentSecond); });
    }
    void TearDown() override {
        ReplayEnv::TearDown();
        if (midi) platform::midi::SetMidiService(nullptr);
    }
    // The reward sound on, played on a device that notes every second's
    // chord, from measures that differ from second to second (the
    // recording's seconds must be set first).
    void RewardSoundOn() {
        if (!midi) {
            auto service = std::make_unique<SecondNotingMidi>();
            midi = service.get();
            midi->devices = {{-1, "Built-in synthesizer"}};
            platform::midi::SetMidiService(std::move(service));
        }
        ASSERT_TRUE(feedback::OpenMidiOut(-1));
        midi->calls.clear();
        midi->seconds.clear();
        Feedback.RewardSoundOn = Feedback.MidiOpen = true;
        Feedback.RewardScheme = 1;
        Feedback.SoundThreshold = 100;
        Feedback.SeparateLeftRightSound = true;
        for (int s = 1; s <= Session.SessionSeconds; ++s) {
            Analysis.MetricsA(1, s) = static_cast<float>((s * 37) % 101);
            Analysis.MetricsB(1, s) = static_cast<float>((s * 53) % 97);
        }
    }
    // N seconds of samples that differ from second to second.
    void Recording(int seconds) {
        Session.SessionSeconds = seconds;
        Session.SessionFilePath = "/rec/demo.zrd";
        for (int i = 1; i <= seconds * 128; ++i) {
            Session.SampleA[i] = static_cast<float>(std::sin(i * 0.3) * 40 + (i / 128) % 7);
            Session.SampleB[i] = static_cast<float>(std::cos(i * 0.17) * 30 - (i / 128) % 5);
        }
        Session.ReplayPos = 1;
    }
    // Runs the event loop until the replay timer stops.
    static void RunUntilStopped() {
        ASSERT_TRUE(fixtures::WaitFor([] { return !ReplayEntry.TimerEnabled; })) << "the replay never ended";
    }
    std::vector<int> drawn;  // CurrentSecond at every drawing of the panels
    SecondNotingMidi* midi = nullptr;
};

std::vector<int> OneTo(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

TEST_F(ReplayTest, TenSecondsAreProcessedOnceEachInOrderThenTheReplayStops) {
    Recording(10);
    shell::StartReplay();
    for (int i = 0; i < 11; ++i) shell::ReplayTick();
    EXPECT_EQ(drawn, OneTo(10));
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_FALSE(shell::ReplayTimer().Enabled());
    EXPECT_FALSE(Shell.ReplayRunning);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(464) + ": /rec/demo.zrd");
    EXPECT_EQ(Session.ReplayPos, 10);  // ends on the last second

    // A start at the end without stop ends again at its first tick.
    shell::StartReplay();
    EXPECT_EQ(shell::LastStatusText(), session::Txt(463) + ": /rec/demo.zrd");
    shell::ReplayTick();
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_EQ(drawn.size(), 10u);
}

TEST_F(ReplayTest, TheTimerDrivesTheTicksToTheEnd) {
    Recording(10);
    shell::SetReplayInterval(1);
    shell::SetReplayFrameIntervalMs(1);  // a drawing for (nearly) every tick
    shell::StartReplay();
    EXPECT_TRUE(shell::ReplayTimer().Enabled());
    EXPECT_EQ(shell::ReplayTimer().Interval(), 1);
    RunUntilStopped();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), 10);
    EXPECT_FALSE(Shell.ReplayRunning);
    EXPECT_EQ(Session.ReplayPos, 10);  // ends on the last second
}

TEST_F(ReplayTest, FastReplayAnalysesEverySecondAndShowsTheLastLikeANormalOne) {
    // Normal replay, driven tick by tick: drawn and rewarded after every
    // second.
    Recording(60);
    RewardSoundOn();
    shell::StartReplay();
    for (int i = 0; i < 61; ++i) shell::ReplayTick();
    ASSERT_EQ(drawn, OneTo(60));
    const AnalysisState normal = Analysis;
    const auto normalChords = midi->NoteOnsBySecond();
    ASSERT_EQ(normalChords.size(), 60u - 14u);  // from the 15th second on

    // Fast replay of the same recording through the 1 ms timer, with the
    // drawing paced to a 16 ms frame, from empty rings and averages as the
    // first; the recording is made again.
    Analysis = AnalysisState{};
    drawn.clear();
    Recording(60);
    RewardSoundOn();
    shell::SetReplayFrameIntervalMs(16);
    const long drawsBefore = shell::ReplayPacedDrawCount();
    shell::SetReplayInterval(1);
    shell::StartReplay();
    RunUntilStopped();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), 60);
    EXPECT_LE(shell::ReplayPacedDrawCount() - drawsBefore, 60);
    for (int i = 1; i < static_cast<int>(drawn.size()); ++i) EXPECT_LT(drawn[i - 1], drawn[i]);
    for (int slot = 1; slot <= analysis::kRingSlots; ++slot)
        for (int bin = 1; bin <= analysis::kSpectrumBins; ++bin) {
            ASSERT_EQ(Analysis.AvgSpectrumRingA(slot, bin), normal.AvgSpectrumRingA(slot, bin));
            ASSERT_EQ(Analysis.AvgSpectrumRingB(slot, bin), normal.AvgSpectrumRingB(slot, bin));
        }
    EXPECT_EQ(Analysis.SpectrumRingSlotA, normal.SpectrumRingSlotA);
    // Every second's chord, in order, as the normal replay played it.
    EXPECT_EQ(midi->NoteOnsBySecond(), normalChords);
}

// The rewarded seconds, in the order their chords went out.
std::vector<int> Rewarded(const SecondNotingMidi& midi) {
    std::vector<int> seconds;
    for (const auto& [second, notes] : midi.NoteOnsBySecond()) seconds.push_back(second);
    return seconds;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The fast replay on the stepped clock, its 1 ms timer firing late where the
// device stalls (time passes inside a tick, as in a drawing): the late tick
// replays every second due by then, at most 16, so a pause or the end comes
// where the one-per-tick replay of a timer on time has it.
TEST_F(ReplayTest, AFastReplayCatchesUpALateTickSecondBySecondAndStopsWhereTheClockIs) {
    constexpr int kStallFrameMs = 1;
    struct Case {
        const char* name;
        int seconds;
        int stallAt, stallMs;  // the device stalls at that second's first message
        int pauseAt;           // a pause at that second's first message (0: none)
        qint64 pauseAfterMs;   // a pause once this much time has passed (0: none)
        int stoppedAt;         // ReplayPos once the replay stopped
        int lastRewarded;
        // The stall also takes a frame of real time, so the pacer draws the
        // second before it at once and has nothing left for a pause to flush.
        bool stallTakesAFrame = false;
    };
    const std::vector<Case> cases = {
        {"on time: one second a tick", 100, 0, 0, 0, 40, 41, 40},
        {"a late tick catches up", 100, 20, 6, 0, 40, 41, 40},
        {"at most 16 seconds a tick, the rest dropped", 100, 20, 30, 0, 60, 47, 46},
        {"a pause while catching up stops there", 100, 20, 10, 25, 0, 25, 25},
        {"a pause while catching up shows where it stopped, the frame drawn before", 100, 20, 10, 25, 0, 25, 25, true},
        {"the end inside a catch-up", 30, 25, 8, 0, 0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SteppedClock clock;
        Recording(c.seconds);
        shell::RewindReplay();
        RewardSoundOn();
        drawn.clear();
        bool stalled = false, paused = false;
        midi->onSend = [&] {
            if (c.stallAt && Session.CurrentSecond == c.stallAt && !stalled) {
                stalled = true;
                clock.Advance(c.stallMs);
                if (c.stallTakesAFrame) QThread::msleep(2 * kStallFrameMs);
            }
            if (c.pauseAt && Session.CurrentSecond == c.pauseAt && !paused) {
                paused = true;
                shell::PauseReplay();
            }
        };
        shell::SetReplayFrameIntervalMs(c.stallTakesAFrame ? kStallFrameMs : 16);
        shell::SetReplayInterval(1);
        shell::StartReplay();
        const qint64 started = clock.NowMs();
        if (c.pauseAfterMs) {
            ASSERT_TRUE(fixtures::StepUntil(clock, [&] { return clock.NowMs() >= started + c.pauseAfterMs; }));
            shell::PauseReplay();
            EXPECT_LE(Session.ReplayPos, 1 + c.pauseAfterMs) << "never later than the clock";
        } else {
            ASSERT_TRUE(fixtures::StepUntil(clock, [] { return !ReplayEntry.TimerEnabled; }));
        }
        EXPECT_EQ(Session.ReplayPos, c.stoppedAt);
        EXPECT_EQ(Rewarded(*midi), Range(15, c.lastRewarded));
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back(), c.lastRewarded);  // the last second replayed shows
        EXPECT_FALSE(Shell.ReplayRunning);
        EXPECT_EQ(shell::LastStatusText(), session::Txt(464) + ": /rec/demo.zrd");
        midi->onSend = {};

        // A pause is not caught up: the resumed replay counts afresh from the
        // position it reached.
        if (!c.pauseAfterMs) continue;
        clock.Advance(500);
        shell::StartReplay();
        const qint64 resumed = clock.NowMs();
        ASSERT_TRUE(fixtures::StepUntil(clock, [&] { return clock.NowMs() >= resumed + 10; }));
        shell::PauseReplay();
        EXPECT_EQ(Session.ReplayPos, c.stoppedAt + 10);
        EXPECT_EQ(Rewarded(*midi), Range(15, c.lastRewarded + 10));
    }
}

TEST_F(ReplayTest, ATickDueWhileOneRunsDoesNotNest) {
    Recording(10);
    shell::StartReplay();
    // Comes due inside the tick's yield.
    QTimer::singleShot(0, [] { shell::ReplayTick(); });
    shell::ReplayTick();
    EXPECT_EQ(Session.ReplayPos, 2);
    EXPECT_EQ(drawn, std::vector<int>{1});
}

TEST_F(ReplayTest, ATickWhoseYieldLetAnotherActionThroughDoesNotMoveOn) {
    struct Case {
        const char* name;
        std::function<void()> during;
        int posAfter;
    };
    const std::vector<Case> cases = {
        {"pause", [] { shell::PauseReplay(); }, 4},
        {"stop button rewinds", [] { shell::StopButton_Click(); }, 1},
        {"a load began", [] { Session.LoadingSession = true; }, 4},
        {"a save began", [] { Session.SavingSession = true; }, 4},
        {"trace press", [] { shell::StopReplayForTracePress(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording(10);
        Session.LoadingSession = Session.SavingSession = false;
        Session.ReplayPos = 4;
        shell::StartReplay();
        QTimer::singleShot(0, c.during);
        shell::ReplayTick();
        EXPECT_EQ(Session.ReplayPos, c.posAfter);
        EXPECT_EQ(Session.CurrentSecond, 4);
    }
    Session.LoadingSession = Session.SavingSession = false;
    EXPECT_FALSE(Shell.ReplayRunning);  // the trace press cleared it too
}

TEST_F(ReplayTest, ReplayAndStopButtonsFollowTheirStatesAndFaces) {
    Recording(10);
    shell::ReplayButton_MouseMove(0, 0);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 7);
    shell::ReplayButton_MouseDown(1, 0);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 4);
    shell::ReplayButton_MouseUp(1, 0);
    EXPECT_TRUE(ReplayEntry.TimerEnabled);
    EXPECT_EQ(ReplayEntry.IntervalMs, 1000);
    EXPECT_TRUE(Shell.ReplayRunning);
    shell::ReplayButton_MouseMove(0, 0);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 9);
    shell::ReplayButton_MouseDown(1, 0);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 6);
    shell::ReplayButton_MouseUp(1, 0);
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_FALSE(Shell.ReplayRunning);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(464) + ": /rec/demo.zrd");

    // Any modifier held at the release runs the fast replay.
    for (int shift : {1, 2, 4}) {
        shell::ReplayButton_MouseUp(1, shift);
        EXPECT_EQ(ReplayEntry.IntervalMs, 1);
        EXPECT_EQ(shell::ReplayTimer().Interval(), 1);
        shell::ReplayButton_MouseUp(1, 0);  // pauses
        EXPECT_FALSE(ReplayEntry.TimerEnabled);
    }
    shell::ReplayButton_MouseUp(1, 0);
    EXPECT_EQ(ReplayEntry.IntervalMs, 1000);

    Session.ReplayPos = 7;
    shell::StopButton_MouseMove(0, 0);
    EXPECT_EQ(ReplayEntry.StopButtonCell, 8);
    shell::StopButton_MouseDown(1, 0);
    EXPECT_EQ(ReplayEntry.StopButtonCell, 5);
    shell::StopButton_Click();
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1);
}

TEST_F(ReplayTest, ButtonsDoNothingForShortRecordingsOrWhileSampling) {
    struct Case {
        int seconds;
        bool sampling;
    };
    for (const Case c : {Case{4, false}, Case{0, false}, Case{10, true}}) {
        SCOPED_TRACE(c.seconds);
        Recording(c.seconds);
        Shell.Sampling = c.sampling;
        ReplayEntry.ReplayButtonCell = 4;
        ReplayEntry.StopButtonCell = 5;
        Session.ReplayPos = 3;
        shell::ReplayButton_MouseMove(0, 0);
        shell::StopButton_MouseMove(0, 0);
        EXPECT_EQ(ReplayEntry.ReplayButtonCell, 4);
        EXPECT_EQ(ReplayEntry.StopButtonCell, 5);
        shell::ReplayButton_MouseUp(1, 0);
        EXPECT_FALSE(ReplayEntry.TimerEnabled);
        shell::StopButton_Click();
        EXPECT_EQ(Session.ReplayPos, 3);
    }
}

}  // namespace
