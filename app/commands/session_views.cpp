/*
 * Brings every view up to date when the session in memory is replaced. The views run in a fixed
 * order, and the suite overlay is drawn only once its controls have been made.
 */
#include "app/commands/session_views.h"

#include "app/evaluation/evaluation.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/suite_overlay.h"
#include "app/reports/reports.h"

namespace commands {

void ShowSessionInEveryView() {
    evaluation::ShowSessionInSpectrogram();
    evaluation::ShowSessionInQuickScanPanel();
    reports::ResetProgressReport();
    reports::HideProgressReport();
    if (evaluation::SuiteControlsMade()) evaluation::DrawSuiteOverlay();
}

}  // namespace commands
