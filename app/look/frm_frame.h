#pragma once
// The outline window frmFrame: a translucent grey rectangle with a wide white
// border that stands for a panel, the canvas or another window while it is
// moved or sized. Nothing moves live; whoever drags moves only this window,
// and the release applies its rectangle. It also carries a target rectangle
// for the canvas (see ArrangeCanvas).
#include "platform/forms/controls.h"
#include "platform/forms/registry.h"

class FrmFrame : public platform::Form {
    Q_OBJECT
public:
    FrmFrame();

    platform::Shape shBorder;

    // The border takes the window's inner size. Resize does it too, but a
    // hidden window hears of its new size only when it shows.
    void FitBorder();

    static constexpr std::uint32_t kBackColor = 0x808080;
    static constexpr int kAlpha = 50;
    static constexpr int kBorderPx = 20;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_DblClick() override;
};

PLATFORM_FORM(FrmFrame, frmFrame)
