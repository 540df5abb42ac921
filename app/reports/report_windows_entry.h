#pragma once
// Showing the progress report and the long-scan windows from the Evaluate
// menu (hiding them with their ticks is in reports_entry.h).
struct ReportWindowsEntryState {
    bool LongScanVisible = false;
};

inline ReportWindowsEntryState ReportWindowsEntry;

void ShowProgressReportWindow();
void HideProgressReportWindow();
void ShowLongScanWindow();
void HideLongScanWindow();
