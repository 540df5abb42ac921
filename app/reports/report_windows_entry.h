#pragma once
// Showing the progress report and the long-scan windows from the Evaluate
// menu, until the windows exist (hiding them is in reports_entry.h).
struct ReportWindowsEntryState {
    bool ProgressReportVisible = false;
    bool LongScanVisible = false;
};

inline ReportWindowsEntryState ReportWindowsEntry;

void ShowProgressReportWindow();
void HideProgressReportWindow();
void ShowLongScanWindow();
void HideLongScanWindow();
