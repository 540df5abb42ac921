#pragma once
// What the start-up and the language texts call of the empirical-suite
// pictures and the quick-scan panel's layout.

// Start-up set-up of the four empirical-suite pictures: their static
// backgrounds and the tick parameters.
void InitSuitePanels();
// Lays module panel 4's contents out for its size (nothing while sampling
// with locked screens); with redraw the page is drawn again, with its rows
// when a quick scan is shown.
void LayoutQuickScanPanel(bool redraw);

// The change handlers of the main window's hidden tuning bars hsHB and
// hsGCEM: the score baseline (value / 1000) and the amplitude divisor, each
// through its checked setter; unless SuppressQuickScanRedraw is set the page
// is drawn again.
void hsHB_Change(int value);
void hsGCEM_Change(int value);
