#pragma once
// What the skins and the main menu need of windows that other parts of the
// program build (the settings drop-down, the View and Evaluate drop-downs,
// the spectrogram, progress-report and long-scan windows). Each returns or
// does nothing while its window does not exist.
#include <cstdint>

namespace platform {
class Form;
}

namespace shell {

// The drop-down window under main-menu label 1..4 (File, Settings, View,
// Evaluate); with `create` false nothing is created, and a window that is
// not loaded gives nullptr.
platform::Form* DropDownMenu(int label, bool create);

// Shows or hides the View menu's tick of panel m (0..3).
void SetViewMenuTick(int m, bool shown);

// The rest faces of the settings window (its sound selector, close button and
// sound switch) and of the spectrogram window's close button.
void PaintOtherWindowsRestFaces();
// The title bars of the spectrogram, progress-report and long-scan windows
// take the panel title-bar colour.
void SetOtherWindowsTitleBarColour(std::uint32_t colour);

}  // namespace shell
