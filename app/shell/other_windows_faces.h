#pragma once
// The skins' faces on windows that other parts of the program build (the
// settings, spectrogram, progress-report and long-scan windows). Each does
// nothing while its window does not exist.
#include <cstdint>

namespace shell {

// The rest faces of the settings window (its sound selector, close button and
// sound switch) and of the spectrogram window's close button.
void PaintOtherWindowsRestFaces();
// The title bars of the spectrogram, progress-report and long-scan windows
// take the panel title-bar colour.
void SetOtherWindowsTitleBarColour(std::uint32_t colour);

}  // namespace shell
