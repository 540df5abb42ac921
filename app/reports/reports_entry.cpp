/*
 * Global versions of the reset, clear and hide calls. The reset only counts its calls in
 * ReportsEntry. Hiding clears the Evaluate tick, 3 for the progress report and 4 for the long
 * scan, together with its shown flag.
 */
#include "app/reports/reports_entry.h"

#include "app/reports/frm_long_scan.h"
#include "app/reports/report_windows_entry.h"
#include "app/reports/state.h"
#include "app/shell/evaluate_menu_entry.h"

void ResetProgressReport() { ++ReportsEntry.ProgressReportResets; }

void ClearLongScan() { frmLongScan().ClearChart(); }

void HideProgressReport() {
    SetEvaluateTick(3, false);
    Reports.ProgressReportShown = false;
}

void HideLongScan() {
    SetEvaluateTick(4, false);
    Reports.LongScanShown = false;
    HideLongScanWindow();
}
