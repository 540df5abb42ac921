#include "app/shell/replay_entry.h"

#include "app/analysis/panels_entry.h"
#include "app/shell/frm_main.h"
#include "app/shell/skin_entry.h"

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

// The least of the replay loop's two routines: the four analysis panels laid
// out in order, then the quick-scan panel's frame (its contents come with
// the quick scan); the first paint redraws the four panels.
void LayoutAllModules(bool redraw) {
    for (int m = 0; m <= 3; ++m) analysis::LayoutModuleContents(m, redraw);
    if (frmMainSlot().Loaded()) {
        frmMain().LayoutModuleFrame(4);
        PaintModuleBackground(4);
    }
}
void RedrawAllModules() {
    for (int m = 0; m <= 3; ++m) analysis::LayoutModuleContents(m, true);
}

bool ReplayTimerEnabled() { return ReplayEntry.TimerEnabled; }

void StopReplayTimer() {
    ReplayEntry.TimerEnabled = false;
    SetStatusText(Txt(464) + ": " + Session.SessionFilePath);
}
