/*
 * Builds and drives the main window. The constructor lays out the menu bar, background and loading
 * label, builds the five module panels with BuildModules, and arms only the loading animation. The
 * start-up then runs as a chain of one-shot timers: timStartUp waits until the skin table is
 * ready, then shows the canvas and this window and arms timShowModules; that one reveals the
 * panels and arms timPrintFirst, which draws them and stops the loading animation.
 * LayoutModuleFrame places a panel's frame controls for its current size and runs whenever panels
 * are placed from the layout table. Hovering a menu label lights it and opens its drop-down,
 * closing any other.
 */
#include "app/session/text_numbers.h"
#include "app/look/skin_table.h"
#include "app/shell/frm_main.h"
#include "app/shell/replay_install.h"

#include <algorithm>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/feedback/frm_language.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panels.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/help_and_about.h"
#include "app/shell/layout.h"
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

// Indexed by label number 1..6, the range of labMainMenu; the wiring never reads entry 0.
const char* const kMenuCaptions[7] = {"", "File", "Settings", "View", "Evaluate", "Help", "About"};

// True only while a sampling session runs with the lock setting on; hover then only repaints the
// sample buttons, and clicks do nothing.
bool ScreensLocked() { return Shell.Sampling && Shell.LockScreensDuringSampling; }

// The per-skin tile strip of the start and stop buttons; tiles 5 to 8 are painted below.
const platform::PictureSurface& SampleButtons(int skin) { return look::Art(look::ArtKind::SampleButtons, skin); }

}  // namespace

FrmMain::FrmMain()
    : picTopBarMain(this),
      picStartSmp(&picTopBarMain),
      picStopSmp(&picTopBarMain),
      labMainMenu(&picTopBarMain, 1, 6),
      imLink(&picTopBarMain),
      imBG(this),
      labLoading(this),
      picModule(this, 0, 5),
      picTopBar(this, 0, 5),
      picCMAll(this, 0, 5),
      picCM(this, 0, 15),
      picESizer(this, 0, 5),
      picRSizer(this, 0, 5),
      picBSizer(this, 0, 5),
      shMod(this, 0, 5),
      imHMove(this),
      picReplay(this),
      picStop(this),
      picTopCover(this),
      picQS(this),
      labQSMenu(this, 0, 2),
      hsHB(this),
      hsGCEM(this),
      picQZES(this),
      picCloseES(&picQZES),
      picESPlay(&picQZES),
      picNote(&picQZES, 0, 2),
      picClickMap(&picQZES),
      labESAv(&picQZES, 0, 4),
      labESResult(&picQZES, 0, 4),
      fileList(this),
      timReplay(this),
      timProcess(this),
      timStop(this),
      timLoadingProgress(this),
      timStartUp(this),
      timShowModules(this),
      timPrintFirst(this) {
    SetShowInTaskbar(false);
    SetBackColor(0xFFFFFF);
    // Placed on the canvas by the layout, which keeps its own part of it in reach.
    SetKeepsOnScreen(false);
    // A provisional size; ArrangeCanvas, run from timStartUp_Tick, later places this window over
    // the canvas.
    Move(0, 0, 15000, 10000);
    // The desk's two windows end the program as the canvas's close box does.
    SetCloseRule([] { session::RunExitApplication(); });

    // ---- menu bar -----------------------------------------------------------
    picTopBarMain.Move(0, 0, ScaleWidth(), PixelsToTwipsY(kTopBarPx));
    picTopBarMain.SetBackColor(kTopBarRest);
    picTopBarMain.SetAutoRedraw(true);
    picTopBarMain.MouseMove = [this](int b, int s, double x, double y) { picTopBarMain_MouseMove(b, s, x, y); };
    picTopBarMain.MouseUp = [this](int b, int s, double x, double y) { picTopBarMain_MouseUp(b, s, x, y); };
    // Centres the sample buttons in the 34-pixel bar: a 24-pixel button would get a top of (34 -
    // 24) / 2 = 5 pixels.
    const double buttonTop = PixelsToTwipsY((kTopBarPx - kSampleButtonPx) / 2.0);
    picStartSmp.Move(PixelsToTwipsX(8), buttonTop, PixelsToTwipsX(kSampleButtonPx),
                     PixelsToTwipsY(kSampleButtonPx));
    // The stop button starts 4 pixels right of the start button.
    picStopSmp.Move(PixelsToTwipsX(8 + kSampleButtonPx + 4), buttonTop, PixelsToTwipsX(kSampleButtonPx),
                    PixelsToTwipsY(kSampleButtonPx));
    picStartSmp.SetAutoRedraw(true);
    picStopSmp.SetAutoRedraw(true);
    labMainMenu.Wire([this](int i, platform::Label& l) {
        l.SetFont(platform::MakeFont("Arial", 12, true));
        l.SetBackStyle(0);
        l.SetForeColor(kMenuLabelRest);
        l.SetAutoSize(true);
        l.SetCaption(QString::fromLatin1(kMenuCaptions[i]));
        l.MouseMove = [this, i](int, int, double, double) { labMainMenu_MouseMove(i); };
        l.Click = [this, i] { labMainMenu_Click(i); };
    });
    // Labels start 14 pixels right of the stop button; picStartSmp.Width() serves because both
    // buttons have the same width. The captions and AutoSize are set by Wire above, so each
    // label's width and height are final before this loop lays them out 22 pixels apart, centred
    // in the bar.
    double x = picStopSmp.Left() + picStartSmp.Width() + PixelsToTwipsX(14);
    for (int i = 1; i <= 6; ++i) {
        platform::Label& l = labMainMenu(i);
        l.Move(x, (picTopBarMain.Height() - l.Height()) / 2);
        x += l.Width() + PixelsToTwipsX(22);
    }
    // The bridge reaches from under a label to the bar's bottom edge, where
    // the drop-down begins; it takes the pointer without closing anything.
    imLink.SetStretch(true);
    // The bridge starts under label 1; labMainMenu_MouseMove moves it under the hovered label. The
    // max keeps it at least one pixel tall when a label reaches the bar's bottom edge.
    imLink.Move(
        labMainMenu(1).Left(), labMainMenu(1).Top() + labMainMenu(1).Height(), labMainMenu(1).Width(),
        std::max(PixelsToTwipsY(1), picTopBarMain.Height() - labMainMenu(1).Top() - labMainMenu(1).Height()));

    imBG.SetStretch(true);
    imBG.Move(0, picTopBarMain.Height(), ScaleWidth(), ScaleHeight());
    imBG.MouseMove = [](int, int, double, double) { shell::ClearPopUps(session::kCloseAll); };
    // Sent to the back, so the panels and the loading label stay above the picture.
    imBG.ZOrder(1);

    labLoading.SetFont(platform::MakeFont("Arial", 14.25));
    labLoading.SetForeColor(0x808080);
    labLoading.SetBackStyle(0);
    labLoading.SetAutoSize(true);
    labLoading.SetCaption("loading...");

    fileList.SetVisible(false);
    imHMove.SetVisible(false);
    // BuildModules copies this picture into every title bar's pointer, so it must be set before
    // that call.
    imHMove.SetPicture(look::MovePointer());

    BuildModules();

    // ---- timers ---------------------------------------------------------------
    timReplay.SetEnabled(false);
    timReplay.SetInterval(1000);
    timProcess.SetEnabled(false);
    timProcess.SetInterval(20);
    timStop.SetEnabled(false);
    timStop.SetInterval(1000);
    timStartUp.SetEnabled(false);
    timStartUp.SetInterval(100);
    timShowModules.SetEnabled(false);
    timPrintFirst.SetEnabled(false);
    timPrintFirst.SetInterval(618);
    // The loading animation is the only timer running from construction; each other timer is
    // enabled by the handler before it in the start-up chain, or not from this file.
    timLoadingProgress.SetInterval(250);
    timLoadingProgress.Tick = [this] { timLoadingProgress_Tick(); };
    timStartUp.Tick = [this] { timStartUp_Tick(); };
    timShowModules.Tick = [this] { timShowModules_Tick(); };
    timPrintFirst.Tick = [this] { timPrintFirst_Tick(); };
    timLoadingProgress.SetEnabled(true);
    shell::InstallReplayHandlers(*this);
    // The program's top-most windows keep clear of the menu bar, so every
    // label can still be reached with the pointer.
    platform::SetTopMostKeepOut([] {
        // Gives an empty rectangle, meaning no keep-out, until the window is loaded and while it
        // is hidden or minimised; otherwise gives the menu bar's rectangle in screen coordinates.
        if (!frmMainSlot().Loaded()) return QRect();
        FrmMain& main = frmMain();
        if (!main.isVisible() || main.isMinimized()) return QRect();
        const QWidget* bar = main.picTopBarMain.widget();
        return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    });
}

// Builds panels 0..4. Each panel receives its title bar, button holder, three sizers and border as
// children, and the panel starts hidden until timShowModules reveals it.
void FrmMain::BuildModules() {
    for (int m = 0; m <= 4; ++m) {
        platform::PictureBox& panel = picModule(m);
        panel.SetBackColor(0xF4F4F4);
        panel.SetVisible(false);
        panel.MouseMove = [](int, int, double, double) { shell::ClearPopUps(session::kCloseAll); };
        for (QWidget* w : {static_cast<QWidget*>(&picTopBar(m)), static_cast<QWidget*>(&picCMAll(m)),
                           static_cast<QWidget*>(&picESizer(m)), static_cast<QWidget*>(&picRSizer(m)),
                           static_cast<QWidget*>(&picBSizer(m)), static_cast<QWidget*>(&shMod(m))}) {
            w->setParent(&panel);
            w->show();
        }
        picTopBar(m).SetAutoRedraw(true);
        picTopBar(m).SetFont(platform::MakeFont("Arial", 9, true));
        picTopBar(m).SetMouseIcon(imHMove.Picture());
        picCMAll(m).MouseMove = [](int, int, double, double) { shell::ClearPopUps(session::kCloseAll); };
        for (int k = 0; k <= 2; ++k) {
            // Panel m owns buttons 3m to 3m + 2: panel 2, for example, gets buttons 6, 7 and 8 in
            // its holder.
            platform::PictureBox& b = picCM(3 * m + k);
            b.setParent(&picCMAll(m));
            b.show();
            b.SetAutoRedraw(true);
        }
        shMod(m).SetBorderWidth(1);
        shMod(m).SetBorderStyle(1);
        shMod(m).SetBackStyle(0);
    }
    // The replay buttons ride on panel 0's title bar; LayoutModuleFrame places them when m is 0.
    for (platform::PictureBox* b : {&picReplay, &picStop}) {
        b->setParent(&picTopBar(0));
        b->show();
        b->SetAutoRedraw(true);
    }
    // The quick-scan page and the suite overlay.
    picTopCover.setParent(&picModule(4));
    picQS.setParent(&picModule(4));
    picTopCover.show();
    picQS.show();
    picQS.SetTop(picTopCover.Top() + picTopCover.Height());  // no offset before a drag
    picTopCover.SetBackColor(platform::RGB(211, 211, 201));
    picQS.SetBackColor(0xFFFFFF);
    labQSMenu.ForEach([this](int, platform::Label& l) {
        l.setParent(&picTopCover);
        l.show();
        l.SetFont(platform::MakeFont("Arial", 9.75, true));
        l.SetAutoSize(true);
    });
    labQSMenu(0).Move(PixelsToTwipsX(6), PixelsToTwipsY(2));
    labQSMenu(1).Move(PixelsToTwipsX(120), PixelsToTwipsY(2));
    // Both scroll bars stay hidden and only hold values: hsHB from 0 to 9000, hsGCEM from 20 to
    // 100.
    for (platform::HScrollBar* s : {&hsHB, &hsGCEM}) {
        s->setParent(&picQS);
        s->SetVisible(false);
    }
    hsHB.SetMin(0);
    hsHB.SetMax(9000);
    hsGCEM.SetMin(20);
    hsGCEM.SetMax(100);
    picQZES.SetVisible(false);
    picClickMap.SetVisible(false);
    picCloseES.Move(0, 0, PixelsToTwipsX(kPanelButtonPx), PixelsToTwipsY(kPanelButtonPx));
    picESPlay.Move(0, 0, PixelsToTwipsX(kSuiteButtonPx), PixelsToTwipsY(kSuiteButtonPx));
    // Note button i starts i button widths plus 4 pixels each from the left, so note 1 sits one
    // button and a 4-pixel gap right of note 0.
    picNote.ForEach([](int i, platform::PictureBox& b) {
        b.Move(PixelsToTwipsX(i * (kSuiteButtonPx + 4)), 0, PixelsToTwipsX(kSuiteButtonPx),
               PixelsToTwipsY(kSuiteButtonPx));
    });
    for (platform::PictureBox* b : {&picCloseES, &picESPlay, &picNote(0), &picNote(1)}) b->SetAutoRedraw(true);

    // Only geometry is applied here; the panels stay hidden until timShowModules.
    const shell::LayoutTable& layout = shell::CurrentLayout();
    for (int m = 0; m <= 4; ++m) {
        const shell::LayoutRecord& r = layout[static_cast<std::size_t>(m)];
        picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
        LayoutModuleFrame(m);
    }
    // Only panels 0..3 receive analysis controls; panel 4's quick-scan page is built above.
    panels::CreatePanelControls(picModule(0), picModule(1), picModule(2), picModule(3));
    for (int m = 0; m <= 3; ++m) panels::SetModuleTitleBar(m, picTopBar(m));
    panels::SetModuleFramePainter([](int m) { shell::PaintModuleFrames(m); });
    // The frames stay above whatever the panels put inside them.
    for (int m = 0; m <= 4; ++m) {
        shMod(m).ZOrder(0);
        picTopBar(m).ZOrder(0);
        picCMAll(m).ZOrder(0);
        picESizer(m).ZOrder(0);
        picRSizer(m).ZOrder(0);
        picBSizer(m).ZOrder(0);
    }
}

// Built on the first call and cached in quickScanGround_; later calls return that same image until
// the window is destroyed.
const QImage& FrmMain::QuickScanGround() {
    // Skin 1's panel background, drawn for the page alone: the page shows it
    // in every skin, and nothing else of that skin is drawn with it.
    if (quickScanGround_.isNull()) quickScanGround_ = look::ModuleBackground(1, look::kModuleArtPx, look::kModuleArtPx);
    return quickScanGround_;
}

void FrmMain::LayoutModuleFrame(int m) {
    // Indices outside 0..4 are ignored.
    if (m < 0 || m > 4) return;
    platform::PictureBox& panel = picModule(m);
    const double w = panel.Width(), h = panel.Height();
    // Compared before the move, so the title bar is redrawn only when the panel's width has
    // changed.
    const bool barResized = picTopBar(m).Width() != w;
    picTopBar(m).Move(0, 0, w, PixelsToTwipsY(kPanelTitlePx));
    if (barResized) shell::DrawPanelTitleBar(m);
    // The holder fits three buttons with a gap on each side of each: 16-pixel buttons with 2-pixel
    // gaps make 3·16 + 4·2 = 56 pixels.
    const double holderW = PixelsToTwipsX(3 * kPanelButtonPx + 4 * kPanelButtonGapPx);
    const double holderH = PixelsToTwipsY(kPanelButtonPx + 2);
    // The holder ends 45 twips inside the panel's right edge and is centred in the title bar,
    // counting the button plus 2 pixels.
    picCMAll(m).Move(w - holderW - 45, PixelsToTwipsY((kPanelTitlePx - kPanelButtonPx - 2) / 2.0), holderW,
                     holderH);
    // Buttons run right to left: close (k = 0) is rightmost and minimise (k = 2) leftmost. With
    // 16-pixel buttons and 2-pixel gaps in a 56-pixel holder, the lefts are 38, 20 and 2, leaving
    // a 2-pixel gap at each end.
    for (int k = 0; k <= 2; ++k)
        picCM(3 * m + k).Move(holderW - PixelsToTwipsX((k + 1) * (kPanelButtonPx + kPanelButtonGapPx)),
                              PixelsToTwipsY(1), PixelsToTwipsX(kPanelButtonPx),
                              PixelsToTwipsY(kPanelButtonPx));
    picESizer(m).Move(w - PixelsToTwipsX(kCornerSizerPx), h - PixelsToTwipsY(kCornerSizerPx),
                      PixelsToTwipsX(kCornerSizerPx), PixelsToTwipsY(kCornerSizerPx));
    // The right-edge sizer is centred vertically and the bottom-edge sizer horizontally, each 7 by
    // 40 pixels across its edge.
    picRSizer(m).Move(w - PixelsToTwipsX(kEdgeSizerShortPx), (h - PixelsToTwipsY(kEdgeSizerLongPx)) / 2,
                      PixelsToTwipsX(kEdgeSizerShortPx), PixelsToTwipsY(kEdgeSizerLongPx));
    picBSizer(m).Move((w - PixelsToTwipsX(kEdgeSizerLongPx)) / 2, h - PixelsToTwipsY(kEdgeSizerShortPx),
                      PixelsToTwipsX(kEdgeSizerLongPx), PixelsToTwipsY(kEdgeSizerShortPx));
    shMod(m).Move(0, 0, w, h);
    // Left of the holder come stop, with a 10-pixel gap, then replay, 3 pixels further left, both
    // centred in the title bar.
    if (m == 0) {
        const double top = PixelsToTwipsY((kPanelTitlePx - kReplayButtonHPx) / 2.0);
        picStop.Move(picCMAll(0).Left() - PixelsToTwipsX(kReplayButtonWPx + 10), top,
                     PixelsToTwipsX(kReplayButtonWPx), PixelsToTwipsY(kReplayButtonHPx));
        picReplay.Move(picStop.Left() - PixelsToTwipsX(kReplayButtonWPx + 3), top,
                       PixelsToTwipsX(kReplayButtonWPx), PixelsToTwipsY(kReplayButtonHPx));
    }
    if (m == 4) {
        // A layout sizes the page and shows the offset a drag gave it from
        // under the strip, within the limits the drag keeps.
        const double offset = Evaluation.QSPageOffset;
        picTopCover.Move(PixelsToTwipsX(8), picTopBar(4).Height() + PixelsToTwipsY(4),
                         std::max(PixelsToTwipsX(1), w - PixelsToTwipsX(16)), PixelsToTwipsY(22));
        const double home = picTopCover.Top() + picTopCover.Height();
        // The page is a portrait sheet √2 times as tall as it is wide, at least one pixel.
        const double pageH = std::max(PixelsToTwipsY(1), (w - PixelsToTwipsX(16)) * 1.41421356237);
        // The highest top that keeps the page's bottom above the bottom sizer. The min keeps it no
        // lower than home, so std::clamp's bounds stay ordered, and a page shorter than the space
        // stays pinned at home.
        const double lowest = std::min(home, panel.ScaleHeight() - picBSizer(4).Height() - pageH);
        // An offset can only raise the page: with home 600, lowest -2000 and offset -500 the top
        // is 100; a positive offset clamps back to 600.
        picQS.Move(PixelsToTwipsX(8), std::clamp(home + offset, lowest, home),
                   std::max(PixelsToTwipsX(1), w - PixelsToTwipsX(16)), pageH);
    }
}

void FrmMain::PlaceModulesFromLayout() {
    const shell::LayoutTable& layout = shell::CurrentLayout();
    for (int m = 0; m <= 4; ++m) {
        const shell::LayoutRecord& r = layout[static_cast<std::size_t>(m)];
        picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
        LayoutModuleFrame(m);
        // Visibility from the record is applied only after timShowModules has run; before that the
        // panels keep their hidden state.
        if (modulesRevealed_) picModule(m).SetVisible(r.Visible);
    }
}

// Moving over the window's own surface closes every pop-up.
void FrmMain::Form_MouseMove(int, int, double, double) { shell::ClearPopUps(session::kCloseAll); }

void FrmMain::picTopBarMain_MouseMove(int, int, double, double) {
    // Closes pop-ups except the top bar's own, and repaints the sample buttons: start shows tile 8
    // while sampling, 7 while paused, otherwise 5; stop always shows tile 6.
    shell::ClearPopUps(session::kCloseKeepTopBar);
    shell::RestoreTopBarColor();
    const int skin = look::CurrentSkin();
    platform::PaintSpriteTile(picStartSmp, SampleButtons(skin),
                              Shell.Sampling ? 8 : Shell.SamplingPaused ? 7 : 5);
    platform::PaintSpriteTile(picStopSmp, SampleButtons(skin), 6);
}

// A release on the menu bar raises this window.
void FrmMain::picTopBarMain_MouseUp(int, int, double, double) { ZOrder(0); }

void FrmMain::labMainMenu_MouseMove(int index) {
    // A question blocks the menu bar as it blocks the rest.
    if (platform::QuestionShowing()) return;
    shell::RestoreTopBarColor();
    const int skin = look::CurrentSkin();
    // While the screens are locked, no label lights and no drop-down opens; only the buttons are
    // repainted.
    if (ScreensLocked()) {
        platform::PaintSpriteTile(picStartSmp, SampleButtons(skin), 8);
        platform::PaintSpriteTile(picStopSmp, SampleButtons(skin), 6);
        return;
    }
    platform::PaintSpriteTile(picStartSmp, SampleButtons(skin),
                              Shell.Sampling ? 8 : Shell.SamplingPaused ? 7 : 5);
    // A fast pointer reaches this label without crossing the bar that closes
    // the menus: the label it came from rests and its drop-down closes here,
    // so one label is lit and one drop-down open at a time.
    labMainMenu.ForEach([index](int i, platform::Label& l) {
        if (i != index && l.ForeColor() != kMenuLabelRest) l.SetForeColor(kMenuLabelRest);
    });
    // Only labels 1..4 have drop-downs, so only they can leave one open.
    for (int label = 1; label <= 4; ++label)
        if (label != index)
            if (platform::Form* menu = shell::DropDownMenu(label, false); menu && menu->Visible()) menu->Hide();
    labMainMenu(index).SetForeColor(0xFFFFFF);
    // The bridge follows the hovered label, keeping its top and height.
    imLink.Move(labMainMenu(index).Left(), imLink.Top(), labMainMenu(index).Width(), imLink.Height());
    // Help and About open nothing on hover; they act only in labMainMenu_Click.
    if (index >= 1 && index <= 4) {
        if (platform::Form* menu = shell::DropDownMenu(index, true)) {
            menu->SetOwner(this);
            menu->Show();
            // An open language editor holds the top-most state the settings
            // window gave it, and stays in front of it.
            if (index == 2 && !feedback::LanguageEditorShown()) menu->SetTopMost(true);
        }
    }
    platform::PaintSpriteTile(picStopSmp, SampleButtons(skin), 6);
}

void FrmMain::labMainMenu_Click(int index) {
    if (ScreensLocked() || platform::QuestionShowing()) return;
    if (index == 5) {
        shell::OpenUserGuideFromMenu();
    } else if (index == 6) {
        // The about window is centred on this window: with a main width of 15000 and an about
        // width of 6000, its left is Left() + 4500.
        if (platform::Form* about = shell::ShowAboutFromMenu())
            about->Move(Left() + (Width() - about->Width()) / 2, Top() + (Height() - about->Height()) / 2);
    }
}

void FrmMain::timLoadingProgress_Tick() {
    const QString caption = labLoading.Caption();
    // Adds one dot per tick and, past 12 characters, drops back to "loading": from "loading..."
    // the caption grows to 13 characters, then restarts at 7. DoEvents processes pending events so
    // the new caption can be painted.
    labLoading.SetCaption(caption.size() > 12 ? QStringLiteral("loading") : caption + QLatin1Char('.'));
    platform::DoEvents();
}

void FrmMain::timStartUp_Tick() {
    // Armed by the splash once the start-up has run; should it fire while the
    // start-up still waits in a message box, the tables it draws from are not
    // filled yet and it tries again at its next interval.
    if (!look::SkinTableReady()) return;
    // A one-shot: it stops itself and restarts the loading animation for the rest of the start-up.
    timStartUp.SetEnabled(false);
    timLoadingProgress.SetEnabled(true);
    picTopBarMain.SetWidth(Width());
    frmCanvas().Show();
    Show();
    shell::ApplyBackgroundImage();
    shell::PrepareUserGuideWindow();
    labLoading.Move((Width() - labLoading.Width()) / 2, Height() / 2);
    // The window's final place is known only after this call, so the bridge and the drop-downs are
    // positioned after it; PlaceDropDownMenus reads this window's Left and Top.
    shell::ArrangeCanvas();
    imLink.SetTop(labMainMenu(1).Top() + labMainMenu(1).Height());
    shell::PlaceDropDownMenus();
    platform::KeepTopMostFormsClear();
    ZOrder(0);
    shell::ClearPopUps(session::kCloseAll);
    shell::SetStatusText(session::kTxtReady);
    evaluation::SetSpectrogramFileLabel("");
    // Continues the chain: the panels appear 2000 ms later.
    timShowModules.SetInterval(2000);
    timShowModules.SetEnabled(true);
    Shell.StartingUp = false;
}

// A one-shot: it sets modulesRevealed_ before showing the panels, so any later
// PlaceModulesFromLayout applies the layout's visibility. Panels 0..3 tick their View entries, and
// panel 4 ticks its own quick-scan entry.
void FrmMain::timShowModules_Tick() {
    timShowModules.SetEnabled(false);
    labLoading.SetVisible(false);
    modulesRevealed_ = true;
    for (int m = 0; m <= 3; ++m) {
        picModule(m).SetVisible(shell::ModuleVisible(m));
        shell::SetViewMenuTick(m, shell::ModuleVisible(m));
    }
    picModule(4).SetVisible(shell::ModuleVisible(4));
    shell::SetQuickScanPanelTick(shell::ModuleVisible(4));
    timPrintFirst.SetEnabled(true);
}

void FrmMain::timPrintFirst_Tick() {
    timPrintFirst.SetEnabled(false);
    // A user who went for the menus as the desk appeared keeps the one open.
    const shell::DropDownKept kept;
    shell::RedrawAllModules();
    panels::DrawFrequencyScale(0);
    // The loading animation, restarted by timStartUp_Tick, ends here after the first full paint.
    timLoadingProgress.SetEnabled(false);
}

void shell::PlaceDropDownMenus() {
    FrmMain& f = frmMain();
    // The menus hang from the bar's bottom edge, in screen twips: the window's Top plus the bar's
    // height, each left-aligned with its label at the window's Left plus the label's Left.
    const double y = f.Top() + f.picTopBarMain.Height();
    for (int label = 1; label <= 4; ++label)
        if (platform::Form* menu = shell::DropDownMenu(label, true)) {
            // In front of the main window whatever is clicked (a click on
            // its label raises the main window).
            menu->SetOwner(&f);
            menu->Move(f.Left() + f.labMainMenu(label).Left(), y);
        }
}
