#pragma once
// What the other subsystems call of the report windows: the progress report
// and the long scan shown, hidden, reset and cleared, and the progress
// report's page drawn.

// The progress report and the long scan as the load and the sampling start
// use them: reset, clear, and hide with their Evaluate ticks and shown flags.

namespace reports {

// Resets both session slots of the progress report and draws its empty page.
void ResetProgressReport();
// Clears the long-scan chart to its background and legend (the window is
// loaded, hidden, when it is not yet).
void ClearLongScan();
// Hides the window, its Evaluate tick (3 or 4) and clears its shown flag.
void HideProgressReport();
void HideLongScan();
// A new quick scan's start: the progress report reset, then hidden with its
// tick and flag; the long scan's tick and flag cleared, its chart cleared
// and its window hidden.
void ResetReportsForQuickScan();

// Showing the progress report and the long-scan windows from the Evaluate
// menu (hiding them with their ticks is above). The long-scan
// window shows centred at its first showing and keeps its place after.

void ShowProgressReportWindow();
void HideProgressReportWindow();
void ShowLongScanWindow();
void HideLongScanWindow();

// The progress report's page as the language texts and the settings window
// use it; both load the report window the first time.

// Clears the progress-report page and prints its fixed captions in the
// current language.
void DrawProgressReportTemplate();
// Draws both slots' scores onto the page (shown or not).
void DrawProgressReport();

}  // namespace reports
