#pragma once
// What the start-up and the language texts need of the empirical-suite
// pictures and the quick-scan panel's layout until they are drawn.

struct SuitePanelsEntryState {
    int SuitePanelInits = 0;     // InitSuitePanels calls
    int QuickScanLayouts = 0;    // LayoutQuickScanPanel calls
    int QuickScanLayoutRedraws = 0;
};

inline SuitePanelsEntryState SuitePanelsEntry;

// Start-up set-up of the four empirical-suite pictures.
void InitSuitePanels();
// Lays module panel 4 out for its size; with redraw it is drawn again.
void LayoutQuickScanPanel(bool redraw);
