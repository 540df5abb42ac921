#include <algorithm>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/panels/panels.h"
#include "app/panels/second_chain.h"
#include "app/session/language_pack.h"
#include "app/session/replay_control.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/shell/lent_timer.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/framepacer.h"
#include "platform/forms/timer.h"
#include "platform/forms/timer_clock.h"
#include "platform/forms/toolkit.h"

namespace shell {

namespace {

bool g_tickRunning = false;
// What waits for the running tick to return (the exit).
std::function<void()> g_afterTick;

constexpr int kFastIntervalMs = 1;
constexpr int kNormalIntervalMs = 1000;
// A recording shorter than this cannot be replayed from the buttons.
constexpr int kMinReplaySeconds = 5;
// The most seconds a fast tick catches up; a tick later than that drops the
// rest instead of owing it, so that one long stall (a dialog, a drawing that
// yielded) neither freezes the window nor lands a pause late.
constexpr qint64 kMostSecondsATick = 16;
// The buttons' faces under the pointer (their rest faces are in
// app/session/replay_control.h). A pressed button shows its dimmed face
// while the replay is off, the pressed pause face while it runs.
constexpr int kReplayPressedCell = session::kReplayDisabledCell;
constexpr int kStopPressedCell = session::kStopDisabledCell;
constexpr int kPausePressedCell = 6;
constexpr int kReplayHoverCell = 7;
constexpr int kStopHoverCell = 8;
constexpr int kPauseHoverCell = 9;

shell::LentTimer g_timer(kNormalIntervalMs, [] {
    if (!ReplayEntry.TimerEnabled) {
        ReplayTimer().SetEnabled(false);
        return;
    }
    ReplayTick();
});

void DrawNewestPanels();
std::function<void(int, int)> g_facePainter;

// Draws the panels of the newest tick: every tick in a normal replay, at
// most once per display frame in a fast one.
platform::FramePacer& Pacer() {
    static platform::FramePacer pacer([] { DrawNewestPanels(); });
    return pacer;
}

std::function<void()> g_customDrawer;
// The second the panels show, drawn last.
std::int32_t g_drawnSecond = 0;

// The last second of the recording, once a tick has processed it and until
// a tick processes another: the replay has reached its end there.
std::int32_t g_lastSecondReplayed = 0;

// The fast replay keeps to one second per millisecond of the timers' clock,
// not one per tick: a 1 ms timer fires late (more so after a drawing), and
// a tick that replayed one second only would lose what it came late by.
struct CatchUp {
    std::uint64_t epoch = 0;  // the start or resume it counts from
    std::int32_t pos = 0;     // where the last tick left the position
    qint64 upToMs = 0;        // the clock's reading the replayed seconds have reached
};
CatchUp g_catchUp;

// Counts the fast replay's seconds afresh from now: what went before (a
// pause, a trace drag, a seek) is not owed.
void CountAfresh(qint64 nowMs) { g_catchUp = {ReplayEntry.Epoch, Session.ReplayPos, nowMs}; }

// The panels of the newest processed second, drawn from what the analysis
// holds.
void DrawNewestPanels() {
    g_drawnSecond = Session.CurrentSecond;
    if (g_customDrawer) {
        g_customDrawer();
        return;
    }
    panels::DrawSecondPanels(false, Session.CurrentSecond);
}

// The timer object follows the recorded state.
void SyncTimer() {
    platform::Timer& t = ReplayTimer();
    if (t.Interval() != ReplayEntry.IntervalMs) t.SetInterval(ReplayEntry.IntervalMs);
    t.SetEnabled(ReplayEntry.TimerEnabled);
    Pacer().SetPaced(ReplayEntry.IntervalMs <= kFastIntervalMs && ReplayEntry.TimerEnabled);
}

bool ButtonsRefused() { return Shell.Sampling || Session.SessionSeconds < kMinReplaySeconds; }

// The replay button shows whether the replay runs as soon as that changes,
// not only at the next pointer move over a background: a face left from
// before the change offers the opposite of what a click on it does.
void PaintReplayFaceAtRest() {
    PaintButtonFace(session::kReplayButton, ButtonsRefused()             ? session::kReplayDisabledCell
                                            : ReplayEntry.TimerEnabled ? session::kReplayRunningCell
                                                                       : session::kReplayIdleCell);
}

void StopTimer() {
    ReplayEntry.TimerEnabled = false;
    ++ReplayEntry.Epoch;
    SyncTimer();
    Pacer().Flush();
    feedback::SilenceRewardNotes();
    PaintReplayFaceAtRest();
}

}  // namespace

// ---- the timer and its state --------------------------------------------------

platform::Timer& ReplayTimer() { return g_timer.Current(); }

void UseReplayTimer(platform::Timer* timer) {
    if (g_timer.Use(timer)) SyncTimer();
}

void SetReplayPanelDrawer(std::function<void()> draw) { g_customDrawer = std::move(draw); }
long ReplayPacedDrawCount() { return static_cast<long>(Pacer().DrawCount()); }
void SetReplayFrameIntervalMs(int ms) { Pacer().SetFrameIntervalMs(std::clamp(ms, 1, 1000)); }

void StartReplay() {
    ReplayEntry.TimerEnabled = true;
    ++ReplayEntry.Epoch;
    CountAfresh(platform::TimerNowMs());
    SyncTimer();
    PaintReplayFaceAtRest();
    SetStatusText(session::kTxtReplaying, ": " + Session.SessionFilePath);
    Shell.ReplayRunning = true;
}

void PauseReplay() {
    StopTimer();
    SetStatusText(session::kTxtReplayStopped, ": " + Session.SessionFilePath);
    Shell.ReplayRunning = false;
}

void SetReplayInterval(int ms) {
    ReplayEntry.IntervalMs = ms;
    SyncTimer();
}

void SetButtonFacePainter(std::function<void(int, int)> paint) { g_facePainter = std::move(paint); }

void ResetReplay() {
    ReplayEntry = ReplayEntryState{};
    g_afterTick = {};
    g_lastSecondReplayed = 0;
    g_drawnSecond = 0;
    g_catchUp = CatchUp{};
    g_customDrawer = {};
    g_facePainter = {};
    SyncTimer();
}

void PaintButtonFace(int button, int cell) {
    if (button == session::kReplayButton) ReplayEntry.ReplayButtonCell = cell;
    if (button == session::kStopButton) ReplayEntry.StopButtonCell = cell;
    if (g_facePainter) g_facePainter(button, cell);
}

void PaintReplayButtonIdle() { PaintButtonFace(session::kReplayButton, session::kReplayIdleCell); }

// ---- the tick -------------------------------------------------------------------

namespace {

enum class Step {
    Next,         // the position moved on to the next second
    End,          // the recording's last second was replayed
    Interrupted,  // a load, a save, a pause or a rewind ran in a yield
};

// Replays second ReplayPos and moves the position on, unless what ran in
// the sequence's yields owns the position now.
Step ReplaySecond(panels::SecondPanels panels) {
    const std::uint64_t epoch = ReplayEntry.Epoch;
    Session.CurrentSecond = Session.ReplayPos;
    panels::RunSecondChain(false, Session.ReplayPos, panels);
    if (epoch != ReplayEntry.Epoch || Session.LoadingSession || Session.SavingSession) return Step::Interrupted;
    if (Session.ReplayPos < Session.SessionSeconds) {
        g_lastSecondReplayed = 0;
        ++Session.ReplayPos;
        return Step::Next;
    }
    // The position stays on the last second, so a trace drag from the end
    // counts from the recording's own end.
    g_lastSecondReplayed = Session.ReplayPos;
    return Step::End;
}

// A fast tick replays every second due by the clock since the last one (its
// analysis and reward, in order) and leaves the drawing of the newest to the
// pacer.
void FastTick() {
    const qint64 now = platform::TimerNowMs();
    // A start, a resume, a position moved under the replay, or another clock
    // (a test's stepped one): this tick's second is the first one due.
    if (g_catchUp.epoch != ReplayEntry.Epoch || g_catchUp.pos != Session.ReplayPos || now < g_catchUp.upToMs)
        CountAfresh(now - 1);
    const qint64 due = std::min(now - g_catchUp.upToMs, kMostSecondsATick);
    g_catchUp.upToMs = now;
    Step step = Step::Next;
    for (qint64 i = 0; i < due && step == Step::Next; ++i) step = ReplaySecond(panels::SecondPanels::LeftToPacer);
    if (step == Step::Interrupted) {
        // A pause or a stop inside a catch-up: the seconds before it in this
        // tick were never requested, and the frame may have drawn an older
        // one already, so the pause's flush had nothing to draw. The panels
        // show the second the replay stopped at.
        if (!ReplayEntry.TimerEnabled && !Session.LoadingSession && !Session.SavingSession &&
            g_drawnSecond != Session.CurrentSecond)
            Pacer().Request();
        return;
    }
    g_catchUp.pos = Session.ReplayPos;
    if (due > 0) Pacer().Request();
}

}  // namespace

namespace {
void ReplayTickBody();
}  // namespace

bool ReplayTickRunning() { return g_tickRunning; }

void AfterReplayTick(std::function<void()> then) {
    if (!g_afterTick) g_afterTick = std::move(then);
}

void ReplayTick() {
    {
        platform::ReentryGuard guard(g_tickRunning);
        if (!guard) return;
        ReplayTickBody();
    }
    if (g_afterTick) {
        const std::function<void()> then = std::move(g_afterTick);
        g_afterTick = {};
        then();
    }
}

namespace {

void ReplayTickBody() {
    if (Session.ReplayPos < 1) Session.ReplayPos = 1;
    // Every second is processed once, the last one included; the tick after
    // it ends the replay.
    const bool lastDone = g_lastSecondReplayed != 0 && Session.ReplayPos == g_lastSecondReplayed &&
                          Session.ReplayPos == Session.SessionSeconds;
    if (Session.ReplayPos > Session.SessionSeconds || lastDone) {
        StopTimer();
        Shell.ReplayRunning = false;
        SetStatusText(session::kTxtReplayStopped, ": " + Session.SessionFilePath);
        return;
    }
    // The fast replay analyses and rewards every second but draws at most
    // once per display frame, the newest second.
    if (Pacer().Paced()) {
        FastTick();
        return;
    }
    if (ReplaySecond(panels::SecondPanels::DrawnNow) != Step::Interrupted && g_customDrawer) Pacer().Request();
}

}  // namespace

// ---- panels -------------------------------------------------------------------

void LayoutAllModules(bool redraw) {
    for (int m = 0; m <= 3; ++m) panels::LayoutModuleContents(m, redraw);
    evaluation::LayoutQuickScanPanel(true);
}

void RedrawAllModules() {
    // The waterfalls draw only from the second second on.
    if (Session.SampledSeconds < 2) Session.SampledSeconds = 2;
    for (int m = 0; m <= 3; ++m) panels::LayoutModuleContents(m, true);
}

// ---- buttons --------------------------------------------------------------------

void ReplayButton_MouseMove(int, int) {
    if (ButtonsRefused()) return;
    PaintButtonFace(session::kReplayButton, ReplayEntry.TimerEnabled ? kPauseHoverCell : kReplayHoverCell);
}

void ReplayButton_MouseDown(int, int) {
    PaintButtonFace(session::kReplayButton, ReplayEntry.TimerEnabled ? kPausePressedCell : kReplayPressedCell);
}

void ReplayButton_MouseUp(int, int shift) {
    if (Shell.Sampling || Session.SessionSeconds <= 4) return;
    if (ReplayEntry.TimerEnabled) {
        PauseReplay();
    } else {
        SetReplayInterval((shift & 7) != 0 ? kFastIntervalMs : kNormalIntervalMs);
        StartReplay();
    }
    // The pointer is still on the button: its hover face for what a next
    // click does, not the pressed face of the click before.
    PaintButtonFace(session::kReplayButton, ReplayEntry.TimerEnabled ? kPauseHoverCell : kReplayHoverCell);
}

void StopButton_MouseMove(int, int) {
    if (ButtonsRefused()) return;
    PaintButtonFace(session::kStopButton, kStopHoverCell);
}

void StopButton_MouseDown(int, int) { PaintButtonFace(session::kStopButton, kStopPressedCell); }

void StopButton_Click() {
    if (ButtonsRefused()) return;
    PauseReplay();
    RewindReplay();
    PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
}

void RewindReplay() {
    Session.ReplayPos = 1;
    // A new recording of one second starts where the last one ended; its
    // second must still be replayed.
    g_lastSecondReplayed = 0;
}

bool ReplayTimerEnabled() { return ReplayEntry.TimerEnabled; }

void StopReplayTimer() { StopReplayForTracePress(); }

void StopReplayForTracePress() {
    if (!ReplayEntry.TimerEnabled) return;
    StopTimer();
    Shell.ReplayRunning = false;
    SetStatusText(session::kTxtReplayStopped, ": " + Session.SessionFilePath);
}

}  // namespace shell
