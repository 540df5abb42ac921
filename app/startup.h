#pragma once
// The program's start-up: from nothing to the state in which the main window
// can be shown. It runs once, inside the splash window's load.
#include <string>
#include <string_view>

// Runs the whole initialisation, in its fixed order.
void InitializeApplication();
// The product's name on the canvas, in the files and as the application's
// title.
void ProductBranding();
// Writes the desktop entry that starts the program and marks it made, so
// that it is written once. A desktop folder that does not exist or a write
// that fails leaves it unmade; the next start tries again.
void CreateDesktopShortcut();

namespace session {

inline constexpr const char* kDesktopEntryName = "cortaviq-1.50.desktop";
inline constexpr const char* kProductVersionName = "Cortaviq 1.50";

// The user's desktop folder: XDG_DESKTOP_DIR of the user-dirs file (under
// XDG_CONFIG_HOME, else ~/.config), else the XDG_DESKTOP_DIR variable, else
// ~/Desktop. No trailing separator.
std::string DesktopFolder();
// The Exec value that starts exactly `executable`: the path as one quoted
// argument with the characters the format reserves escaped.
std::string DesktopEntryExec(std::string_view executable);
// The whole desktop entry for the executable.
std::string DesktopEntryText(std::string_view executable);
// The running executable's canonical path.
std::string RunningExecutablePath();

}  // namespace session
