/*
 * Puts every piece of shell state back to its start-up value: the plain state objects are
 * reassigned fresh values, then the replay, sampling and status line are reset, and the tooltip
 * window, main-window host and panel host are let go. The next CreateMainToolTip starts from an
 * empty tip.
 */
#include "app/shell/state.h"

#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_splash.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/replay_install.h"
#include "app/shell/sampling.h"
#include "app/shell/shell.h"
#include "app/shell/tooltip_window.h"

namespace shell {

void ResetShellState() {
    Shell = ShellState();
    Layout = shell::LayoutState();
    ModuleDrag = shell::ModuleDragState();
    EvaluateMenuEntry = EvaluateMenuEntryState();
    AboutFromMenu = false;
    Help = HelpState();
    ResetReplay();
    ResetSampling();
    ResetStatusText();
    MainToolTip().Forget();
    ForgetMainWindowHost();
    shell::ResetPanelHost();
}

}  // namespace shell
