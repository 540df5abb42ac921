/*
 * Report-window operations that other subsystems call through the reports namespace. The hide and
 * reset functions clear the shown flags in Reports and announce each change through
 * session::TellViewShownChanged. ResetReportsForQuickScan runs reset, flag clearing, chart
 * clearing and window hiding as one fixed sequence.
 */
#include "app/reports/reports.h"

#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/state.h"
#include "app/session/hooks.h"

namespace reports {

void ResetProgressReport() { frmProgressReport().ResetProgressReport(); }

void ClearLongScan() { frmLongScan().ClearChart(); }

void HideProgressReport() {
    // Only a window that is already loaded is hidden, so hiding does not create it.
    if (frmProgressReportSlot().Loaded()) frmProgressReport().Hide();
    Reports.ProgressReportShown = false;
    session::TellViewShownChanged();
}

void HideLongScan() {
    Reports.LongScanShown = false;
    session::TellViewShownChanged();
    HideLongScanWindow();
}

void ResetReportsForQuickScan() {
    ResetProgressReport();
    Reports.ProgressReportShown = false;
    session::TellViewShownChanged();
    // Each flag change is announced right after it is made, before the window itself is hidden.
    HideProgressReportWindow();
    Reports.LongScanShown = false;
    session::TellViewShownChanged();
    ClearLongScan();
    HideLongScanWindow();
}

void ShowProgressReportWindow() { frmProgressReport().Show(); }
void HideProgressReportWindow() {
    if (frmProgressReportSlot().Loaded()) frmProgressReport().Hide();
}
void ShowLongScanWindow() { frmLongScan().Show(); }
void HideLongScanWindow() {
    if (frmLongScanSlot().Loaded()) frmLongScan().Hide();
}

void DrawProgressReportTemplate() { frmProgressReport().DrawProgressReportTemplate(); }

void DrawProgressReport() { frmProgressReport().DrawProgressReport(); }

}  // namespace reports
