#include "app/evaluation/suite_panels_entry.h"

#include "app/evaluation/quickscan_panel_entry.h"

void InitSuitePanels() { ++SuitePanelsEntry.SuitePanelInits; }

void LayoutQuickScanPanel(bool redraw) {
    ++SuitePanelsEntry.QuickScanLayouts;
    if (redraw) {
        ++SuitePanelsEntry.QuickScanLayoutRedraws;
        DrawQuickScanPanel();
    }
}
