#pragma once
// The View drop-down: shows and hides the four analysis panels, their H/V
// option, the grid and the layout lock, and the layout browser, a preview
// box in which a horizontal drag steps through the configuration list and
// draws each layout in miniature.
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmViewMenu : public platform::Form {
    Q_OBJECT
public:
    FrmViewMenu();

    platform::ControlArray<platform::Label> labM;
    platform::ControlArray<platform::Image> imOK;  // 0..3 panel ticks
    platform::ControlArray<platform::Image> imCk;  // 4 grid, 5 lock
    platform::ControlArray<platform::PictureBox> picHV;
    platform::PictureBox picHVSrc{this};
    platform::PictureBox picOpenSub{this};
    platform::PictureBox picOpenSubSrc{this};
    platform::PictureBox picConfig{this};
    platform::Shape shConfig{this};
    platform::PictureBox picTxtSrc{this};
    platform::Image imMiniCtrl{this};
    platform::Label labConfig{this};
    platform::Label labConfigCnt{this};
    platform::PictureBox picConfigSet{this};
    platform::PictureBox picSetSrc{this};

    // Browser variables.
    int BrowserState = 1;  // 1 closed, 3 open
    int CurrentEntry = 1;
    double BrowsePressX = 0;
    int EntryAtPress = 1;
    int ShownEntry = 0;
    // Preview drawings since the window loaded.
    int PreviewDrawCount = 0;

    static constexpr std::uint32_t kItemIdle = 0xA0A0A0;
    static constexpr double kClosedHeight = 3900;
    static constexpr double kOpenHeight = 5550;

    void ResetItemColors();
    // The items' faces for their captions: each ends before its H/V button,
    // the browser's button or the menu's edge, stepping down from the
    // designed size where a language's caption is longer.
    void FitItemCaptions();
    void PaintHVButtons();
    void ToggleConfigBrowser();
    void DrawConfigPreview(int index);
    // Loads the shown entry, and makes it the previous layout when it loaded.
    void SetLayout();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void labM_MouseMove(int i);
    void labM_MouseDown(int i);
    void labM_Click(int i);
    void picHV_MouseMove(int i);
    void picHV_MouseDown(int i);
    void picConfig_MouseMove(int button, double x);
    void PaintBrowserButton(bool hover);
    int ListCount();
};

PLATFORM_FORM(FrmViewMenu, frmViewMenu)

namespace shell {

// The tick picture of the drop-down menus.
QImage MenuTickImage();

// The menu tick of panel m: the View menu's imOK(m) for panels 0..3, the
// Evaluate menu's quick-scan tick for panel 4.
void SetPanelMenuTick(int m, bool on);

}  // namespace shell
