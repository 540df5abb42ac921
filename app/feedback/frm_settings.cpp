/*
 * Builds and runs the settings window: the constructor creates the page-label column, nine stacked
 * page pictures and the general page's toggles, setting labels and language labels, then
 * BuildDisplay and BuildSound add the rest. Form_Load must run after construction: it scales every
 * control to the screen, paints each page's ground, shows page 1 and copies the sliders' track
 * ends into the panels' tracks. Pointer moves carry the hover state: a move over a page label
 * brings that page to the front, and a move over a page's own ground returns toggles, setting
 * labels and the close button to rest. The checked state of a toggle is the visibility of its
 * check image, which WindowToggles exposes to the feedback toggle logic.
 */
#include "app/feedback/frm_settings.h"

#include <QShowEvent>

#include <cmath>

#include "app/analysis/state.h"
#include "app/feedback/feedback.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/panels/panel_state.h"
#include "app/session/desk.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/state.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "platform/forms/pointer_leave.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

// Every measure below is in design twips at 15 per pixel; ScaleFormToScreen rescales them when the
// screen differs.
constexpr int kDesignTwipsPerPixel = 15;
constexpr double kFormWidth = 9600, kFormHeight = 3810;
constexpr double kPageLeft = 3240, kPageTop = 600, kPageWidth = 6255, kPageHeight = 3120;
constexpr double kColumnTop = 240, kColumnWidth = 2970, kColumnHeight = 3570;
constexpr double kPageLabelLeft = 120, kPageLabelStep = 480;
constexpr double kCheckOffset = 240;
constexpr std::uint32_t kPageLabelRest = 0x707070;
constexpr std::uint32_t kToggleRest = 0x16376B;
constexpr std::uint32_t kSettingRest = 0x16376B;
constexpr std::uint32_t kTitleColour = 0x9E2828;
constexpr std::uint32_t kHover = 0xFFFFFF;
// Page 8 holds the language labels, and the 17 labelled languages bound what MarkLanguage can
// mark.
constexpr int kLanguagePage = 8, kLabelledLanguages = 17;
constexpr int kCheckPx = 14;

struct LanguageLabel {
    const char* caption;
    double left, top;
};
// Entry n is language index n, the value ChooseLanguage stores in Session.LanguageIndex, placed in
// design twips on page 8.
constexpr LanguageLabel kLanguages[kLabelledLanguages] = {
    {"english", 720, 2040},   {"dutch", 720, 1560},      {"german", 1920, 600},  {"french", 720, 2520},
    {"italian", 3240, 600},   {"portugese", 3240, 2040}, {"spanish", 4440, 600}, {"chinese", 720, 1080},
    {"japanese", 3240, 1080}, {"indonesian", 1920, 2520}, {"russian", 3240, 2520}, {"arabic", 720, 600},
    {"hebrew", 1920, 1560},   {"hindi", 1920, 2040},     {"greek", 1920, 1080},  {"norwegian", 3240, 1560},
    {"swedish", 4440, 1080},
};

// Where each labSetting stands: its page and place.
struct SettingLabel {
    int page;
    double left, top;
};
// Entry n places labSetting(n); entry 15, at the top of page 8, is the language page's title.
constexpr SettingLabel kSettingLabels[16] = {
    {1, 480, 2160}, {1, 480, 2520}, {1, 3960, 480},  {3, 600, 660},   {3, 600, 1620}, {5, 2160, 420},
    {5, 2160, 1860}, {6, 600, 480}, {6, 600, 2760},  {6, 4320, 480},  {4, 600, 660},  {4, 600, 1620},
    {9, 240, 480},  {9, 3120, 480}, {9, 5100, 480},  {8, 240, 120},
};

QFont Arial(double points, bool bold = true) { return platform::MakeFont(QStringLiteral("Arial"), points, bold); }

// Auto-size lets a label's width follow its caption, which FitCaptions relies on when it measures
// against the control to the right.
void StyleLabel(platform::Label& l, double points, std::uint32_t colour) {
    l.SetFont(Arial(points));
    l.SetBackStyle(0);
    l.SetForeColor(colour);
    l.SetAutoSize(true);
}

}  // namespace

FrmSettings::FrmSettings()
    : labM(this, 1, 7),
      picSettings(this, 1, 9),
      labToggle(this, 0, feedback::kToggleCount),
      imToggle(this, 0, feedback::kToggleCount),
      labSetting(this, 0, 16),
      labTab(this, 1, 8),
      labLang(this, 0, kLabelledLanguages) {
    SetShowInTaskbar(false);
    SetBackColor(0xFFFFFF);
    Move(0, 0, kFormWidth, kFormHeight);
    // Closing the window takes the close button's path: page 1 returns to the front and the window
    // hides.
    SetCloseRule([this] { picClose_MouseUp(); });

    StyleLabel(labTitle, 18, kTitleColour);
    labTitle.Move(kPageLeft, 60);
    picBG.Move(0, kColumnTop, kColumnWidth, kColumnHeight);
    picBG.SetAutoRedraw(true);
    // A move over the column's ground, outside every label, turns all page labels back to rest.
    picBG.MouseMove = [this](int, int, double, double) { ResetPageLabelColours(); };
    labM.Wire([this](int n, platform::Label& l) {
        l.setParent(&picBG);
        StyleLabel(l, 12, kPageLabelRest);
        // Label n stands at 240 + 480 × (n − 1): label 1 at 240, label 7 at 3120.
        l.Move(kPageLabelLeft, kColumnTop + kPageLabelStep * (n - 1));
        l.show();
        l.MouseMove = [this, n](int, int, double, double) {
            labM(n).SetForeColor(0x000000);
            // Read before ShowPage changes FrontPage, so the reward page is prepared only on the
            // move that brings it forward.
            const bool entering = FrontPage != n;
            ShowPage(n);
            // The reward page is prepared when it comes to the front, not at
            // every move over its label.
            if (n == 6 && entering) PrepareRewardPage();
        };
        // A page name is black only while the pointer is on it, so two never
        // are; the page in front shows by itself.
        platform::OnPointerLeave(l.widget(), [&l] { l.SetForeColor(kPageLabelRest); });
    });
    Line1.SetBorderColor(0x808080);
    Line1.SetBorderWidth(2);
    // A grey divider runs just right of the column, at 3090 design twips, down to the window's
    // bottom.
    Line1.SetPoints(kColumnWidth + 120, kColumnTop, kColumnWidth + 120, kFormHeight);
    picClose.Move(kFormWidth - 180 - 60, 0, 180, 270);
    picClose.MouseMove = [this](int, int, double, double) {
        // Tile 2 of the sprite is the hover face and tile 1 the rest face; tile 1 also shows while
        // the button is held.
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::SmallClose), 2);
    };
    picClose.MouseDown = [this](int, int, double, double) {
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::SmallClose), 1);
    };
    picClose.MouseUp = [this](int, int, double, double) { picClose_MouseUp(); };
    // Every page gets the same rectangle, and Form_Load stacks them again on page 1's place once
    // the scaling has run.
    picSettings.Wire([this](int n, platform::PictureBox& page) {
        page.Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
        page.SetAutoRedraw(true);
        page.MouseMove = [this, n](int, int, double, double) { picSettings_MouseMove(n); };
        page.MouseUp = [this, n](int, int shift, double, double) { picSettings_MouseUp(n, shift); };
    });
    // The timer starts off; its 2500 ms tick is handled by the feedback code.
    timSoundsOff.SetEnabled(false);
    timSoundsOff.SetInterval(2500);
    timSoundsOff.Tick = feedback::timSoundsOff_Timer;

    BuildGeneral();
    BuildDisplay();
    BuildSound();
}

void FrmSettings::BuildGeneral() {
    // imCk and imCkOver are hidden source pictures: each toggle's check copies one of them as its
    // rest or hover face.
    imCk.SetPicture(look::CheckMark(kCheckPx, false));
    imCkOver.SetPicture(look::CheckMark(kCheckPx, true));
    for (platform::Image* im : {&imCk, &imCkOver}) {
        im->setParent(&picSettings(1));
        im->SetVisible(false);
    }
    labToggle.Wire([this](int n, platform::Label& l) {
        // Each toggle row gives the page, caption and place of label n and whether its label
        // shows.
        const feedback::ToggleRow& row = feedback::Toggles()[static_cast<std::size_t>(n)];
        l.setParent(&picSettings(row.page));
        StyleLabel(l, 9.75, kToggleRest);
        l.SetCaption(QString::fromUtf8(row.caption));
        l.Move(row.left, row.top);
        l.SetVisible(row.labelShown);
        l.MouseMove = [this, n](int, int, double, double) {
            labToggle(n).SetForeColor(kHover);
            imToggle(n).SetPicture(imCkOver.Picture());
        };
        l.Click = [this, n] { ClickToggle(n); };
    });
    // A check image's visibility is the toggle's checked state, which WindowToggles reads and
    // ShowStoredSettings sets later.
    imToggle.Wire([this](int n, platform::Image& im) {
        const feedback::ToggleRow& row = feedback::Toggles()[static_cast<std::size_t>(n)];
        im.setParent(&picSettings(row.page));
        im.SetPicture(imCk.Picture());
        // The check stands 240 design twips left of its label and one pixel lower.
        im.Move(row.left - kCheckOffset, row.top + platform::PixelsToTwipsX(1));
        // The date pair starts with neither checked.
        im.SetVisible(false);
    });
    labSetting.Wire([this](int n, platform::Label& l) {
        const SettingLabel& s = kSettingLabels[n];
        l.setParent(&picSettings(s.page));
        StyleLabel(l, 9.75, kSettingRest);
        l.Move(s.left, s.top);
        l.show();
        l.MouseMove = [this, n](int, int, double, double) { labSetting(n).SetForeColor(kHover); };
        // Only labels 0 and 1 act: label 0 restores the desk's default layout, label 1 brings the
        // language page forward.
        l.Click = [this, n] {
            if (n == 0) session::Desk().SetDefaultLayout();
            if (n == 1) ShowPage(kLanguagePage);
        };
    });
    // The language title keeps white, and ResetSettingLabelColours restores it so.
    labSetting(15).SetForeColor(0xFFFFFF);
    labTab.Wire([this](int n, platform::Label& l) {
        // Tab title n goes on page n, but title 8 goes on page 9, so the language page has none
        // beyond labSetting(15).
        l.setParent(&picSettings(n == 8 ? 9 : n));
        StyleLabel(l, 12, kTitleColour);
        l.Move(240, 60);
        l.show();
    });
    labLang.Wire([this](int n, platform::Label& l) {
        l.setParent(&picSettings(kLanguagePage));
        StyleLabel(l, 9.75, 0xFFFFFF);
        l.SetCaption(QString::fromLatin1(kLanguages[n].caption));
        l.Move(kLanguages[n].left, kLanguages[n].top);
        l.show();
        // The choice is made on the press; a double-click has already chosen on its first press
        // and then hides the window.
        l.MouseDown = [this, n](int, int, double, double) { ChooseLanguage(n); };
        l.DblClick = [this] { Hide(); };
    });
    imOK.setParent(&picSettings(kLanguagePage));
    imOK.SetPicture(look::CheckMark(kCheckPx, true));
    picCloseLang.setParent(&picSettings(kLanguagePage));
    // The page's own close button stands 240 design twips in from the page's right edge, as
    // picClose does on the window.
    picCloseLang.Move(kPageWidth - 180 - 60, 60, 180, 270);
    picCloseLang.MouseMove = [this](int, int, double, double) {
        platform::PaintSpriteTile(picCloseLang, look::Art(look::ArtKind::SmallClose), 2);
    };
    picCloseLang.Click = [this] {
        platform::PaintSpriteTile(picCloseLang, look::Art(look::ArtKind::SmallClose), 1);
        ShowPage(1);
    };
}

void FrmSettings::picClose_MouseUp() {
    // Page 1 is brought forward first, so the window reopens on it.
    ShowPage(1);
    Hide();
}

void FrmSettings::Form_Load() {
    // Scaling comes first, so the page grounds below are made at the scaled pixel size.
    ScaleFormToScreen(kDesignTwipsPerPixel);
    session::LoadMainWindow();
    // All nine pages share page 1's size.
    const int w = picSettings(1).widthPx(), h = picSettings(1).heightPx();
    // The column's ground is flipped left to right before it is shown.
    picBG.SetPicture(look::SettingsColumnGround(picBG.widthPx(), picBG.heightPx()).mirrored(true, false));
    for (int n = 1; n <= 9; ++n) {
        picSettings(n).SetPicture(look::SettingsPageGround(w, h, n));
        picSettings(n).Move(picSettings(1).Left(), picSettings(1).Top());
    }
    ShowPage(1);
    MarkLanguage(Session.LanguageIndex);
    PaintRestFaces();
    platform::PaintSpriteTile(picStyle, picSkinSrc, 1);
    platform::PaintSpriteTile(picSetStyle, look::Art(look::ArtKind::ApplyButton), 1);
    // A negative scale height makes y grow upward: y runs from 106 at the top down to −2, and x is
    // centred on 0. A box twice as wide as high gets a scale width of 216 and a scale left of
    // −108.
    picST.SetScaleHeight(-108);
    picST.SetScaleWidth(108.0 * picST.Width() / picST.Height());
    picST.SetScaleLeft(-picST.ScaleWidth() / 2);
    picST.SetScaleTop(106);
    picST.SetAutoRedraw(false);
    // The device list is filled once per run and kept in Feedback across openings of the window.
    if (!Feedback.MidiDevicesFilled) {
        feedback::FillMidiDeviceList(Feedback.MidiDevices);
        Feedback.MidiDevicesFilled = true;
    }
    LoadInstrumentNames();
    // A row is 1.333 times the height of "bg", rounded half to even: a text height of 15 gives
    // 19.995, so 20.
    RowHeight = platform::RoundHalfEven(picMidiList.TextHeight(QStringLiteral("bg")) * 1.333);
    SoundBusy = false;
    // Each slider's track ends and knob width are copied into the panel track of the same kind,
    // indexed by SliderKind in the same order as sliders.
    for (int k = 0; k < SliderCount; ++k) {
        Slider& s = *sliders[static_cast<std::size_t>(k)];
        panels::SliderTrack& t = TrackOf(static_cast<SliderKind>(k));
        t.x1 = s.track.X1();
        t.x2 = s.track.X2();
        t.knobWidth = s.up.Width();
    }
}

// The factor is the screen's twips per pixel over the design's: 12 over 15 gives 0.8, keeping
// every control and face at its design size in pixels.
void FrmSettings::ScaleFormToScreen(int design) {
    const double sx = static_cast<double>(platform::TwipsPerPixelX()) / design;
    const double sy = static_cast<double>(platform::TwipsPerPixelY()) / design;
    // At the design's own resolution there is nothing to change.
    if (sx == 1.0 && sy == 1.0) return;
    Move(Left(), Top(), Width() * sx, Height() * sy);
    for (QWidget* w : findChildren<QWidget*>()) {
        // Lines carry endpoints, not a rectangle, so they are rescaled point by point.
        if (auto* line = dynamic_cast<platform::Line*>(w)) {
            line->SetPoints(line->X1() * sx, line->Y1() * sy, line->X2() * sx, line->Y2() * sy);
            continue;
        }
        auto* c = dynamic_cast<platform::ControlBase*>(w);
        if (!c) continue;
        c->Move(c->Left() * sx, c->Top() * sy, c->Width() * sx, c->Height() * sy);
        if (auto* t = dynamic_cast<platform::TextStyle*>(w)) t->SetFontSize(t->FontSize() * sx);
        if (auto* p = dynamic_cast<platform::PictureBox*>(w)) p->SetFontSize(p->FontSize() * sx);
    }
}

void FrmSettings::Form_MouseMove(int, int, double, double) {
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::SmallClose), 1);
}

void FrmSettings::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    // The reward page shows the scheme and threshold in effect whenever the
    // window opens on it.
    if (FrontPage == 6 && !event->spontaneous()) PrepareRewardPage();
}

void FrmSettings::ShowPage(int n) {
    // An index outside 1..9 is ignored and FrontPage keeps its value.
    if (n < 1 || n > 9) return;
    FrontPage = n;
    picSettings(n).ZOrder(0);
    for (int k = 1; k <= 9; ++k) picSettings(k).SetVisible(k == n);
}

void FrmSettings::ResetPageLabelColours() {
    labM.ForEach([](int, platform::Label& l) { l.SetForeColor(kPageLabelRest); });
}

void FrmSettings::ResetToggleColours() {
    labToggle.ForEach([](int, platform::Label& l) { l.SetForeColor(kToggleRest); });
    imToggle.ForEach([this](int, platform::Image& im) { im.SetPicture(imCk.Picture()); });
}

void FrmSettings::ResetSettingLabelColours() {
    // Every setting label returns from its hover colour, not only the two
    // that act on a click; the scheme caption and the language title keep
    // their own.
    labSetting.ForEach([](int n, platform::Label& l) {
        if (n != 15) l.SetForeColor(kSettingRest);
    });
    labSetting(15).SetForeColor(0xFFFFFF);
}

// Pages 6 and 9 repaint their sprite buttons at rest; every page also clears the hover colours of
// toggles, setting labels and the close button.
void FrmSettings::picSettings_MouseMove(int n) {
    if (n == 6) {
        platform::PaintSpriteTile(picSoundSelect, picSoundSelSrc, 1);
        platform::PaintSpriteTile(picBFOnOff, picBFOnOffSrc, Feedback.RewardSoundOn ? 3 : 1);
    }
    if (n == 9) {
        DrawMidiDeviceList(-1);
        platform::PaintSpriteTile(picReturn, picReturnSrc, 1);
    }
    ResetToggleColours();
    ResetSettingLabelColours();
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::SmallClose), 1);
}

void FrmSettings::picSettings_MouseUp(int n, int shift) {
    // Only a release on the language page with a shift value of 1 opens the language editor.
    if (n != kLanguagePage || shift != 1) return;
    feedback::ShowLanguageEditor();
}

namespace {

// Lets the feedback toggle logic read and set checks and label visibility through the form's
// controls without knowing the form; it holds only a reference, so one is built per call.
class WindowToggles : public feedback::ToggleHost {
public:
    explicit WindowToggles(FrmSettings& f) : f_(f) {}
    bool Checked(int n) const override { return f_.imToggle(n).Visible(); }
    void SetChecked(int n, bool on) override { f_.imToggle(n).SetVisible(on); }
    void SetLabelShown(int n, bool on) override { f_.labToggle(n).SetVisible(on); }

private:
    FrmSettings& f_;
};

}  // namespace

void FrmSettings::ClickToggle(int n) {
    WindowToggles host(*this);
    feedback::ClickToggle(n, host);
}

void FrmSettings::MarkLanguage(int language) {
    // Languages past the 17 labelled ones get no check mark.
    if (language < 0 || language >= kLabelledLanguages) {
        imOK.SetVisible(false);
        return;
    }
    const platform::Label& l = labLang(language);
    // The check stands its own width left of the label and two pixels higher.
    imOK.Move(l.Left() - imOK.Width(), l.Top() - platform::PixelsToTwipsY(2));
    imOK.SetVisible(true);
}

void FrmSettings::ChooseLanguage(int n) {
    MarkLanguage(n);
    Session.LanguageIndex = static_cast<std::int16_t>(n);
    // The index is stored before the language is applied, so the apply reads the new choice.
    session::RunApplyLanguage();
    // Language 0 is not passed on to the language editor.
    if (n != 0) feedback::SelectLanguageInEditor(n);
    session::PlaceDropDowns();
}

void FrmSettings::ShowStoredSettings() {
    WindowToggles host(*this);
    feedback::ShowToggleStates(host);
    // The history-style tile is the stored style itself, while skins count from 0, so the skin
    // tile is one higher.
    platform::PaintSpriteTile(picHisStyle, picHisStyleSrc, Analysis.HistoryStyle);
    // The selectors start from the values in effect.
    HistoryStyleSelector.Start(Analysis.HistoryStyle);
    SkinSelector.Start(Look.SkinIndex);
    platform::PaintSpriteTile(picStyle, picSkinSrc, Look.SkinIndex + 1);
}

void FrmSettings::PlaceStoredKnobs() {
    PlaceKnob(SpectrumSpacing, Analysis.SpectrumSpacingKnob);
    PlaceKnob(SpectrumDepth, Analysis.SpectrumDepthKnob);
    PlaceKnob(GcSpacing, Analysis.GcSpacingKnob);
    PlaceKnob(GcDepth, Analysis.GcDepthKnob);
    PlaceKnob(HistoryAveraging, Analysis.HistoryAveragingKnob);
}

void FrmSettings::PaintRestFaces() {
    platform::PaintSpriteTile(picSoundSelect, picSoundSelSrc, 1);
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::SmallClose), 1);
    platform::PaintSpriteTile(picCloseLang, look::Art(look::ArtKind::SmallClose), 1);
    // Tile 3 shows the reward sound as on and tile 1 as off.
    platform::PaintSpriteTile(picBFOnOff, picBFOnOffSrc, Feedback.RewardSoundOn ? 3 : 1);
    platform::PaintSpriteTile(picReturn, picReturnSrc, 1);
}
