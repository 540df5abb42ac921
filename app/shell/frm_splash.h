#pragma once
// frmAbout: the start window and, later, the About window. At program start
// its load runs the start-up initialisation; then it fades in, holds, fades
// out and hands over to the main window's start-up timer, or stays hidden and
// hands over at once when the settings say so. From the menu it fades in and
// stays until it is clicked.
#include <QImage>

#include "app/shell/state/about.h"
#include "platform/forms/controls.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

class FrmAbout : public platform::Form {
    Q_OBJECT
public:
    FrmAbout();

    platform::Label labVersion{this};
    platform::Timer timUp{this};    // 100 ms fade-in steps
    platform::Timer timWait{this};  // 1500 ms hold
    platform::Timer timDown{this};  // 1 ms fade-out steps

    static constexpr double kWidthTwips = 13695;
    static constexpr double kHeightTwips = 4320;
    static constexpr std::uint32_t kVersionColour = 0xDDC283;

    // The click's effect, for the window and its label alike.
    void Form_Click() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void timUp_Tick();
    void timWait_Tick();
    void timDown_Tick();
    void setFade(int alpha);

    int fadeIn_ = 1;
    int fadeOut_ = 25;
};

PLATFORM_FORM(FrmAbout, frmAbout)

namespace shell {

// The program's start-up, which the splash's load runs at program start (not
// for the menu's About). It builds every window, so it stands above them all:
// the program names it before it first refers to the splash.
void SetStartUpRoutine(void (*routine)());

inline constexpr const char* kVersionCaption = "version 1.50 NF";
// The splash artwork of the given pixel size; its alpha is the window's
// outline.
QImage SplashArtwork(int widthPx, int heightPx);

// The main menu's About: the splash window fades in, centred on the main
// window, and stays until clicked.
void ShowAbout();

}  // namespace shell
