#pragma once
// The help window frmHelp: the program's local help pages in a viewer that
// shows files of the program folder only. It is borderless and top-most,
// moves by its top bar, resizes by three sizers and keeps its rectangle while
// the same base page is opened again.
#include <cstdint>
#include <string>

#include "app/shell/state/help.h"
#include "platform/forms/controls.h"
#include "platform/forms/helpviewer.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmHelp : public platform::Form {
    Q_OBJECT
public:
    FrmHelp();

    platform::PictureBox picTopBar{this};
    platform::Image imClose{this};
    platform::HelpViewer wbUserGuide{this};
    platform::PictureBox picBSizer{this};
    platform::PictureBox picRSizer{this};
    platform::PictureBox picESizer{this};

    static constexpr std::uint32_t kBackColour = 0x895E5F;
    // Light on the violet bar, as the other title bars read.
    static constexpr std::uint32_t kTitleColour = 0xFFFFFF;

    // The browser shown and fitted into the window below the top bar.
    void LayoutBrowser();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void picTopBar_MouseMove(int button, double x, double y);
    void picBSizer_MouseMove(int button, double y);
    void picRSizer_MouseMove(int button, double x);
    void picESizer_MouseMove(int button, double x, double y);
    void imClose_MouseMove();
    void imClose_Click();
    void rememberRect();

    double grabX_ = 0, grabY_ = 0;
};

PLATFORM_FORM(FrmHelp, frmHelp)

namespace shell {
// The two base pages under the program folder.
std::string UserGuidePage();
std::string SessionRefPage();
// Default size for a base page (760 x 480 px for the user guide, 864 x 610 px
// for the session reference; a page with an anchor keeps the size), centred
// on the main window (on the screen while it is hidden).
void PlaceHelpWindow();
// The base page's title in the help window's top bar.
void PrintHelpTitle();
void CloseHelp();
// Main-menu Help: opens the user guide, or closes it when it is open.
void OpenUserGuide();
// Opens the session reference at an anchor ("#orlanthe").
void OpenSessionReference(const std::string& anchor);

}  // namespace shell
