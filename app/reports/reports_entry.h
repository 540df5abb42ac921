#pragma once
// The progress report and the long scan as the load and the sampling start
// use them: reset, clear, and hide with their Evaluate ticks and shown flags.

struct ReportsEntryState {
    int ProgressReportResets = 0;  // ResetProgressReport calls
};

inline ReportsEntryState ReportsEntry;

// Resets both session slots of the progress report and draws its empty page.
void ResetProgressReport();
// Clears the long-scan chart to its background and legend (the window is
// loaded, hidden, when it is not yet).
void ClearLongScan();
// Hides the window, its Evaluate tick (3 or 4) and clears its shown flag.
void HideProgressReport();
void HideLongScan();
