#pragma once
// What other parts of the program ask of the spectrogram window: its hidden
// file label (the File menu's save, the input traces' release, the sampling
// start and the main window's start-up write it), its one-shot drawing
// timer (armed by the language routine, the load and the sampling start),
// and the threshold knob's step of applying the stored settings. Each
// reference loads the window, hidden, as the first reference to a control
// would.
#include <cstdint>
#include <string>

#include "app/evaluation/spectrogram_page.h"

void SetSpectrogramFileLabel(const std::string& text);
std::string SpectrogramFileLabel();
// Enables timDrawSG, which draws the loaded recording's page once.
void ArmSpectrogramDrawing();
// The stored knob place clamped into its track, the threshold taken from it
// and both knob faces put there (once the window exists).
void ApplySpectrogramKnobSetting();
