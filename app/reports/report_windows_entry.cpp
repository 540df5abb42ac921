#include "app/reports/report_windows_entry.h"

#include "app/reports/frm_progress_report.h"

void ShowProgressReportWindow() { frmProgressReport().Show(); }
void HideProgressReportWindow() {
    if (frmProgressReportSlot().Loaded()) frmProgressReport().Hide();
}
void ShowLongScanWindow() { ReportWindowsEntry.LongScanVisible = true; }
void HideLongScanWindow() { ReportWindowsEntry.LongScanVisible = false; }
