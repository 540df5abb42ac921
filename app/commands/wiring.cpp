#include "app/commands/wiring.h"

#include "app/commands/app_exit.h"
#include "app/commands/apply_language.h"
#include "app/commands/file_menu.h"
#include "app/commands/recording_io.h"
#include "app/commands/session_buffers.h"
#include "app/session/hooks.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/shell.h"

namespace commands {

void WireCommands() {
    session::UpwardHooks& hooks = session::Hooks();
    hooks.statusText = [](int textNumber, const std::string& rest) { shell::SetStatusText(textNumber, rest); };
    hooks.clearPopUps = [](int mode) { shell::ClearPopUps(mode); };
    hooks.visibleMainWindowRect = [] { return shell::VisibleMainWindowRect(); };
    hooks.viewShownChanged = [] { shell::SyncEvaluateTicks(); };
    hooks.applyLanguage = [] { ApplyLanguage(); };
    hooks.exitApplication = [] { ExitApplication(); };
    hooks.saveRecording = [](bool withVectors) { SaveRecording(withVectors); };
    hooks.recordingIoBusy = [] { return RecordingIoBusy(); };
    hooks.clearMainBuffers = [] { ClearMainBuffers(); };
    shell::SetFileMenuSource([](bool create) -> platform::Form* {
        if (!create && !frmFileMenuSlot().Loaded()) return nullptr;
        return &frmFileMenu();
    });
}

namespace {
// A window built by a test without the start-up runs the same commands.
const bool kWired = (WireCommands(), true);
}  // namespace

}  // namespace commands
