#include "app/evaluation/spectrogram_entry.h"

void SetSpectrogramFileLabel(const std::string& text) { SpectrogramEntry.FileLabel = text; }

std::string SpectrogramFileLabel() { return SpectrogramEntry.FileLabel; }

void ArmSpectrogramDrawing() { SpectrogramEntry.DrawTimerArmed = true; }
