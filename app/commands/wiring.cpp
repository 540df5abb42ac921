/*
 * Connects the lower layers to the shell and the commands. WireCommands fills each session hook
 * with a lambda that forwards to a shell or command routine. It also installs three adapter
 * objects that pass the replay, desk and main-window interfaces through to shell routines and the
 * main form. Finally it sets the rule for when no window is left and the source of the File menu
 * form. The adapters are function-local statics, so the pointers it installs stay valid for the
 * whole program.
 */
#include "app/commands/wiring.h"

#include "app/commands/app_exit.h"
#include "app/commands/apply_language.h"
#include "app/commands/file_menu.h"
#include "app/commands/recording_io.h"
#include "app/commands/session_buffers.h"
#include "app/commands/session_views.h"
#include "app/session/desk.h"
#include "app/session/hooks.h"
#include "app/session/main_window_controls.h"
#include "app/session/replay_control.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "app/shell/replay_install.h"
#include "app/shell/shell.h"
#include "app/shell/skins.h"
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

// The shell's desk, as the settings window reaches it.
class ShellDesk : public session::DeskControl {
public:
    void SetDefaultLayout() override { shell::SetDefaultLayout(); }
    void PaintModuleBackground(int module) override { shell::PaintModuleBackground(module); }
    void ApplyBackgroundImage() override { shell::ApplyBackgroundImage(); }
};

// The main window's controls, as the quick-scan page and the suite overlay
// reach them.
class ShellMainWindow : public session::MainWindowControls {
public:
    // Each call takes the controls afresh from frmMain(). The brace list binds them by position,
    // so its order must follow the order of session::EvaluationControls.
    session::EvaluationControls Controls() override {
        FrmMain& f = frmMain();
        return {f,           f.picModule, f.picTopBar,   f.picBSizer, f.picTopBarMain, f.picTopCover,
                f.picQS,     f.labQSMenu, f.hsHB,        f.hsGCEM,    f.picQZES,       f.picCloseES,
                f.picESPlay, f.picNote,   f.picClickMap, f.labESAv,   f.labESResult};
    }
    void LayoutModuleFrame(int module) override { frmMain().LayoutModuleFrame(module); }
    // The pointer refers to the image held by the main form itself, not to a copy.
    const QImage* QuickScanGround() override { return &frmMain().QuickScanGround(); }
    // The menu entry is ticked first, then the panel is shown and raised, so the tick and the
    // panel agree.
    void ShowPanelInFront(int module) override {
        shell::SetPanelMenuTick(module, true);
        shell::Panels().SetPanelVisible(module, true);
        shell::Panels().BringPanelToFront(module);
    }
    void OpenReference(const std::string& anchor) override { shell::OpenSessionReference(anchor); }
    void CloseHelp() override { shell::CloseHelp(); }
};
}  // namespace

void WireCommands() {
    // Each hook is simply assigned, so a second call stores equivalent lambdas again.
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
    // The object is static, so it outlives this call and the pointer installed below stays valid;
    // a repeated call installs the same object.
    static ShellReplay replay;
    session::InstallReplayControl(&replay);
    shell::FollowCanvasWithOutline();
    static ShellDesk desk;
    session::InstallDeskControl(&desk);
    static ShellMainWindow mainWindow;
    session::InstallMainWindowControls(&mainWindow);
    // A program with no window left could only be ended by a kill, losing
    // the session and the settings: it ends as its exit ends it. Before its
    // desk has come (the start shows one window after the other) there is
    // nothing of the program to end.
    platform::SetNoFormLeftRule([] {
        // The program exits only once start-up is over, the main form is loaded and its modules
        // have been revealed. Loaded() is tested before frmMain() is called, so the test itself
        // does not bring up the main form.
        if (!Shell.StartingUp && frmMainSlot().Loaded() && frmMain().ModulesRevealed()) ExitApplication();
    });
    shell::SetFileMenuSource([](bool create) -> platform::Form* {
        // With create false, the File menu form is handed out only if it is already loaded, and
        // null is returned otherwise; with create true it always comes through frmFileMenu().
        if (!create && !frmFileMenuSlot().Loaded()) return nullptr;
        return &frmFileMenu();
    });
}

}  // namespace commands
