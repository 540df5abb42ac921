#include "app/shell/frm_canvas.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

#include "app/evaluation/state.h"
#include "app/panels/panels.h"
#include "app/session/hooks.h"
#include "app/look/artwork.h"
#include "app/shell/evaluate_menu.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/shell/skins.h"
#include "app/shell/state.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

constexpr int kButtonWPx = 22, kButtonHPx = 18, kButtonGapPx = 2;
constexpr int kGripPx = 16;
// The top bar's picture is drawn once, wider than any screen.
constexpr int kTopBarArtPx = 4096;
constexpr int kMinCanvasWidthPx = 480, kMinCanvasHeightPx = 240;

std::int32_t WholeTwips(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

double MinCanvasWidth() {
    return Shell.MinCanvasWidth > 0 ? Shell.MinCanvasWidth : PixelsToTwipsX(kMinCanvasWidthPx);
}
double MinCanvasHeight() {
    return Shell.MinCanvasHeight > 0 ? Shell.MinCanvasHeight : PixelsToTwipsY(kMinCanvasHeightPx);
}

bool MainLoaded() { return frmMainSlot().Loaded(); }

// The canvas's size after an arrangement: the outline's, which it was given
// (a window manager may confirm it only later), or its own while minimised.
double ArrangedWidth() { return Shell.CanvasMinimized ? frmCanvas().Width() : frmFrame().Width(); }
double ArrangedHeight() { return Shell.CanvasMinimized ? frmCanvas().Height() : frmFrame().Height(); }

}  // namespace

FrmCanvas::FrmCanvas()
    : picTopBarCanvas(this),
      picCtrlAll(this),
      picCtrl(&picCtrlAll, 0, 3),
      picCtrlSrc(this),
      picTopBarQuomSrc(this),
      picESizerCanvas(this),
      shCanvas(this),
      timMiniMaxi(this) {
    SetCaption("Senvora");
    SetBackColor(0xFFFFFF);
    // The canvas is placed and sized by the desk's own rules (it may span
    // several screens, or the whole of one).
    SetKeepsOnScreen(false);
    Move(0, 0, 15360, 11070);
    SetCloseRule([] { session::RunExitApplication(); });

    shCanvas.SetBorderColor(0xB8B4B0);
    shCanvas.SetBorderWidth(1);
    shCanvas.SetBackStyle(0);
    shCanvas.Move(0, 0, ScaleWidth(), ScaleHeight());
    shCanvas.ZOrder(1);

    picTopBarCanvas.Move(kTopBarLeft, kTopBarTop, ScaleWidth() - 225, kTopBarHeight);
    picTopBarCanvas.SetAutoRedraw(true);
    picTopBarCanvas.SetFont(platform::MakeFont("Arial", 9, true));
    picTopBarCanvas.SetMouseIcon(look::MovePointer());
    picTopBarCanvas.SetMousePointer(platform::PointerCustom);
    picTopBarCanvas.MouseDown = [this](int b, int s, double x, double y) { picTopBarCanvas_MouseDown(b, s, x, y); };
    picTopBarCanvas.MouseMove = [this](int b, int s, double x, double y) { picTopBarCanvas_MouseMove(b, s, x, y); };
    picTopBarCanvas.MouseUp = [this](int b, int s, double x, double y) { picTopBarCanvas_MouseUp(b, s, x, y); };

    const double holderW = PixelsToTwipsX(3 * kButtonWPx + 2 * kButtonGapPx);
    picCtrlAll.SetBackColor(0xFFFFFF);
    picCtrlAll.Move(ScaleWidth() - holderW - 45, kTopBarTop + PixelsToTwipsY(2), holderW,
                    PixelsToTwipsY(kButtonHPx));
    picCtrlAll.MouseDown = [this](int, int, double, double) { ZOrder(1); };
    picCtrlAll.MouseUp = [this](int, int, double, double) { ZOrder(1); };
    picCtrlAll.MouseMove = [](int, int, double, double) { shell::ClearPopUps(session::kCloseAll); };
    picCtrl.Wire([this, holderW](int i, platform::PictureBox& b) {
        b.SetAutoRedraw(true);
        // 0 at the right end, 2 at the left.
        b.Move(holderW - PixelsToTwipsX((i + 1) * kButtonWPx + i * kButtonGapPx), 0,
               PixelsToTwipsX(kButtonWPx), PixelsToTwipsY(kButtonHPx));
        b.MouseMove = [this, i](int, int, double, double) { picCtrl_MouseMove(i); };
        b.MouseDown = [this, i](int, int, double, double) { picCtrl_MouseDown(i); };
        b.Click = [this, i] { picCtrl_Click(i); };
    });
    picCtrlSrc.SetVisible(false);
    picTopBarQuomSrc.SetVisible(false);
    picTopBarQuomSrc.SetPicture(look::CanvasTopBar(kTopBarArtPx, platform::TwipsToPixelsY(kTopBarHeight)));
    picCtrlSrc.SetPicture(look::CanvasButtonsStrip(kButtonWPx, kButtonHPx));

    picESizerCanvas.Move(ScaleWidth() - PixelsToTwipsX(kGripPx), ScaleHeight() - PixelsToTwipsY(kGripPx),
                         PixelsToTwipsX(kGripPx), PixelsToTwipsY(kGripPx));
    picESizerCanvas.SetAutoRedraw(true);
    picESizerCanvas.SetPicture(look::CornerGrip(kGripPx, 0xFFFFFF));
    picESizerCanvas.SetMousePointer(platform::PointerSizeNWSE);
    picESizerCanvas.MouseDown = [this](int b, int s, double x, double y) { picESizerCanvas_MouseDown(b, s, x, y); };
    picESizerCanvas.MouseMove = [this](int b, int s, double x, double y) { picESizerCanvas_MouseMove(b, s, x, y); };
    picESizerCanvas.MouseUp = [this](int b, int s, double x, double y) { picESizerCanvas_MouseUp(b, s, x, y); };

    timMiniMaxi.SetEnabled(false);
    timMiniMaxi.SetInterval(100);
    timMiniMaxi.Tick = [this] { timMiniMaxi_Tick(); };

    FitTopBar();
    shell::PaintCanvasButtons();
}

void FrmCanvas::FitTopBar() {
    if (picTopBarCanvas.Picture().cacheKey() != picTopBarQuomSrc.Picture().cacheKey())
        picTopBarCanvas.SetPicture(picTopBarQuomSrc.Picture());
}

// ---- top bar: moving the canvas ------------------------------------------------

void FrmCanvas::picTopBarCanvas_MouseDown(int, int, double, double) {
    // The outline starts on the canvas itself, so a click without a drag
    // leaves the canvas where it is.
    frmFrame().Move(Left(), Top(), Width(), Height());
    ZOrder(1);
}

void FrmCanvas::picTopBarCanvas_MouseMove(int button, int, double x, double y) {
    if (button == 0) {
        shell::ClearPopUps(session::kCloseAll);
        PressX = WholeTwips(x);
        PressY = WholeTwips(y);
        return;
    }
    if (button != 1) return;
    shell::ClearPopUps(session::kCloseKeepTopBar);
    ZOrder(1);
    FrmFrame& frame = frmFrame();
    frame.Move(x - PressX + Left(), y - PressY + Top(), Width(), Height());
    frame.FitBorder();
    frame.Show();
}

void FrmCanvas::picTopBarCanvas_MouseUp(int, int, double, double) {
    FrmFrame& frame = frmFrame();
    frame.Hide();
    if (MainLoaded()) frmMain().ZOrder(0);
    Move(frame.Left(), frame.Top());
    shCanvas.Move(0, 0, ScaleWidth(), ScaleHeight());
    if (MainLoaded()) {
        FrmMain& main = frmMain();
        main.Move(Left() + 180, Top() + picTopBarCanvas.Height() + 120);
        shell::PlaceDropDownMenus();
        platform::KeepTopMostFormsClear();
    }
    shell::ClearPopUps(session::kCloseAll);
    panels::RedrawInputTraceBuffers();
}

// ---- corner sizer ----------------------------------------------------------------

void FrmCanvas::picESizerCanvas_MouseDown(int, int, double, double) {
    PressWidth = WholeTwips(Width());
    PressHeight = WholeTwips(Height());
    frmFrame().Move(Left(), Top(), Width(), Height());
}

void FrmCanvas::picESizerCanvas_MouseMove(int button, int, double x, double y) {
    if (button == 0) {
        PressX = WholeTwips(x);
        PressY = WholeTwips(y);
        return;
    }
    if (button != 1) return;
    shell::ClearPopUps(session::kCloseKeepTopBar);
    ZOrder(1);
    double w = x - PressX + Width();
    shell::ClampLow(w, MinCanvasWidth());
    double h = y - PressY + Height();
    shell::ClampLow(h, MinCanvasHeight());
    FrmFrame& frame = frmFrame();
    frame.Move(Left(), Top(), w, h);
    frame.FitBorder();
    frame.Show();
}

void FrmCanvas::picESizerCanvas_MouseUp(int, int, double, double) {
    shell::ArrangeCanvas();
    if (Shell.AutoScaleModules && PressWidth > 0 && PressHeight > 0)
        shell::ScaleModules(ArrangedWidth() / PressWidth, ArrangedHeight() / PressHeight);
}

// ---- window buttons ------------------------------------------------------------------

void FrmCanvas::picCtrl_MouseMove(int index) { platform::PaintSpriteTile(picCtrl(index), picCtrlSrc, index + 4); }

void FrmCanvas::picCtrl_MouseDown(int index) {
    platform::PaintSpriteTile(picCtrl(index), picCtrlSrc, index + 1);
    ZOrder(1);
}

void FrmCanvas::picCtrl_Click(int index) {
    if (MainLoaded()) frmMain().picQZES.SetVisible(false);
    shell::KeepSuiteTick();
    Evaluation.EmpiricalSuiteShown = false;
    switch (index) {
    case 0:
        // From the event loop, once this click has returned: the exit's
        // question waits inside it, and a second click on this box meanwhile
        // would be held for this handler's end and start a second exit then.
        QTimer::singleShot(0, this, [] { session::RunExitApplication(); });
        break;
    case 1: shell::ToggleCanvasMaximize(); break;
    case 2:
        // A bare X server has no icon to restore from: the canvas would stay
        // blank with the main window hidden and no control leading back.
        if (!platform::WindowManagerRunning()) break;
        // Restoring afterwards (the + button) returns to the rectangle the
        // user had, not to the one kept for a canvas never maximised.
        if (shell::ModuleState(10) == 1) shell::StoreModuleLayout(10);
        SetWindowState(platform::StateMinimized);
        shell::SetModuleState(10, 0);
        break;
    default: break;
    }
}

// ---- canvas events -----------------------------------------------------------------

void FrmCanvas::Form_Resize() {
    if (Shell.StartingUp || Shell.SuiteStarting) return;
    timMiniMaxi.SetEnabled(true);
}

void FrmCanvas::timMiniMaxi_Tick() {
    timMiniMaxi.SetEnabled(false);
    if (!MainLoaded()) return;
    if (IsMinimized()) {
        frmMain().Hide();
        Shell.CanvasMinimized = true;
    } else {
        frmMain().Show();
        shell::ArrangeCanvas();
        Shell.CanvasMinimized = false;
    }
}

void FrmCanvas::Form_Activate() {
    if (MainLoaded() && frmMain().Visible()) frmMain().ZOrder(0);
}

void FrmCanvas::Form_MouseUp(int, int, double, double) {
    if (MainLoaded() && frmMain().Visible()) frmMain().ZOrder(0);
}

void FrmCanvas::Form_Click() {
    if (MainLoaded() && frmMain().Visible()) frmMain().ZOrder(0);
}

// ---- arranging and scaling -------------------------------------------------------------

shell::MainPlacement shell::MainWindowPlacement(std::int32_t canvasLeft, std::int32_t canvasTop, std::int32_t canvasWidth,
                                  std::int32_t canvasHeight, std::int32_t topBarHeight) {
    return {canvasLeft + 180, canvasTop + topBarHeight + 120, canvasWidth - 360, canvasHeight - topBarHeight - 315};
}

namespace {

void ArrangeCanvasOnce();

}  // namespace

void shell::ArrangeCanvas() {
    // It yields twice; a second arrangement started from inside those
    // yields would move the windows under the first one. It is not lost
    // either: the outline holds its target, applied once the first is done
    // (a click on + while a window manager's resize is being arranged).
    static bool busy = false, again = false;
    platform::ReentryGuard guard(busy);
    if (!guard) {
        again = true;
        return;
    }
    do {
        again = false;
        ArrangeCanvasOnce();
    } while (again);
}

namespace {

void ArrangeCanvasOnce() {
    FrmFrame& frame = frmFrame();
    FrmCanvas& canvas = frmCanvas();
    frame.Hide();
    // Under a window manager a shown window takes its new rectangle only
    // when the manager confirms it, after this returns: everything below is
    // placed for the rectangle asked for, not the one still reported.
    double cl = canvas.Left(), ct = canvas.Top(), cw = canvas.Width(), ch = canvas.Height();
    if (!Shell.CanvasMinimized) {
        cl = frame.Left();
        ct = frame.Top();
        cw = frame.Width();
        ch = frame.Height();
        canvas.Move(cl, ct, cw, ch);
    }
    platform::DoEvents();

    FrmMain& main = frmMain();
    // The window manager keeps the main window in front of the canvas,
    // also when a screen-sized canvas counts as full screen.
    main.SetOwner(&canvas);
    frame.SetOwner(&main);
    const shell::MainPlacement p = shell::MainWindowPlacement(WholeTwips(cl), WholeTwips(ct), WholeTwips(cw), WholeTwips(ch),
                                                WholeTwips(canvas.picTopBarCanvas.Height()));
    main.Move(p.left, p.top, std::max(0, p.width), std::max(0, p.height));
    const double mw = std::max(0, p.width), mh = std::max(0, p.height);
    canvas.shCanvas.Move(0, 0, cw, ch);
    canvas.picTopBarCanvas.SetWidth(std::max(0.0, cw - 225));
    canvas.FitTopBar();
    canvas.picCtrlAll.SetLeft(cw - canvas.picCtrlAll.Width() - 45);
    main.picTopBarMain.SetWidth(mw);
    main.imBG.Move(0, main.picTopBarMain.Height(), mw, mh);
    canvas.picESizerCanvas.Move(cw - canvas.picESizerCanvas.Width(), ch - canvas.picESizerCanvas.Height());
    main.ZOrder(0);
    shell::ClearPopUps(session::kCloseAll);
    shell::SetStatusText(std::string(shell::LastStatusText()));
    shell::PlaceDropDownMenus();
    // A top-most window the canvas moved under moves below the menu bar.
    platform::KeepTopMostFormsClear();
    platform::DoEvents();
}

}  // namespace

void shell::ScaleModules(double fx, double fy) {
    FrmMain& f = frmMain();
    for (int i = 0; i <= 4; ++i) {
        platform::PictureBox& panel = f.picModule(i);
        double l = panel.Left() * fx;
        ClampLow(l, f.picCMAll(i).Width() - panel.Width() + PixelsToTwipsX(40));
        ClampHigh(l, f.Width() - PixelsToTwipsX(40));
        panel.SetLeft(SnapToGrid(l));
        double t = panel.Top() * fy;
        ClampLow(t, f.picTopBarMain.Height() + PixelsToTwipsY(5));
        ClampHigh(t, f.Height() - f.picTopBar(i).Height());
        panel.SetTop(SnapToGrid(t));
        double w = panel.Width() * fx;
        ClampLow(w, Shell.MinModuleWidth);
        panel.SetWidth(SnapToGrid(w));
        double h = panel.Height() * fy;
        ClampLow(h, Shell.MinModuleHeight);
        panel.SetHeight(SnapToGrid(h));
        f.LayoutModuleFrame(i);
    }
    shell::LayoutAllModules(true);
}

void shell::ToggleCanvasMaximize() {
    FrmCanvas& canvas = frmCanvas();
    const double oldW = canvas.Width(), oldH = canvas.Height();
    int state;
    if (shell::ModuleState(10) == 1) {
        shell::StoreModuleLayout(10);
        frmFrame().Move(0, 0, platform::ScreenWidthTwips(), platform::ScreenHeightTwips());
        shell::ArrangeCanvas();
        state = 2;
    } else {
        shell::RestoreModuleLayout(10);
        state = 1;
    }
    // A canvas without width (never shown, or shrunk by the window manager)
    // gives no factor; the panels then keep their places.
    if (oldW > 0 && oldH > 0) shell::ScaleModules(ArrangedWidth() / oldW, ArrangedHeight() / oldH);
    shell::SetModuleState(10, state);
}
