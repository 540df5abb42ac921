#pragma once
// The replay loop: the replay timer walks through the recording one second
// per tick (in fast mode, on a 1 ms timer, one second per millisecond of the
// timers' clock), running the per-second sequence of the analysis panels;
// the replay and stop buttons start, pause and rewind it. The timer's
// state, its interval and the buttons' faces are kept in ReplayEntry
// (app/shell/state/replay_entry.h); the timer object is the main window's
// once it exists, a private one before.
#include <cstdint>
#include <functional>

#include "app/session/replay_control.h"
#include "app/shell/state/replay_entry.h"

namespace platform {
class Timer;
}

namespace shell {

// Enables the replay timer, shows text 463 with the recording's path in the
// status line and sets Shell.ReplayRunning.
void StartReplay();
// Disables the replay timer, shows text 464 with the path, clears
// Shell.ReplayRunning and silences the reward chord; ReplayPos is kept.
void PauseReplay();
// Puts the replay back on the first second, to be replayed again.
void RewindReplay();
// The replay timer's interval in milliseconds (1000 normal, 1 fast).
void SetReplayInterval(int ms);
// Paints the replay button's idle face (cell 1).
void PaintReplayButtonIdle();

// One tick of the replay timer: processes second ReplayPos and moves on, or
// stops the replay after the last second. A fast tick processes, in order,
// every second due since the tick before, one per millisecond of the timers'
// clock (platform::TimerNowMs) counted afresh at each start, resume and
// move of the position, at most 16 a tick (a tick later than that drops the
// rest). A tick does not nest, and one whose yields let a load, a save, a
// pause or a rewind through ends without moving on.
void ReplayTick();
// True while a tick runs (in its yields too).
bool ReplayTickRunning();
// Runs `then` once the tick that runs now has returned, neither inside it
// nor dropped; one routine at most waits (a second call replaces none).
void AfterReplayTick(std::function<void()> then);

// The timer that drives the replay: the main window's timReplay once
// UseReplayTimer named it, else a private one. Its Tick runs ReplayTick.
platform::Timer& ReplayTimer();
void UseReplayTimer(platform::Timer* timer);
// The drawing of the panels. A normal replay tick runs the whole per-second
// sequence, drawing included. A fast replay tick (1 ms) runs its analysis
// and reward steps only, and the panels are drawn from the newest state at
// most once per display frame and once more when the replay pauses or ends,
// so the last second always shows. A drawer set here replaces that drawing
// and also runs after every normal tick (for checks).
void SetReplayPanelDrawer(std::function<void()> draw);
// Drawings of the panels by the pacer since the program started.
long ReplayPacedDrawCount();
// The pacer's frame (16 ms unless set).
void SetReplayFrameIntervalMs(int ms);

// Re-lays out all five panels (redraw: draw them again at once).
void LayoutAllModules(bool redraw);
// The first full paint of the analysis panels.
void RedrawAllModules();

// ---- the replay and stop buttons (picReplay, picStop) ----
// button and shift are the classic masks of the event.
void ReplayButton_MouseMove(int button, int shift);
void ReplayButton_MouseDown(int button, int shift);
void ReplayButton_MouseUp(int button, int shift);
void StopButton_MouseMove(int button, int shift);
void StopButton_MouseDown(int button, int shift);
void StopButton_Click();
// The replay timer is enabled (timReplay.Enabled).
bool ReplayTimerEnabled();
// A press on an input trace: disables the replay timer, shows text 464 with
// the path, clears Shell.ReplayRunning and silences the reward chord.
void StopReplayTimer();
void StopReplayForTracePress();

// Who paints the faces: button session::kReplayButton picReplay,
// kStopButton picStop, kStartSamplingButton picStartSmp, kStopSamplingButton
// picStopSmp (app/session/replay_control.h); the cell of its strip. The main
// window installs it.
void SetButtonFacePainter(std::function<void(int button, int cell)> paint);
void PaintButtonFace(int button, int cell);

// The replay as the program starts it: the entry's values, no second
// replayed yet, no drawer or face painter, the private timer stopped at the
// normal interval. The main window must be gone (its timer and painter are
// its own).
void ResetReplay();

}  // namespace shell
