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

// The change handlers of the main window's hidden tuning sliders hsHB and
// hsGCEM: the score baseline (value / 1000) and the amplitude divisor; each
// redraws the quick-scan panel unless SuppressQuickScanRedraw is set.
void hsHB_Change(int value);
void hsGCEM_Change(int value);
