#include "app/shell/replay_entry.h"

#include "app/session/language_pack.h"
#include "app/session/state.h"
#include "app/shell/shell_entry.h"
#include "app/shell/state.h"

void StartReplay() {
    ReplayEntry.TimerEnabled = true;
    ++ReplayEntry.StartCount;
    SetStatusText(Txt(463) + ": " + Session.SessionFilePath);
    Shell.ReplayRunning = true;
}

void PauseReplay() {
    ReplayEntry.TimerEnabled = false;
    SetStatusText(Txt(464) + ": " + Session.SessionFilePath);
    Shell.ReplayRunning = false;
}

void SetReplayInterval(int ms) { ReplayEntry.IntervalMs = ms; }

void PaintReplayButtonIdle() { ReplayEntry.ReplayButtonCell = 1; }

// The panels' layout and first paint come with the replay loop.
void LayoutAllModules(bool) {}
void RedrawAllModules() {}

bool ReplayTimerEnabled() { return ReplayEntry.TimerEnabled; }

void StopReplayTimer() {
    ReplayEntry.TimerEnabled = false;
    SetStatusText(Txt(464) + ": " + Session.SessionFilePath);
}
