#pragma once
// The program's start-up: from nothing to the state in which the main window
// can be shown. It runs once, inside the splash window's load.
#include <cstddef>
#include <string>
#include <string_view>

// Runs the whole initialisation, in its fixed order.
void InitializeApplication();
// The product's name on the canvas, in the files and as the application's
// title.
void ProductBranding();
// Writes the desktop entry that starts the program and marks it made, so
// that it is tried once: a desktop folder that does not exist or a write
// that fails leaves no entry, and the next start does not try again. A
// user-dirs file that is there but cannot be read is said once.
void CreateDesktopShortcut();
// Makes the program's config folder again when nothing is in its place, so
// that the exit can keep the settings and the layout; says once why when it
// cannot (false then).
bool EnsureConfigFolder();
// The program's read of config/langsentences.zrl into Session.Sentences.
// Without the file, or without a config folder (the pack has said so), the
// sentences stay English, silently: the pack's own texts are whole without
// it. A damaged file shows message 288 with the reason below it, and the
// sentences stay English. Returns whether it read.
bool LoadSentences();

namespace session {

inline constexpr const char* kDesktopEntryName = "cortaviq-1.50.desktop";
inline constexpr const char* kProductVersionName = "Cortaviq 1.50";

// The user-dirs file: under XDG_CONFIG_HOME, else ~/.config.
std::string UserDirsFile();
// It is read whole or not at all: at most this many bytes, and a line longer
// than kMaxUserDirsLine is no assignment.
inline constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;
inline constexpr std::size_t kMaxUserDirsLine = 4096;
// The value of XDG_DESKTOP_DIR in a user-dirs file, with $HOME expanded, or
// "" when the file has none that names a folder. The file is the desktop's,
// not ours: it is read whole or not at all (platform::ReadBoundedFile), and
// a file that cannot be read so throws platform::Error.
std::string DesktopFromUserDirs(const std::string& file);
// The user's desktop folder: XDG_DESKTOP_DIR of the user-dirs file, else the
// XDG_DESKTOP_DIR variable, else ~/Desktop; a folder named there that is not
// the home folder or one in it (by name, no "..") gives ~/Desktop too. No
// trailing separator. A
// user-dirs file that is there but cannot be read (no regular file, too long)
// means no desktop folder: "", and the reason in *whyNone.
std::string DesktopFolder(std::string* whyNone = nullptr);
// The Exec value that starts exactly `executable`: the path as one quoted
// argument with the characters the format reserves escaped.
std::string DesktopEntryExec(std::string_view executable);
// The whole desktop entry for the executable.
std::string DesktopEntryText(std::string_view executable);
// The running executable's canonical path.
std::string RunningExecutablePath();

}  // namespace session
