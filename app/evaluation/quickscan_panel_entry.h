#pragma once
// The quick-scan panel (module panel 4), until it is drawn: the load and the
// sampling buttons redraw its empty face and caption its first menu label.
#include <array>
#include <string>

struct QuickScanPanelEntryState {
    int DrawCount = 0;                      // DrawQuickScanPanel calls
    int RunCount = 0;                       // RunQuickScan calls
    int RefreshCount = 0;                   // RefreshQuickScan calls
    std::array<std::string, 2> MenuCaption; // labQSMenu(0..1).Caption
};

inline QuickScanPanelEntryState QuickScanPanelEntry;

// Clears the quick-scan picture and draws its face without results.
void DrawQuickScanPanel();
// Caption of labQSMenu(index), index 0 or 1.
void SetQuickScanMenuCaption(int index, const std::string& caption);
std::string QuickScanMenuCaption(int index);
// The quick-scan command: the first use computes, later uses switch the
// channel.
void RunQuickScan();
// Recomputes and redraws the seven rows of the selected channel.
void RefreshQuickScan();
