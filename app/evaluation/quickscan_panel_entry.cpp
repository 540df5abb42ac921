/*
 * Records each draw, run and refresh call as a count in the shared QuickScanPanelEntry and keeps
 * the two menu captions there.
 */
#include "app/evaluation/quickscan_panel_entry.h"

void DrawQuickScanPanel() { ++QuickScanPanelEntry.DrawCount; }

void SetQuickScanMenuCaption(int index, const std::string& caption) {
    // An index other than 0 or 1 is ignored here and reads back as an empty string below.
    if (index < 0 || index > 1) return;
    QuickScanPanelEntry.MenuCaption[static_cast<std::size_t>(index)] = caption;
}

std::string QuickScanMenuCaption(int index) {
    if (index < 0 || index > 1) return {};
    return QuickScanPanelEntry.MenuCaption[static_cast<std::size_t>(index)];
}

void RunQuickScan() { ++QuickScanPanelEntry.RunCount; }

void RefreshQuickScan() { ++QuickScanPanelEntry.RefreshCount; }
