#pragma once
// The spectrogram window's hidden file label and its one-shot drawing timer,
// until the window exists.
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
