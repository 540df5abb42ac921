#pragma once
// What the other subsystems call of the evaluation windows: the spectrogram
// window, the empirical-suite overlay and its update, and the quick-scan
// panel's layout and its hidden tuning bars.
#include <cstdint>
#include <string>

#include "app/evaluation/spectrogram_page.h"

// The spectrogram window and the empirical-suite overlay as the Evaluate
// menu opens and closes them (the overlay's pair lives in suite_overlay.cpp).

namespace evaluation {

// Shows frmSpectrogram (not modal) or hides it.
void ShowSpectrogramWindow();
void HideSpectrogramWindow();
// Shows the suite overlay picQZES at the main window's top-left corner with
// the given size, in front of the panels, its click map picClickMap sized
// with it.
void ShowSuiteOverlay(double width, double height);
void HideSuiteOverlay();

// What other parts of the program ask of the spectrogram window: its hidden
// file label (the File menu's save, the input traces' release, the sampling
// start and the main window's start-up write it), its one-shot drawing
// timer (armed by the language routine, the load and the sampling start),
// and the threshold knob's step of applying the stored settings. Each
// reference loads the window, hidden, as the first reference to a control
// would.

void SetSpectrogramFileLabel(const std::string& text);
std::string SpectrogramFileLabel();
// Enables timDrawSG, which draws the loaded recording's page once.
void ArmSpectrogramDrawing();
// The session changed: the file label names its file and an open window
// draws its page with its drawing timer (a hidden one draws it as it
// opens). Nothing before the window exists.
void ShowSessionInSpectrogram();
// The stored knob place clamped into its track, the threshold taken from it
// and both knob faces put there (once the window exists).
void ApplySpectrogramKnobSetting();

// The empirical-suite update that ends every drawing of the channel-A
// coherence panel.

// Rebuilds the templates, scores CurrentSecond unless the second was picked
// by a trace drag, redraws the overlay (shown or not) and yields once to
// pending window events. An update that arrives during that yield is dropped:
// the running one already draws the newest state.
void UpdateEmpiricalSuite();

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

}  // namespace evaluation
