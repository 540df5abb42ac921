/*
 * Writes the current language's caption texts into the fixed captions of the main window, the
 * drop-down menus and the settings, spectrogram, report, progress-report and long-scan windows,
 * and into the quick-scan info table. ApplyLanguage runs each window's step in turn. It then takes
 * the character set of Session.LanguageIndex for the language editor and the main-menu font. Last,
 * it lays out the quick-scan panel again and redraws the reward scheme, the status line and the
 * input-trace captions, so that none of them keeps the earlier texts. Three function-local statics
 * hold the pending-caption map, the chosen character set and the main-menu font, and
 * ResetAppliedLanguage returns all three to their empty state.
 */
#include "app/commands/apply_language.h"

#include <algorithm>

#include "app/analysis/state.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/feedback.h"
#include "app/look/art.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"
#include "app/look/title_bar.h"
#include "app/panels/panel_state.h"
#include "app/session/text_numbers.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/feedback/state.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/frm_report.h"
#include "app/commands/file_menu.h"
#include "app/session/caption_text.h"
#include "app/session/language_pack.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/shell.h"
#include "app/panels/panels.h"
#include "platform/forms/sprite.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace commands {

using namespace session;
namespace {

// Built on first use and kept for the program's life; PendingCaptions hands out a read-only view
// of it and ResetAppliedLanguage clears it.
std::map<std::string, QString>& Pending() {
    static std::map<std::string, QString> captions;
    return captions;
}

// Written only by SetMainMenuFont and ResetAppliedLanguage; it stays 0 until a language has been
// applied.
int& Charset() {
    static int charset = 0;
    return charset;
}

QFont& MainMenuFontStore() {
    static QFont font;
    return font;
}

// The greatest caption width of items first..last plus a margin, never under
// the drop-down's minimum; twips.
double DropDownWidth(platform::ControlArray<platform::Label>& items, int first, int last, int marginPx) {
    double widest = 0;
    for (int i = first; i <= last; ++i) widest = std::max(widest, items(i).Width());
    // Example: items 1200 and 1800 twips wide give 1800 plus the margin in twips, unless 140
    // pixels in twips is wider, in which case that minimum wins.
    return std::max(widest + platform::PixelsToTwipsX(marginPx), platform::PixelsToTwipsX(140));
}

void ApplyMainMenuTexts() {
    FrmMain& f = frmMain();
    // Labels 1..6 take caption numbers 2..7.
    for (int i = 1; i <= 6; ++i) f.labMainMenu(i).SetCaption(CaptionText(1 + i));
    // The labels size themselves to their captions; they stand in a row
    // after the sampling buttons.
    std::int32_t x =
        static_cast<std::int32_t>(f.picStopSmp.Left() + f.picStartSmp.Width() + platform::PixelsToTwipsX(14));
    // Each label is placed at x, then x steps past that label's new width plus a 22-pixel gap, so
    // a longer translation pushes every label to its right along.
    for (int i = 1; i <= 6; ++i) {
        f.labMainMenu(i).SetLeft(x);
        x += static_cast<std::int32_t>(f.labMainMenu(i).Width() + platform::PixelsToTwipsX(22));
    }
}

void ApplyQuickScanInfoTexts() {
    // Fills rows 1..7 and columns 1..6 with the caption number that QuickScanInfoTextNumber gives
    // for each cell; row 0 and column 0 are left as they are.
    for (int r = 1; r <= 7; ++r)
        for (int j = 1; j <= 6; ++j)
            Evaluation.QuickScanInfoText[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] =
                CaptionText(QuickScanInfoTextNumber(r, j)).toStdString();
}

void ApplySettingsWindowTexts() {
    FrmSettings& f = frmSettings();
    // Caption numbers: items 31..37, title 38, tabs 40..47, setting labels 56..71.
    for (int i = 1; i <= 7; ++i) f.labM(i).SetCaption(CaptionText(30 + i));
    f.labTitle.SetCaption(CaptionText(38));
    for (int i = 1; i <= 8; ++i) f.labTab(i).SetCaption(CaptionText(39 + i));
    for (int i = 0; i <= 7; ++i) f.labToggle(i).SetCaption(CaptionText(feedback::kFirstTranslatedToggleText + i));
    for (int i = 0; i <= 15; ++i) f.labSetting(i).SetCaption(CaptionText(56 + i));
    // With HistoryAveragingSeconds at 10 this reads caption 62 followed by ": 10 sec.". The same
    // text goes to the slider's value label and to the panel's track caption, so the two agree.
    const QString averaging =
        CaptionText(62) + QStringLiteral(": ") + QString::number(Analysis.HistoryAveragingSeconds) + QStringLiteral(" sec.");
    f.sliders[FrmSettings::HistoryAveraging]->value.SetCaption(averaging);
    Panel.HistoryAveragingTrack.caption = averaging.toStdString();
    // The separator shows the sound mode: "<>" when left and right sound separately, "==" when
    // they are shared.
    f.labLR.SetCaption(CaptionText(session::kTxtLeft) +
                       (Feedback.SeparateLeftRightSound ? QStringLiteral("<>") : QStringLiteral("==")) +
                       CaptionText(session::kTxtRight));
    // Runs after every caption above is set, so it measures the final texts.
    f.FitCaptions();
}

void ApplyDropDownTexts() {
    FrmViewMenu& view = frmViewMenu();
    // View items take captions 151..157 and Tools items 166..171; each menu is fitted after its
    // own captions are set.
    for (int i = 0; i <= 6; ++i) view.labM(i).SetCaption(CaptionText(151 + i));
    view.FitItemCaptions();
    FrmToolsMenu& tools = frmToolsMenu();
    for (int i = 0; i <= 5; ++i) tools.labM(i).SetCaption(CaptionText(166 + i));
    tools.FitToCaptions();
}

void ApplyPanelTexts() {
    FrmMain& f = frmMain();
    // labLeftS, labRightS, labLeftG, labRightG, labLeftH, labRightH; the Hz
    // label that follows keeps its unit.
    const panels::HemisphereLabelSet hemispheres = panels::HemisphereLabels();
    // Labels at even positions get hemisphere A's text and odd ones get B's; at most six labels
    // are set, however many are returned.
    for (std::size_t i = 0; i < std::min<std::size_t>(6, hemispheres.labels.size()); ++i)
        if (platform::Label* l = hemispheres.labels[i])
            l->SetCaption(CaptionText(i % 2 == 0 ? session::kTxtHemisphereA : session::kTxtHemisphereB));
    const auto spectra = panels::ModuleDisplayBoxes(1);
    if (!hemispheres.labels.empty() && spectra.size() > 1 && spectra[1].box) {
        // labRightS stands at the right edge of picSB.
        QWidget* label = hemispheres.labels[1]->widget();
        // Anchored again only when the label sits directly on the box, after its new caption
        // changed its width.
        if (label->parentWidget() == spectra[1].box) label->move(spectra[1].box->width() - label->width(), label->y());
    }
    for (int i = 0; i <= 4; ++i) {
        // Bars 0..4 take titles 193..197; without a ready skin table, bar 0 is drawn like the
        // others.
        if (i == 0 && look::SkinTableReady()) {
            // The input panel's bar carries its own picture under the title.
            platform::PaintSpriteTile(f.picTopBar(0), look::Art(look::ArtKind::InputTitle, Look.SkinIndex), 1);
            look::PrintTitle(f.picTopBar(0), CaptionText(193));
        } else {
            look::DrawTitleBar(f.picTopBar(i), CaptionText(193 + i));
        }
    }
    // The same two captions also go to the evaluation side's own menu captions.
    f.labQSMenu(0).SetCaption(CaptionText(session::kTxtQuickScanMenu));
    f.labQSMenu(1).SetCaption(CaptionText(session::kTxtPrint));
    evaluation::SetQuickScanMenuCaption(0, CaptionText(session::kTxtQuickScanMenu).toStdString());
    evaluation::SetQuickScanMenuCaption(1, CaptionText(session::kTxtPrint).toStdString());
}

}  // namespace

void ApplySpectrogramTexts() {
    FrmSpectrogram& f = frmSpectrogram();
    // Title 198; the panel labels are fitted only after all their captions are set.
    f.SetTitle(CaptionText(198));
    f.labF.SetCaption(CaptionText(session::kTxtFile) + QStringLiteral(": "));
    f.labS(1).SetCaption(CaptionText(session::kTxtTracksPerPage));
    f.labS(5).SetCaption(CaptionText(session::kTxtBlackWhite));
    f.labS(3).SetCaption(CaptionText(session::kTxtPrint));
    f.labS(0).SetCaption(CaptionText(session::kTxtClose));
    f.labTr.SetCaption(CaptionText(session::kTxtThreshold));
    f.FitPanelCaptions();
    // With two tracks the label names both channels.
    f.UpdateChannelLabel();
    evaluation::ArmSpectrogramDrawing();
}

namespace {

void ApplyProgressReportTexts() {
    FrmProgressReport& f = frmProgressReport();
    f.PaintTitleBar();
    // The slots' labels turn to the new language's empty marks; the slots
    // go with them, so that the next pick compares with no hidden session.
    f.EmptySessionSlots();
    f.labPrint.SetCaption(CaptionText(session::kTxtPrint));
    // Layout runs last, once the print caption has its new width.
    f.LayoutProgressReport();
}

void ApplyLongScanTexts() {
    FrmLongScan& f = frmLongScan();
    // The skin index is clamped to 0..4, so a stored 7 reads row 4 of the skin table rather than a
    // row past its end.
    f.PaintTitleBar(Look.SkinTable[static_cast<std::size_t>(std::clamp<int>(Look.SkinIndex, 0, 4))].Color[look::kSkinTitleBar]);
    for (int i = 0; i <= 2; ++i)
        f.labLSMenu(i).SetCaption(CaptionText(i == 0 ? 477 : i == 1 ? 478 : session::kTxtPrint));
    f.PlaceMenuLabels();
    // The chart carries its title, folder and legend captions.
    f.RedrawChart();
}

}  // namespace

void ApplyFileMenuTexts() {
    FrmFileMenu& menu = frmFileMenu();
    // Items 1..5 take captions 16..20, and the menu is widened to its widest item plus 16 pixels.
    for (int i = 1; i <= 5; ++i) menu.labM(i).SetCaption(CaptionText(15 + i));
    menu.SetWidth(DropDownWidth(menu.labM, 1, 5, 16));
}

void ApplyReportWindowTexts() {
    FrmReport& report = frmReport();
    // Captions 220..233 go to the fourteen labels and 234 to the title; the copy and paste actions
    // get "> " and " > " around their texts.
    for (int i = 0; i <= 13; ++i) report.labSD(i).SetCaption(CaptionText(220 + i));
    report.labTitle.SetCaption(CaptionText(234));
    report.labCopyDoc.SetCaption(QStringLiteral("> ") + CaptionText(235));
    report.labPasteDoc.SetCaption(CaptionText(236) + QStringLiteral(" > "));
    report.labClrDoc.SetCaption(CaptionText(237));
    report.labLockDoc.SetCaption(CaptionText(238));
    report.SetFileLine(report.FileLinePath());
    report.FitActionCaptions();
}

const std::map<std::string, QString>& PendingCaptions() { return Pending(); }

int MainMenuCharset() { return Charset(); }

void ResetAppliedLanguage() {
    Pending().clear();
    Charset() = 0;
    MainMenuFontStore() = QFont();
}

void SetMainMenuFont(int charset) {
    // The character set is stored even though the font built below is the same for every value.
    commands::Charset() = charset;
    // Qt fonts carry no character set: the captions are already decoded with
    // the language's code page, so the font only keeps family, size and weight.
    commands::MainMenuFontStore() = platform::MakeFont(QStringLiteral("Arial"), 12, true);
    FrmMain& f = frmMain();
    // Each of the six main-menu labels gets the same stored font.
    for (int i = 1; i <= 6; ++i) f.labMainMenu(i).SetFont(commands::MainMenuFontStore());
}

void ApplyLanguage() {
    using namespace commands;
    // Every window's captions are set before the character set and the main-menu font are chosen.
    ApplyMainMenuTexts();
    ApplyQuickScanInfoTexts();
    ApplyFileMenuTexts();
    ApplySettingsWindowTexts();
    ApplyDropDownTexts();
    ApplyPanelTexts();
    ApplySpectrogramTexts();
    ApplyProgressReportTexts();
    ApplyReportWindowTexts();
    ApplyLongScanTexts();
    // The character set comes from the language now in Session.LanguageIndex, so that index must
    // be set before the call.
    const int charset = LanguageCharset(Session.LanguageIndex);
    feedback::SetLanguageEditorCharset(charset);
    SetMainMenuFont(charset);
    // The quick-scan panel is laid out again now that its captions have changed.
    evaluation::LayoutQuickScanPanel(true);
    // The plain texts above replaced the scheme's captions.
    feedback::ShowRewardScheme(Feedback.RewardScheme);
    // What is shown from the pack between its fixed captions follows too:
    // the status line and the captions inside the input traces.
    shell::ShowStatusTextInCurrentLanguage();
    panels::RedrawInputTraceCaptions();
}

}  // namespace commands
