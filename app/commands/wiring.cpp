#include "app/commands/wiring.h"

#include "app/commands/app_exit.h"
#include "app/commands/apply_language.h"
#include "app/commands/file_menu.h"
#include "app/commands/recording_io.h"
#include "app/commands/session_buffers.h"
#include "app/commands/session_views.h"
#include "app/session/hooks.h"
#include "app/session/replay_control.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_main.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/form.h"

namespace commands {

namespace {
// The shell's replay loop, as the windows below it reach it.
class ShellReplay : public session::ReplayControl {
public:
    bool TimerEnabled() const override { return shell::ReplayTimerEnabled(); }
    void StopTimer() override { shell::StopReplayTimer(); }
    void Pause() override { shell::PauseReplay(); }
    void Rewind() override { shell::RewindReplay(); }
    void PaintButtonFace(int button, int cell) override { shell::PaintButtonFace(button, cell); }
    void RedrawPanels() override { shell::RedrawAllModules(); }
    void LayoutPanels(bool redraw) override { shell::LayoutAllModules(redraw); }
};
}  // namespace

void WireCommands() {
    session::UpwardHooks& hooks = session::Hooks();
    hooks.statusText = [](int textNumber, const std::string& rest) { shell::SetStatusText(textNumber, rest); };
    hooks.statusSentence = [](session::Sentence sentence) { shell::SetStatusText(sentence); };
    hooks.clearPopUps = [](int mode) { shell::ClearPopUps(mode); };
    hooks.visibleMainWindowRect = [] { return shell::VisibleMainWindowRect(); };
    hooks.visibleMainWindowView = [] { return shell::VisibleMainWindowView(); };
    hooks.mainWindowLoaded = [] { return frmMainSlot().Loaded(); };
    hooks.placeDropDowns = [] { shell::PlaceDropDownMenus(); };
    hooks.viewShownChanged = [] { shell::SyncEvaluateTicks(); };
    hooks.sessionChanged = [] { ShowSessionInEveryView(); };
    hooks.loadMainWindow = [] { frmMain(); };
    hooks.applyLanguage = [] { ApplyLanguage(); };
    hooks.exitApplication = [] { ExitApplication(); };
    hooks.saveRecording = [](bool withVectors) { SaveRecording(withVectors); };
    hooks.recordingIoBusy = [] { return RecordingIoBusy(); };
    hooks.clearMainBuffers = [] { ClearMainBuffers(); };
    static ShellReplay replay;
    session::InstallReplayControl(&replay);
    // A program with no window left could only be ended by a kill, losing
    // the session and the settings: it ends as its exit ends it. Before its
    // desk has come (the start shows one window after the other) there is
    // nothing of the program to end.
    platform::SetNoFormLeftRule([] {
        if (!Shell.StartingUp && frmMainSlot().Loaded() && frmMain().ModulesRevealed()) ExitApplication();
    });
    shell::SetFileMenuSource([](bool create) -> platform::Form* {
        if (!create && !frmFileMenuSlot().Loaded()) return nullptr;
        return &frmFileMenu();
    });
}

}  // namespace commands
