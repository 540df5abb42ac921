/*
 * Entry points for the main menu and the start-up timer, forwarding to the help viewer and the
 * About window.
 */
#include "app/shell/help_and_about.h"

#include "app/shell/frm_splash.h"
#include "app/shell/help_viewer.h"

namespace shell {

void OpenUserGuideFromMenu() { OpenUserGuide(); }

void PrepareUserGuideWindow() {
    Help.HelpUrl = shell::UserGuidePage();
    PlaceHelpWindow();
}

platform::Form* ShowAboutFromMenu() {
    ShowAbout();
    return &frmAbout();
}

}  // namespace shell
