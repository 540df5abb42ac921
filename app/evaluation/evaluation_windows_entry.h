#pragma once
// The spectrogram window and the empirical-suite overlay as the Evaluate
// menu opens and closes them (the overlay's pair lives in suite_overlay.cpp).

// Shows frmSpectrogram (not modal) or hides it.
void ShowSpectrogramWindow();
void HideSpectrogramWindow();
// Shows the suite overlay picQZES at the main window's top-left corner with
// the given size, in front of the panels, its click map picClickMap sized
// with it.
void ShowSuiteOverlay(double width, double height);
void HideSuiteOverlay();
