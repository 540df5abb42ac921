#pragma once
// The controls of the four analysis panels, created inside the main window's
// module frames by CreatePanelControls, and the hidden artwork they draw
// with. The frames and their chrome (title bars, sizers, buttons) belong to
// the main window; everything inside a frame below its title bar is here.
#include <QImage>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"

namespace panels {

struct PanelControls {
    // The module frames picModule(0..3).
    std::array<QPointer<platform::PictureBox>, 4> frame;
    // Title bars picTopBar(0..3) when the main window names them; their
    // height places the panels' contents.
    std::array<QPointer<platform::PictureBox>, 4> titleBar;
    // The main window's painting of its frames around panel m in the skin,
    // when it has given one (SetModuleFramePainter).
    std::function<void(int module)> paintFrames;

    // ---- module panel 0: input traces ----
    QPointer<platform::PictureBox> picIA, picIB;    // visible traces
    QPointer<platform::PictureBox> picIAP, picIBP;  // hidden buffers
    QPointer<platform::Label> labPTime;

    // ---- module panel 1: spectra ----
    QPointer<platform::PictureBox> picSA, picSB, picSScale, picHzDummy;
    QPointer<platform::Label> labHz, labLeftS, labRightS;
    std::array<QPointer<platform::Label>, 5> labBand;  // 1..4

    // ---- module panel 2: geometric coherence ----
    QPointer<platform::PictureBox> picGCA, picGCB;
    QPointer<platform::Label> labLeftG, labRightG;

    // ---- module panel 3: history ----
    QPointer<platform::PictureBox> picHisA, picHisB;
    QPointer<platform::Label> labLeftH, labRightH;

    // ---- hidden artwork ----
    std::array<QImage, 5> picWGradient;  // waterfall colours per skin
    QImage picPhiTr, picOctTr;           // peak-bar colours
    std::array<QImage, 3> sliderX;       // step-zone cursors of the traces
};

// The panels' controls; empty pointers until CreatePanelControls ran.
PanelControls& Panels();
bool PanelsCreated();
// Empty pointers and no artwork again, as before CreatePanelControls ran.
void ForgetPanelControls();

// Centres labPTime in the input panel's title bar (or near the frame's top
// right while no title bar is known).
void PlaceTimeLabel();

// Height of module m's title bar in twips (a fixed design height until the
// main window names its bars).
double TitleBarHeight(int module);

// The pictures of module m take the skin's fore colour and persistent
// drawing; a picture the main window gave no background picture gets the
// panels' own background colour. The hidden trace buffers copy their
// visible pictures.
void ApplyPanelSkin(int module);

// Colour of the picture at a pixel, &HBBGGRR; the nearest edge pixel for a
// position outside.
std::uint32_t StripPixel(const QImage& strip, int x, int y);

}  // namespace panels
