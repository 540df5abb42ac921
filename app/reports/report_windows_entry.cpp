/*
 * Global Evaluate-menu entry points: showing or hiding the progress report only sets a visibility
 * flag, while the long-scan window is shown or hidden directly.
 */
#include "app/reports/report_windows_entry.h"

#include "app/reports/frm_long_scan.h"

void ShowProgressReportWindow() { ReportWindowsEntry.ProgressReportVisible = true; }
void HideProgressReportWindow() { ReportWindowsEntry.ProgressReportVisible = false; }
void ShowLongScanWindow() { frmLongScan().Show(); }
void HideLongScanWindow() {
    if (frmLongScanSlot().Loaded()) frmLongScan().Hide();
}
