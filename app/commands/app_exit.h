#pragma once
// The one way the program ends.
#include "app/session/program_end.h"

namespace commands {

// Offers to save an unsaved session (message 263: Yes saves and goes on only
// when the save succeeded, Cancel stays, anything else goes on unsaved),
// writes the settings and the previous layout, silences and closes the MIDI
// output, unloads every window and ends the program. Refused while a load, a
// save, the long scan's load or another exit runs, and once the program has
// ended. The end returns into the caller (the event loops are told to stop):
// code after a call must touch no window, and the load, the save, the exit
// and the message box refuse to start from then on.
void ExitApplication();

// True while ExitApplication runs (it yields in its save question).
bool ExitRunning();

// Unloads the program's windows in their fixed order; windows that were
// never created are passed over.
void UnloadAllForms();

// The order UnloadAllForms follows.
inline constexpr const char* kUnloadOrder[] = {
    "frmFrame",    "frmCanvas",  "frmMain",        "frmCalibrate", "frmAbout",    "frmFileMenu", "frmViewMenu",
    "frmSettings", "frmMessage", "frmHelp",        "frmSpectrogram", "frmLanguage", "frmInfo",
};

}  // namespace commands
