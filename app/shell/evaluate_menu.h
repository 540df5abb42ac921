#pragma once
// The ticks of the Evaluate drop-down menu: item 0 session report, 1
// spectrogram, 2 quick-scan panel, 3 progress report, 4 long scan, 5
// empirical suite. Each tick shows whether its view is open, read from the
// view's own flag (Reports.SessionReportShown, Evaluation.SpectrogramShown,
// Reports.ProgressReportShown, Reports.LongScanShown,
// Evaluation.EmpiricalSuiteShown) when the menu opens and whenever a view
// tells that it opened or closed (session::TellViewShownChanged). Only the
// quick-scan panel's tick is the shell's own, since the shell shows and
// hides that panel.
#include "app/shell/state/evaluate_menu_entry.h"

namespace shell {

// Shows or hides the quick-scan panel's tick (item 2).
void SetQuickScanPanelTick(bool shown);
// Whether tick `item` (0..5) is shown; false for any other item.
bool EvaluateTickShown(int item);
// Brings the tick images of a loaded menu to EvaluateTickShown.
void SyncEvaluateTicks();
// Called where a canvas window button clears the suite's flag: the suite's
// tick keeps what it showed.
void KeepSuiteTick();

}  // namespace shell
