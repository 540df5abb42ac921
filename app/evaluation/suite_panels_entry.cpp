#include "app/evaluation/suite_panels_entry.h"

#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel_entry.h"
#include "app/evaluation/state.h"
#include "platform/errors.h"

namespace {

// A tuning value the bars refuse (the baseline's 9000 would divide by zero)
// leaves the value as it was and the page as it is.
template <class Setter>
void ApplyTuningValue(Setter set, int value) {
    try {
        set(value);
    } catch (const platform::Error&) {
        return;
    }
    if (Evaluation.SuppressQuickScanRedraw) return;
    DrawQuickScanPanel();
    if (Evaluation.QuickScanShown) RefreshQuickScan();
}

}  // namespace

void hsHB_Change(int value) { ApplyTuningValue(SetScoreBaselineFromBar, value); }

void hsGCEM_Change(int value) { ApplyTuningValue(SetAmplitudeNormFromBar, value); }
