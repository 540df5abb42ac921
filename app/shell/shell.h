#pragma once
// The shell services every subsystem calls.
#include <optional>
#include <string>

#include "app/session/hooks.h"

namespace session {
enum class Sentence;
}

namespace shell {

// Hides the four drop-down menus and returns every owner-drawn face to its
// rest cell for the current skin, but for what the mode leaves alone
// (session::kCloseAll, kCloseKeepTopBar, kCloseKeepDragPointers of
// app/session/hooks.h).
void ClearPopUps(int mode);

// The status line: the text printed right-aligned on the canvas top bar with
// a white shadow, kept as LastStatusText; then one yield to pending window
// events, so timers and input run inside every call.
void SetStatusText(const std::string& text);
// Text `textNumber` of the current language followed by `rest`; a language
// chosen while it shows prints it again in that language.
void SetStatusText(int textNumber, const std::string& rest = {});
// One of the project's own sentences, which follows the language likewise.
void SetStatusText(session::Sentence sentence);
const std::string& LastStatusText();
// Prints the status line again in the current language when it was made of
// a language text (without yielding: the language change runs on).
void ShowStatusTextInCurrentLanguage();
// Forgets the status line's text, as before anything was shown in it.
void ResetStatusText();

// The main window's rectangle while it is shown; nothing while it is hidden
// or not yet created, and windows that would centre on it centre on the
// screen instead.
std::optional<session::WindowRectTwips> VisibleMainWindowRect();
// Its frame, menu bar and input traces on the screen, for a window that
// places itself clear of them; nothing as above.
std::optional<session::MainWindowView> VisibleMainWindowView();

}  // namespace shell
