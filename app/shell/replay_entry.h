#pragma once
// Starting and pausing the replay, until the main window with its replay
// timer exists: the timer's state, its interval and the replay button's face
// are kept here so that the load and the reports can drive them.
#include <cstdint>

struct ReplayEntryState {
    bool TimerEnabled = false;      // timReplay.Enabled
    int IntervalMs = 1000;          // timReplay.Interval
    int ReplayButtonCell = 4;       // cell of picReplayButtonSrc(SkinIndex) shown on picReplay
    int StartCount = 0;             // StartReplay calls, for the callers' tests
};

inline ReplayEntryState ReplayEntry;

// Enables the replay timer, shows text 463 with the recording's path in the
// status line and sets Shell.ReplayRunning.
void StartReplay();
// Disables the replay timer, shows text 464 with the path and clears
// Shell.ReplayRunning; ReplayPos is kept.
void PauseReplay();
// The replay timer's interval in milliseconds (1000 normal, 1 fast).
void SetReplayInterval(int ms);
// Paints the replay button's idle face (cell 1).
void PaintReplayButtonIdle();

// Lays out all five panels for their current sizes (with redraw, drawn again).
void LayoutAllModules(bool redraw);
// The first full paint of the analysis panels.
void RedrawAllModules();

// The replay timer is enabled (timReplay.Enabled).
bool ReplayTimerEnabled();
// A press on an input trace: disables the replay timer and shows text 464
// with the path; Shell.ReplayRunning keeps its value.
void StopReplayTimer();
