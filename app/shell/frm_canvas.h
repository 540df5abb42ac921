#pragma once
// The canvas frmCanvas: the program's outer window. Its top bar carries the
// status line and drags the canvas; three window buttons exit, maximise or
// restore and minimise it; a corner sizer resizes it. The main window is a
// separate top-level window that the canvas keeps over its client area.
// Moves and resizes go through the outline window frmFrame and are applied
// at the release.
#include <cstdint>

#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

class FrmCanvas : public platform::Form {
    Q_OBJECT
public:
    FrmCanvas();

    platform::PictureBox picTopBarCanvas;  // status line and drag handle
    platform::PictureBox picCtrlAll;       // holder of the window buttons
    // 0 exit (right, a cross), 1 maximise/restore (middle, a plus), 2 minimise (left, a minus).
    platform::ControlArray<platform::PictureBox> picCtrl;
    platform::PictureBox picCtrlSrc;  // hidden strip: cells 1..3 rest, 4..6 hover
    platform::PictureBox picTopBarQuomSrc;  // hidden product picture of the top bar
    platform::PictureBox picESizerCanvas;
    platform::Shape shCanvas;
    platform::Timer timMiniMaxi;

    // Anchors of the top-bar and sizer drags, whole twips, kept at the last
    // move without a button.
    std::int32_t PressX = 0, PressY = 0;
    // The canvas size at the press on the corner sizer.
    std::int32_t PressWidth = 0, PressHeight = 0;

    // Design sizes, twips.
    static constexpr int kTopBarLeft = 165;
    static constexpr int kTopBarTop = 45;
    // Tall enough that the status line at its bottom edge runs under no
    // window button at its top right.
    static constexpr int kTopBarHeight = 570;

    void picTopBarCanvas_MouseDown(int button, int shift, double x, double y);
    void picTopBarCanvas_MouseMove(int button, int shift, double x, double y);
    void picTopBarCanvas_MouseUp(int button, int shift, double x, double y);
    void picESizerCanvas_MouseDown(int button, int shift, double x, double y);
    void picESizerCanvas_MouseMove(int button, int shift, double x, double y);
    void picESizerCanvas_MouseUp(int button, int shift, double x, double y);
    void picCtrl_MouseMove(int index);
    void picCtrl_MouseDown(int index);
    void picCtrl_Click(int index);
    void timMiniMaxi_Tick();

protected:
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void Form_Click() override;

public:
    // The top bar's picture: the product picture, wide enough for any bar.
    void FitTopBar();
};

PLATFORM_FORM(FrmCanvas, frmCanvas)

namespace shell {

// Applies the outline window's rectangle to the canvas and places the main
// window, the canvas's decorations and the drop-downs for the new size. It
// yields to pending events; a call made while one runs returns at once.
void ArrangeCanvas();
// Scales and clamps the five panels by the canvas's change of size (new
// width / old width, new height / old height), then lays them all out.
void ScaleModules(double fx, double fy);
// The canvas's maximise/restore button.
void ToggleCanvasMaximize();
// Where the main window goes for the canvas's rectangle, in twips.
struct MainPlacement {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};
MainPlacement MainWindowPlacement(std::int32_t canvasLeft, std::int32_t canvasTop, std::int32_t canvasWidth,
                                  std::int32_t canvasHeight, std::int32_t topBarHeight);

}  // namespace shell
