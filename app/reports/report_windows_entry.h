#pragma once
// Showing the progress report and the long-scan windows from the Evaluate
// menu (hiding them with their ticks is in reports_entry.h). The long-scan
// window shows centred at its first showing and keeps its place after.
struct ReportWindowsEntryState {
    bool ProgressReportVisible = false;
};

inline ReportWindowsEntryState ReportWindowsEntry;

void ShowProgressReportWindow();
void HideProgressReportWindow();
void ShowLongScanWindow();
void HideLongScanWindow();
