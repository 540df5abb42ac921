#include "app/reports/report_windows_entry.h"

#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"

void ShowProgressReportWindow() { frmProgressReport().Show(); }
void HideProgressReportWindow() {
    if (frmProgressReportSlot().Loaded()) frmProgressReport().Hide();
}
void ShowLongScanWindow() { frmLongScan().Show(); }
void HideLongScanWindow() {
    if (frmLongScanSlot().Loaded()) frmLongScan().Hide();
}
