#include "app/reports/report_windows_entry.h"

void ShowProgressReportWindow() { ReportWindowsEntry.ProgressReportVisible = true; }
void HideProgressReportWindow() { ReportWindowsEntry.ProgressReportVisible = false; }
void ShowLongScanWindow() { ReportWindowsEntry.LongScanVisible = true; }
void HideLongScanWindow() { ReportWindowsEntry.LongScanVisible = false; }
