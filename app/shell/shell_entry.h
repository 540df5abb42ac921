#pragma once
// The shell services every subsystem calls, in the least form they need
// until the main window, the canvas and their drop-down menus exist.
#include <optional>
#include <string>

// Hides the drop-down menus (mode 1 and 3 keep faces that do not exist yet,
// so every mode does the same for now).
void ClearPopUps(int mode);

// The status line: keeps the text as LastStatusText, then yields once to
// pending window events. Nothing shows it until the canvas top bar exists.
void SetStatusText(const std::string& text);
const std::string& LastStatusText();

// Screen rectangle in twips.
struct WindowRectTwips {
    double left = 0, top = 0, width = 0, height = 0;
};

// The main window's rectangle while it is shown; nothing while it is hidden
// or not yet created, and windows that would centre on it centre on the
// screen instead.
std::optional<WindowRectTwips> VisibleMainWindowRect();
