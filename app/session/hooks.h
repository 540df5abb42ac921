#pragma once
// The session's code and the windows stand below the shell and below the
// commands that drive every window (app/commands). Where they must tell the
// shell something (the status line, closing the drop-downs), ask it (the
// main window's rectangle), or run a command from a handler (apply the
// language, save, exit), they call it through these hooks, which the
// commands set once, where the program starts (commands::WireCommands). A
// hook that was never set does nothing and answers no; it also tells the
// handler below, which the program leaves empty and a test program makes a
// failure of the test that called it.
#include <functional>
#include <optional>
#include <string>

#include "app/session/sentences.h"

namespace session {

// Screen rectangle in twips.
struct WindowRectTwips {
    double left = 0, top = 0, width = 0, height = 0;
};

// Screen rectangle in pixels.
struct ScreenRectPx {
    int left = 0, top = 0, width = 0, height = 0;
};

// What of the shown main window a window opened beside it keeps clear of:
// the window's frame, its menu bar and the input-trace panel (all 0 while
// that panel is hidden).
struct MainWindowView {
    ScreenRectPx frame, menuBar, inputTraces;
};

// The modes of CloseDropDowns (the shell's ClearPopUps): every drop-down is
// hidden and every owner-drawn face goes back to its rest cell, but for
// what the mode leaves alone.
inline constexpr int kCloseAll = 0;
// The main top bar and the sampling buttons: the pointer is on the bar.
inline constexpr int kCloseKeepTopBar = 1;
// The pointers of the panel bars and sizers: a panel drag runs.
inline constexpr int kCloseKeepDragPointers = 3;

struct UpwardHooks {
    // What the shell offers the layers below it.
    std::function<void(int textNumber, const std::string& rest)> statusText;
    std::function<void(Sentence sentence)> statusSentence;
    std::function<void(int mode)> clearPopUps;
    std::function<std::optional<WindowRectTwips>()> visibleMainWindowRect;
    std::function<std::optional<MainWindowView>()> visibleMainWindowView;
    std::function<bool()> mainWindowLoaded;
    std::function<void()> placeDropDowns;
    std::function<void()> viewShownChanged;
    std::function<void()> sessionChanged;
    std::function<void()> loadMainWindow;

    // The commands that windows' handlers run.
    std::function<void()> applyLanguage;
    std::function<void()> exitApplication;
    std::function<void(bool withVectors)> saveRecording;
    std::function<bool()> recordingIoBusy;
    std::function<void()> clearMainBuffers;
};

UpwardHooks& Hooks();

// Told the name of every hook called while unset (nothing while empty);
// returns the handler it replaces.
using UnsetHookHandler = std::function<void(const char* hook)>;
UnsetHookHandler SetUnsetHookHandler(UnsetHookHandler handler);
// Tells that handler that `hook` was called unset: the session's interfaces
// that the program installs at its start (the replay, the desk, the main
// window's controls) answer through it while none is installed, as the
// hooks do.
void TellUnsetHook(const char* hook);

// The shell's SetStatusText(textNumber, rest).
void TellStatus(int textNumber, const std::string& rest = {});
// The shell's SetStatusText(sentence): the line follows a language change.
void TellStatus(Sentence sentence);
// The shell's ClearPopUps(mode).
void CloseDropDowns(int mode);
// The shell's VisibleMainWindowRect(): nothing while no main window shows.
std::optional<WindowRectTwips> MainWindowRect();
// The same window's frame, menu bar and input traces, in pixels: nothing
// while no main window shows.
std::optional<MainWindowView> VisibleMainWindowView();
// Whether the main window was built (shown or hidden).
bool MainWindowLoaded();
// The shell's PlaceDropDownMenus(): after a change of language or layout
// the drop-downs stand under their captions again.
void PlaceDropDowns();
// A view of the Evaluate menu opened or closed: its …Shown flag changed,
// and the menu's ticks, which show those flags, follow it at once.
void TellViewShownChanged();
// The session in memory was replaced or cleared (a load, a long-scan load, a
// sampling start): every view that shows it (the spectrogram, the quick-scan
// panel, the progress report, the suite) shows the new one from state at
// once. The one call keeps a path that clears the session from forgetting
// a view.
void TellSessionChanged();
// Loads the main window (hidden) with its pictures unless it is loaded: a
// drop-down stands on it and its panels show what the drop-down sets.
void LoadMainWindow();

// The commands of the same names (app/commands).
void RunApplyLanguage();
void RunExitApplication();
void RunSaveRecording(bool withVectors);
bool LoadOrSaveRunning();
void RunClearMainBuffers();

}  // namespace session
