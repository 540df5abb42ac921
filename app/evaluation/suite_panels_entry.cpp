#include "app/evaluation/suite_panels_entry.h"

#include "app/analysis/state.h"
#include "app/evaluation/quickscan_panel_entry.h"
#include "app/evaluation/state.h"

void InitSuitePanels() { ++SuitePanelsEntry.SuitePanelInits; }

void LayoutQuickScanPanel(bool redraw) {
    ++SuitePanelsEntry.QuickScanLayouts;
    if (redraw) {
        ++SuitePanelsEntry.QuickScanLayoutRedraws;
        DrawQuickScanPanel();
    }
}

void hsHB_Change(int value) {
    Evaluation.ScoreBaseline = value / 1000.0;
    if (!Evaluation.SuppressQuickScanRedraw) DrawQuickScanPanel();
}

void hsGCEM_Change(int value) {
    Analysis.AmplitudeNorm = static_cast<std::int16_t>(value);
    if (!Evaluation.SuppressQuickScanRedraw) DrawQuickScanPanel();
}
