/*
 * Builds the Evaluate drop-down (FrmToolsMenu) as six rows, each with a label, a box picture and a
 * hidden tick image. A click on a row hides the menu and hands its index to EvaluateMenuItem,
 * which toggles that view and its flag and then calls SyncEvaluateTicks. SyncEvaluateTicks sets
 * each tick image from EvaluateTickShown. OpenSuite and CloseSuite show and hide the empirical
 * suite's overlay, and OpenSuite first moves the canvas to a centred 1024 by 768 pixel rectangle.
 */
#include <QPainter>

#include <algorithm>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_overlay.h"
#include "app/feedback/feedback.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/reports/frm_report.h"
#include "app/shell/frm_main.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/pointer_leave.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

// The order of these captions is the item numbering that EvaluateTickShown and EvaluateMenuItem
// use.
const char* const kItemCaptions[6] = {"session report", "spectrogram", "quick scan",
                                      "progress report", "long scan", "empirical suite"};
// These are in twips: item i's label starts at 150 + 480 * i, so item 5 sits at 2550.
constexpr double kItemTop = 150, kItemStep = 480;
constexpr double kItemPoints = 12;
// The widest of items 0 to 4 plus this is the drop-down's width, its
// ticks' column included; the drop-down is never narrower than the minimum.
constexpr int kWidthMarginPx = 40, kMinWidthPx = 140;
// What the widest item keeps free before the edge: the margin above less
// the items' left.
constexpr int kRightGapPx = 8;

// Draws a 16 by 16 white picture with a grey square outline one pixel in from the edge.
QImage BoxImage() {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0xB0, 0xB0, 0xB8));
    p.drawRect(1, 1, 13, 13);
    return img;
}

void OpenSuite() {
    evaluation::NotePanelOrderForSuite();
    shell::PanelHost& host = shell::Panels();
    // The canvas layout is stored first, so it can be restored after the suite.
    shell::StoreModuleLayout(shell::kCanvasIndex);
    const shell::TwipsRectF before = host.Canvas();
    const double w = platform::PixelsToTwipsX(1024), h = platform::PixelsToTwipsY(768);
    const double left = (platform::ScreenWidthTwips() - w) / 2;
    // Only the top is clamped to 0. On a screen 1280 by 720 pixels, the left edge becomes 128
    // pixels and the top, (720 - 768) / 2 being negative, becomes 0.
    const double top = std::max(0.0, (platform::ScreenHeightTwips() - h) / 2);
    // While this flag is set, FrmCanvas::Form_Resize ignores the resize that the arrangement and
    // DoEvents cause.
    Shell.SuiteStarting = true;
    host.ArrangeCanvasAt({left, top, w, h});
    const shell::TwipsRectF after = host.Canvas();
    if (before.Width > 0 && Shell.AutoScaleModules)
        host.ScaleModules(after.Width / before.Width, before.Height > 0 ? after.Height / before.Height : 1.0);
    platform::DoEvents();
    Shell.SuiteStarting = false;
    Layout.ModuleState[shell::kCanvasIndex] = shell::StateMaximised;
    if (Feedback.RewardScheme <= 7) {
        Feedback.RewardSoundOn = true;
        feedback::ToggleRewardSound();
    }
    const shell::TwipsRectF main = host.MainWindow();
    // The overlay covers the main window minus its menu bar.
    evaluation::ShowSuiteOverlay(main.Width, main.Height - host.MenuBarHeight());
    platform::DoEvents();
    Evaluation.EmpiricalSuiteShown = true;
}

void CloseSuite() {
    evaluation::HideSuiteOverlay();
    Evaluation.EmpiricalSuiteShown = false;
    Evaluation.SuiteInputShown = false;
    shell::CloseHelp();
}

}  // namespace

// The quick-scan panel's tick is the shell's own flag, so setting it must also refresh the images.
void shell::SetQuickScanPanelTick(bool shown) {
    EvaluateMenuEntry.QuickScanPanelTick = shown;
    SyncEvaluateTicks();
}

bool shell::EvaluateTickShown(int item) {
    switch (item) {
    case 0: return Reports.SessionReportShown;
    case 1: return Evaluation.SpectrogramShown;
    case 2: return EvaluateMenuEntry.QuickScanPanelTick;
    case 3: return Reports.ProgressReportShown;
    case 4: return Reports.LongScanShown;
    // The suite's tick stays lit when KeepSuiteTick saved it before a canvas button cleared
    // EmpiricalSuiteShown.
    case 5: return Evaluation.EmpiricalSuiteShown || EvaluateMenuEntry.SuiteTickLeftShown;
    default: return false;
    }
}

void shell::SyncEvaluateTicks() {
    if (frmToolsMenuSlot().Loaded()) frmToolsMenu().SyncTicks();
}

void shell::KeepSuiteTick() { EvaluateMenuEntry.SuiteTickLeftShown = EvaluateTickShown(5); }

void shell::EvaluateMenuItem(int i, int shiftAtLastMove) {
    switch (i) {
    case 0:
        // With any modifier bit held at the last hover, item 0 opens the calibration window and
        // leaves the report's state alone.
        if (shiftAtLastMove != 0) {
            feedback::ShowCalibrationWindow();
        } else if (Reports.SessionReportShown) {
            frmReport().Hide();
            Reports.SessionReportShown = false;
        } else {
            frmReport().OpenOver(frmMain());
            Reports.SessionReportShown = true;
        }
        break;
    case 1:
        if (Evaluation.SpectrogramShown) {
            evaluation::HideSpectrogramWindow();
            Evaluation.SpectrogramShown = false;
        } else {
            evaluation::ShowSpectrogramWindow();
            Evaluation.SpectrogramShown = true;
        }
        break;
    case 2: {
        shell::PanelHost& host = shell::Panels();
        if (EvaluateMenuEntry.QuickScanPanelTick) {
            // Panel 4 is the quick-scan panel. It is brought to the front when shown so other
            // panels do not cover it.
            host.SetPanelVisible(4, false);
            EvaluateMenuEntry.QuickScanPanelTick = false;
        } else {
            host.SetPanelVisible(4, true);
            host.BringPanelToFront(4);
            EvaluateMenuEntry.QuickScanPanelTick = true;
        }
        break;
    }
    case 3:
        if (Reports.ProgressReportShown) {
            reports::HideProgressReportWindow();
            Reports.ProgressReportShown = false;
        } else {
            reports::ShowProgressReportWindow();
            Reports.ProgressReportShown = true;
        }
        break;
    case 4:
        if (Reports.LongScanShown) {
            reports::HideLongScanWindow();
            Reports.LongScanShown = false;
        } else {
            reports::ShowLongScanWindow();
            Reports.LongScanShown = true;
        }
        break;
    case 5:
        if (Evaluation.EmpiricalSuiteShown)
            CloseSuite();
        else
            OpenSuite();
        // The saved tick is dropped, so from now on the tick follows EmpiricalSuiteShown alone.
        EvaluateMenuEntry.SuiteTickLeftShown = false;
        break;
    default: break;
    }
    shell::SyncEvaluateTicks();
}

FrmToolsMenu::FrmToolsMenu() : labM(this, 0, 6), picBox(this, 0, 6), imOK(this, 0, 6) {
    SetShowInTaskbar(false);
    SetCloseRule([] { shell::ClearPopUps(session::kCloseAll); });
    SetBackColor(0xFFFFFF);
    // Height: 150 * 2 + 480 * 6 - 120 = 3060 twips.
    Move(0, 0, 3000, kItemTop * 2 + kItemStep * 6 - 120);
    const QImage box = BoxImage(), tick = shell::MenuTickImage();
    picBox.Wire([box](int i, platform::PictureBox& b) {
        b.Move(150, kItemTop + kItemStep * i + 45, platform::PixelsToTwipsX(16), platform::PixelsToTwipsY(16));
        b.SetPicture(box);
    });
    imOK.Wire([tick](int i, platform::Image& im) {
        im.SetPicture(tick);
        // Each tick sits exactly on its box, 45 twips below its label's top. ZOrder(0) puts it
        // above the box.
        im.Move(150, kItemTop + kItemStep * i + 45);
        im.SetVisible(false);
        im.ZOrder(0);
    });
    labM.Wire([this](int i, platform::Label& l) {
        l.SetFont(platform::MakeFont("Arial", kItemPoints, true));
        l.SetBackStyle(0);
        l.SetForeColor(kItemIdle);
        l.SetAutoSize(true);
        l.SetCaption(QString::fromLatin1(kItemCaptions[i]));
        l.Move(480, kItemTop + kItemStep * i);
        l.MouseMove = [this, i](int, int shift, double, double) { labM_MouseMove(i, shift); };
        l.Click = [this, i] { labM_Click(i); };
        // Leaving a label puts its colour back, so only the hovered row stays dark.
        platform::OnPointerLeave(l.widget(), [&l] { l.SetForeColor(kItemIdle); });
    });
}

void FrmToolsMenu::FitToCaptions() {
    double widest = 0;
    // Items 0 to 4 set the width at 12 points. Item 5 is then fitted into whatever width is left.
    for (int i = 0; i <= 4; ++i) {
        labM(i).SetFontSize(kItemPoints);
        widest = std::max(widest, labM(i).Width());
    }
    SetWidth(std::max(widest + platform::PixelsToTwipsX(kWidthMarginPx), platform::PixelsToTwipsX(kMinWidthPx)));
    // Example: a widest caption of 120 pixels gives a width of 160 pixels, and item 5 is shrunk to
    // fit the room from its left edge to 8 pixels before the right edge.
    platform::FitLabel(labM(5), kItemPoints, Width() - labM(5).Left() - platform::PixelsToTwipsX(kRightGapPx));
}

void FrmToolsMenu::Form_Load() {
    SetAlpha(205);
    SyncTicks();
}

void FrmToolsMenu::SyncTicks() {
    imOK.ForEach([](int i, platform::Image& im) { im.SetVisible(shell::EvaluateTickShown(i)); });
}

void FrmToolsMenu::showEvent(QShowEvent* event) {
    // Ticks are synced on every show, since views can open or close while the menu is hidden.
    SyncTicks();
    platform::Form::showEvent(event);
}

void FrmToolsMenu::Form_MouseMove(int, int, double, double) { ResetMenuColours(); }

void FrmToolsMenu::ResetMenuColours() {
    labM.ForEach([](int, platform::Label& l) { l.SetForeColor(kItemIdle); });
}

void FrmToolsMenu::labM_MouseMove(int i, int shift) {
    labM(i).SetForeColor(0x000000);
    // Only the low three bits of the shift state are kept.
    ShiftAtLastMove = shift & 7;
}

void FrmToolsMenu::labM_Click(int i) {
    // The menu is hidden before the action, so it does not stay over a window the action opens.
    Hide();
    shell::EvaluateMenuItem(i, ShiftAtLastMove);
}
