#pragma once
// The spectrogram window's hidden file label and its one-shot drawing timer,
// until the window exists.
#include <cstdint>
#include <string>

struct SpectrogramEntryState {
    std::string FileLabel;     // labFile.Caption
    bool DrawTimerArmed = false;  // timDrawSG.Enabled
};

inline SpectrogramEntryState SpectrogramEntry;

void SetSpectrogramFileLabel(const std::string& text);
std::string SpectrogramFileLabel();
// Enables timDrawSG, which draws the loaded recording's page once.
void ArmSpectrogramDrawing();
// The threshold for a knob position (twips, its left edge in the track):
// clamps the knob into its track in place and returns 1..2501 (0 when the
// track has no length).
double SpectrogramThresholdFromSlider(std::int16_t& knobLeft);
