// The display pages of the settings window: the five sliders (waterfall
// depth and spacing of the spectrum and coherence panels, history
// averaging) and the skin and history-style selectors.
#include <cmath>

#include "app/look/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/panels/panel_state.h"
#include "app/panels/panels.h"
#include "app/panels/spectrum_panel.h"
#include "app/analysis/state.h"
#include "app/feedback/frm_settings.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/session/desk.h"
#include "app/session/hooks.h"
#include "app/session/replay_control.h"
#include "platform/forms/toolkit.h"
#include "platform/forms/sprite.h"
#include "platform/numbers.h"

namespace {

using platform::TwipsToPixelsX;

// Sizes and places are in twips and are turned into pixels only where a picture is drawn. The
// frame's white ground and the track line are all a slider shows besides its knobs.
constexpr double kFrameWidth = 1935, kFrameHeight = 255;
constexpr double kTrackLeft = 120, kTrackRight = 1800, kTrackY = 120;
constexpr double kKnobWidth = 135;
// The track line's colour, used again by HeldKnobGround so that the patch left under a held knob
// matches the line.
constexpr std::uint32_t kTrackColour = 0xC00000;
// The button value of a left-button drag. Button 0 is treated throughout as a pointer move with no
// button held.
constexpr int kLeftButton = 1;

// Where one slider's frame sits: the settings page it belongs to and its top-left corner in twips.
struct SliderPlace {
    int page;
    double left, top;
};
// Spectrum depth and spacing on page 3, coherence on page 4, averaging on 5.
constexpr SliderPlace kSliderPlaces[FrmSettings::SliderCount] = {
    {3, 600, 960}, {3, 600, 1920}, {4, 600, 960}, {4, 600, 1920}, {5, 2160, 2160}};

// The idle knob while it is held: the track it covers, so only the held
// knob shows.
QImage HeldKnobGround(int w, int h, int lineY) {
    // Both sides are kept at least one pixel, so a knob not yet sized still gets an image.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::white);
    // Only the single row at lineY is drawn, and only when it lies inside the image. A line above
    // or below it leaves the patch plain white.
    for (int x = 0; x < img.width(); ++x)
        if (lineY >= 0 && lineY < img.height()) img.setPixel(x, lineY, platform::ToQRgb(kTrackColour));
    return img;
}

}  // namespace

// The up knob is the idle one that takes the pointer. The down knob shows the pressed look and
// stays hidden until a press. Both start at the track's left end, and the value label sits 120
// twips to the right of the frame.
FrmSettings::Slider::Slider(QWidget* page, int kind)
    : which(kind), frame(page), track(&frame), up(&frame), down(&frame), value(page) {
    const SliderPlace& at = kSliderPlaces[kind];
    frame.Move(at.left, at.top, kFrameWidth, kFrameHeight);
    frame.SetBackColor(0xFFFFFF);
    track.SetBorderColor(kTrackColour);
    track.SetPoints(kTrackLeft, kTrackY, kTrackRight, kTrackY);
    for (platform::PictureBox* knob : {&up, &down}) knob->Move(kTrackLeft, 0, kKnobWidth, kFrameHeight);
    up.SetPicture(look::SliderKnob(TwipsToPixelsX(kKnobWidth), TwipsToPixelsX(kFrameHeight), false));
    down.SetPicture(look::SliderKnob(TwipsToPixelsX(kKnobWidth), TwipsToPixelsX(kFrameHeight), true));
    down.SetVisible(false);
    value.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75, true));
    value.SetBackStyle(0);
    value.SetForeColor(0x16376B);
    value.SetAutoSize(true);
    value.Move(at.left + kFrameWidth + 120, at.top + 15);
}

// Builds one Slider per kind on the page named in kSliderPlaces. It then lays out the skin
// selector, its apply button and its hint on page 1, and the history-style selector on page 5. The
// hidden Src boxes hold the strips that the visible boxes copy tiles from.
void FrmSettings::BuildDisplay() {
    for (int k = 0; k < SliderCount; ++k) {
        auto& s = sliders[static_cast<std::size_t>(k)];
        s = std::make_unique<Slider>(&picSettings(kSliderPlaces[k].page), k);
        WireSlider(*s);
    }
    // One pixel in twips, so the grey border at 88 lies exactly one pixel outside picStyle on each
    // side.
    const double px = platform::PixelsToTwipsX(1);
    picStyle.setParent(&picSettings(1));
    picStyle.Move(3960, 780, 1905, 660);
    picSkinSrc.SetPicture(look::SkinPreviewStrip(TwipsToPixelsX(1905), TwipsToPixelsX(660)));
    picSkinSrc.SetVisible(false);
    picStyle.SetMousePointer(platform::PointerSizeWE);
    // Skin mode: a drag only picks a pending skin, and a double-click or the apply button commits
    // it.
    picStyle.MouseMove = [this](int button, int, double x, double) { Selector_MouseMove(SkinSelector, true, button, x); };
    picStyle.DblClick = [this] { ApplySkin(); };
    imSkinSelBg.setParent(&picSettings(1));
    imSkinSelBg.SetBorderColor(0x808080);
    imSkinSelBg.Move(3960 - px, 780 - px, 1905 + 2 * px, 660 + 2 * px);
    picSetStyle.setParent(&picSettings(1));
    picSetStyle.Move(5880, 930, 360, 360);
    // Tile 2 is the hover look of the apply button and tile 1 the pressed look.
    picSetStyle.MouseMove = [this](int, int, double, double) {
        platform::PaintSpriteTile(picSetStyle, look::Art(look::ArtKind::ApplyButton), 2);
    };
    picSetStyle.MouseDown = [this](int, int, double, double) {
        platform::PaintSpriteTile(picSetStyle, look::Art(look::ArtKind::ApplyButton), 1);
    };
    picSetStyle.Click = [this] { ApplySkin(); };
    labS8.setParent(&picSettings(1));
    labS8.SetFont(platform::MakeFont(QStringLiteral("Arial"), 8, false));
    labS8.SetBackStyle(0);
    labS8.SetForeColor(0x505050);
    labS8.SetAutoSize(true);
    labS8.SetCaption(QStringLiteral("scroll to select style"));
    labS8.Move(3960, 1500);

    picHisStyle.setParent(&picSettings(5));
    picHisStyle.Move(2160, 720, 3900, 810);
    picHisStyleSrc.SetPicture(look::HistoryStyleStrip(TwipsToPixelsX(3900), TwipsToPixelsX(810)));
    picHisStyleSrc.SetVisible(false);
    picHisStyle.SetMousePointer(platform::PointerSizeWE);
    picHisStyle.MouseMove = [this](int button, int, double x, double) {
        Selector_MouseMove(HistoryStyleSelector, false, button, x);
    };
}

// Any kind past the four named ones, the averaging slider included, maps to the history averaging
// track.
panels::SliderTrack& FrmSettings::TrackOf(SliderKind kind) {
    switch (kind) {
    case SpectrumDepth: return Panel.SpectrumDepthTrack;
    case SpectrumSpacing: return Panel.SpectrumSpacingTrack;
    case GcDepth: return Panel.GcDepthTrack;
    case GcSpacing: return Panel.GcSpacingTrack;
    default: return Panel.HistoryAveragingTrack;
    }
}

// Both knobs are moved so the hidden one lines up when it is next shown, and the label is reread
// from the track.
void FrmSettings::PlaceKnob(SliderKind kind, double left) {
    Slider& s = *sliders[static_cast<std::size_t>(kind)];
    s.up.SetLeft(left);
    s.down.SetLeft(left);
    s.value.SetCaption(QString::fromStdString(TrackOf(kind).caption));
}

// Only the up knob gets handlers. The Slider is captured by reference, which stays valid while
// sliders keeps its make_unique object.
void FrmSettings::WireSlider(Slider& s) {
    s.up.MouseDown = [this, &s](int, int, double x, double) {
        s.down.SetVisible(true);
        s.down.ZOrder(0);
        // The idle knob keeps the pointer until the release; it only looks
        // hidden.
        s.up.SetPicture(HeldKnobGround(s.up.widthPx(), s.up.heightPx(), platform::TwipsToPixelsY(s.track.Y1())));
        // The press point and the knob's left edge become the drag origin. Example: pressing at x
        // = 200 with the knob at 600, then moving to x = 260, places it at 660.
        SliderAnchorX = std::nearbyint(x);
        SliderAnchorLeft = std::nearbyint(s.down.Left());
    };
    s.up.MouseMove = [this, &s](int button, int, double x, double) { Slider_MouseMove(s, button, x); };
    s.up.MouseUp = [this, &s](int, int, double, double) { Slider_MouseUp(s); };
}

void FrmSettings::Slider_MouseMove(Slider& s, int button, double x) {
    if (button != kLeftButton) return;
    // The new left edge is the knob's start plus the pointer's travel, cut to a 16-bit integer.
    auto left = static_cast<std::int16_t>(std::nearbyint(x - SliderAnchorX + SliderAnchorLeft));
    // The knob stays in its track; the panel side takes the clamped place.
    bool empty = false;
    panels::SliderFraction(TrackOf(static_cast<SliderKind>(s.which)), left, empty);
    // The move is handed to the panel that owns this kind's track. The caption at 160 is then read
    // back from that track.
    switch (s.which) {
    case SpectrumDepth: panels::MoveSpectrumDepthKnob(left); break;
    case SpectrumSpacing: panels::MoveSpectrumSpacingKnob(left); break;
    case GcDepth: panels::MoveCoherenceDepthKnob(left); break;
    case GcSpacing: panels::MoveCoherenceSpacingKnob(left); break;
    default: panels::MoveHistoryAveragingKnob(left); break;
    }
    s.value.SetCaption(QString::fromStdString(TrackOf(static_cast<SliderKind>(s.which)).caption));
    // Only the pressed knob follows the drag. The idle knob is moved once, on release.
    s.down.SetLeft(left);
}

void FrmSettings::Slider_MouseUp(Slider& s) {
    // The idle knob takes the pressed knob's last place and gets its normal picture back,
    // replacing the track patch from the press.
    s.up.SetLeft(s.down.Left());
    s.down.SetVisible(false);
    s.up.SetPicture(look::SliderKnob(s.up.widthPx(), s.up.heightPx(), false));
    // Spectrum and coherence sliders each end their panel's drag. The averaging slider instead
    // applies the released place once more.
    switch (s.which) {
    case SpectrumDepth:
    case SpectrumSpacing: panels::EndSpectrumDrag(); break;
    case GcDepth:
    case GcSpacing: panels::EndCoherenceDrag(); break;
    default: panels::MoveHistoryAveragingKnob(static_cast<std::int16_t>(std::nearbyint(s.up.Left()))); break;
    }
}

// Shared by both strip selectors. A move with no button sets the drag origin, and a left drag asks
// the selector for a step. A drag too short for a step does nothing.
void FrmSettings::Selector_MouseMove(feedback::StripSelector& sel, bool skin, int button, double x) {
    if (button == 0) {
        sel.Anchor(x);
        return;
    }
    if (button != kLeftButton) return;
    const std::optional<int> choice = sel.Drag(x, feedback::SelectorStepTwips());
    if (!choice) return;
    if (skin) {
        // The skin strip's tiles are counted one higher than the choice. The choice is only kept
        // as pending until ApplySkin.
        platform::PaintSpriteTile(picStyle, picSkinSrc, *choice + 1);
        Look.PendingSkinIndex = static_cast<std::int16_t>(*choice);
        return;
    }
    platform::PaintSpriteTile(picHisStyle, picHisStyleSrc, *choice);
    // A history style takes effect at once: both history panels are redrawn with the force flag
    // raised for those two draws only.
    Analysis.ForceHistoryRedraw = true;
    Analysis.HistoryStyle = static_cast<std::int16_t>(*choice);
    panels::DrawHistoryA();
    panels::DrawHistoryB();
    Analysis.ForceHistoryRedraw = false;
}

void FrmSettings::ApplySkin() {
    // The pending skin is committed before any repaint, so the five module backgrounds, the
    // waterfall strips and the panel layout are all drawn with it. The window goes back to page 1
    // and hides first.
    Look.SkinIndex = Look.PendingSkinIndex;
    ShowPage(1);
    Hide();
    for (int m = 0; m <= 4; ++m) session::Desk().PaintModuleBackground(m);
    panels::MakeWaterfallStrips();
    session::Replay().LayoutPanels(true);
    session::CloseDropDowns(session::kCloseAll);
}
