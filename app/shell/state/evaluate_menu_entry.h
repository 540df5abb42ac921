#pragma once
// The Evaluate drop-down menu's own ticks. Plain data; the ticks are shown
// and kept by app/shell/evaluate_menu.h.

struct EvaluateMenuEntryState {
    bool QuickScanPanelTick = false;  // frmToolsMenu.imOK(2).Visible
    // The canvas's window buttons hide the suite overlay and clear its flag
    // but leave its tick as it stood, until the menu's suite item next
    // starts or closes the suite.
    bool SuiteTickLeftShown = false;
    bool operator==(const EvaluateMenuEntryState&) const = default;
};

inline EvaluateMenuEntryState EvaluateMenuEntry;
