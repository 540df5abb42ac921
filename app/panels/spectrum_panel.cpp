/*
 * Draws module panel 1: the two spectrum waterfalls from the averaged spectrum rings, the
 * frequency scale between them with its ticks and band labels, and the panel's layout. The top
 * frequency, gain, depth and spacing live in the shared analysis state. The drags change them and
 * redraw with both pictures in live drawing, and EndSpectrumDrag restores persistent drawing. Drag
 * anchors and each slider's last applied value sit in Panel, so a drag's press must come before
 * its moves.
 */
#include "app/panels/spectrum_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/analysis/axis_step.h"
#include "app/analysis/state.h"
#include "app/look/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_fill.h"
#include "app/panels/panel_state.h"
#include "app/panels/panels.h"
#include "app/session/hooks.h"
#include "app/session/state.h"
#include "app/look/skin_table.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace panels {

namespace {

using platform::PictureBox;

// The layout turns this into units of the scale's 1000-unit range; for example, 255 twips on a
// 2000-twip scale gives 127.5.
constexpr double kHzBoxTwips = 255;
// The bin magnitude (of the unnormalised 256-point transform) that reaches
// across the whole width at a gain of 100 %: the gain stretches it.
constexpr double kFullWidthMagnitude = 6250.0;
// Where the "25µVrms" marker stands: a 25 µV rms sine centred on a bin has
// the magnitude 25 * sqrt(2) * 128, about 4525, in that bin; the marker has
// always stood at 4519, a shade short of it, and keeps its place.
constexpr double kMarkerMagnitude25uVrms = 4519.0;
// e to nine places, as the spacing curve has always been computed (not
// std::exp), so a spacing near a half rounds as it always did.
constexpr double kSpacingGrowth = 2.718281828;

void DrawSpectrum(PictureBox* pic, const analysis::SpectrumRing& ring, int newestSlot, bool mirrored) {
    if (!pic) return;
    const AnalysisState& a = Analysis;
    const double W = pic->widthPx(), H = pic->heightPx();
    // A top frequency outside the axis (an edited settings file) would read
    // past the ring's bins.
    const int maxHz = std::clamp<int>(a.SpectrumMaxHz, 1, 64);
    // There are two ring bins per hertz, read from index 1: at maxHz 30 the curve takes bins
    // 1..60, and with H = 300, ys = 5.
    const int bins = 2 * maxHz;
    const double xs = W * a.SpectrumGain / kFullWidthMagnitude / 100.0;
    const double ys = H / (2.0 * maxHz);
    const bool persistent = pic->AutoRedraw();
    StartPicture(*pic);
    pic->SetDrawWidth(1);
    const std::uint32_t c4 = look::SkinColor(look::kSkinGrid);

    for (int b = 1; b <= 4; ++b) {
        const double y = H * a.BandLimits[static_cast<std::size_t>(b)] / maxHz;
        pic->Line(0, y, W, y, c4);
    }

    const double t0 = pic->TextHeight("0");
    // The +2 is the margin every curve point gets, so the marker sits on the curves' magnitude
    // scale.
    const double xm = kMarkerMagnitude25uVrms * xs + 2;
    pic->Line(xm, t0, xm, H, c4);
    const QString caption = QString::fromUtf8("25\u00b5Vrms");
    const double wcap = pic->TextWidth("25uVrms");
    bool printCaption = true;
    if (mirrored) {
        const auto& band1 = Panels().labBand[1];
        // In channel A's picture, the caption is printed only if the room beyond its far end is
        // wider than the visible band-1 label.
        if (band1 && band1->Visible()) printCaption = W - (xm + wcap / 2) > band1->Width();
    }
    if (printCaption) {
        // The text runs rightwards on screen, towards smaller x in the mirrored picture.
        pic->SetCurrentX(mirrored ? xm + wcap / 2 : xm - wcap / 2);
        pic->SetCurrentY(t0);
        pic->Print(caption);
    }

    const QImage& strip = Panels().picWGradient[static_cast<std::size_t>(std::clamp<int>(Look.SkinIndex, 0, 4))];
    const int sw = strip.width(), sh = strip.height();
    // The strip's middle pixel colours the coherence range lines and a waterfall of a single
    // curve.
    const std::uint32_t cMid =
        StripPixel(strip, static_cast<int>(std::nearbyint((sw - 1) / 2.0)), static_cast<int>(std::nearbyint(sh / 2.0)));
    pic->Line(0, a.GcRangeHighBin * ys, W, a.GcRangeHighBin * ys, cMid);
    pic->Line(0, a.GcRangeLowBin * ys, W, a.GcRangeLowBin * ys, cMid);

    const int D = std::clamp<int>(a.SpectrumWaterfallDepth, 0, analysis::kRingSlots - 1);
    const double spacing = a.SpectrumWaterfallSpacing;
    // With at most one sampled second, only the closing segment is drawn, and the front band fills
    // up to its x.
    const bool curves = Session.SampledSeconds > 1;
    std::vector<CurvePoint> pts(static_cast<std::size_t>(bins) + 1);
    for (int k = 0; k <= D; ++k) {
        const int age = D - k;
        const int slot = RingSlot(newestSlot, age);
        // The oldest curve takes the strip's left end and the newest its right end; with D = 4 on
        // a 101-pixel strip, k = 2 takes pixel 50.
        const std::uint32_t colour =
            D > 0 ? StripPixel(strip, static_cast<int>(std::nearbyint(static_cast<double>(sw - 1) * k / D)),
                               static_cast<int>(std::nearbyint(sh / 2.0)))
                  : cMid;
        const float* m = ring[slot];
        // Older curves are pushed outward by spacing * age magnitude units, which gives the
        // waterfall its steps.
        for (int j = 1; j <= bins; ++j)
            pts[static_cast<std::size_t>(j - 1)] = {(spacing * age + m[j]) * xs + 2, (j - 1) * ys};
        // The closing point repeats the last bin's x two bin heights further on, so the last bin
        // ends in a vertical stub.
        pts[static_cast<std::size_t>(bins)] = {pts[static_cast<std::size_t>(bins - 1)].x, (bins + 1) * ys};
        auto drawCurve = [&] {
            if (curves)
                for (int j = 1; j < bins; ++j)
                    pic->Line(pts[j - 1].x, pts[j - 1].y, pts[j].x, pts[j].y, colour);
            pic->Line(pts[bins - 1].x, pts[bins - 1].y, pts[bins].x, pts[bins].y, colour);
        };
        drawCurve();
        if (k == D && persistent) {
            // The front band between the scale side and the newest curve.
            if (curves) {
                FillBetweenCurveAndVertical(*pic, pts, 0, look::SkinColor(look::kSkinFill));
            } else {
                const double xc = pts[bins].x;
                FillBetweenCurveAndVertical(*pic, {{xc, 0}, {xc, (bins + 1) * ys}}, 0,
                                            look::SkinColor(look::kSkinFill));
            }
            // The curve is drawn again so the newest curve lies over its own fill.
            drawCurve();
        }
    }
}

// The slider ends as the knob's leftmost and rightmost left edge.
std::pair<int, int> KnobRange(const SliderTrack& t) {
    // With the default track (120 to 1800, knob 135) this gives 52 and 1732, since the halves
    // round to even.
    return {static_cast<int>(std::nearbyint(t.x1 - t.knobWidth / 2)),
            static_cast<int>(std::nearbyint(t.x2 - t.knobWidth / 2))};
}

}  // namespace

double SliderFraction(const SliderTrack& t, std::int16_t& knobLeft, bool& empty) {
    const auto [lo, hi] = KnobRange(t);
    // The knob is clamped in place even for a reversed track, and an empty range returns 0 instead
    // of dividing by zero; knobLeft 892 on the default track gives 840 / 1680 = 0.5.
    knobLeft = static_cast<std::int16_t>(std::clamp<int>(knobLeft, std::min(lo, hi), std::max(lo, hi)));
    empty = lo == hi;
    return empty ? 0.0 : static_cast<double>(knobLeft - lo) / (hi - lo);
}

void DrawSpectrumA() { DrawSpectrum(Panels().picSA, Analysis.AvgSpectrumRingA, Analysis.SpectrumRingSlotA, true); }
void DrawSpectrumB() { DrawSpectrum(Panels().picSB, Analysis.AvgSpectrumRingB, Analysis.SpectrumRingSlotB, false); }

void RedrawSpectraLive() {
    for (PictureBox* pic : {Panels().picSA.data(), Panels().picSB.data()}) {
        // Only a picture that is still persistent is cleared and switched, so the retained image
        // is wiped once per drag.
        if (pic && pic->AutoRedraw()) {
            pic->Cls();
            pic->SetAutoRedraw(false);
        }
    }
    DrawSpectrumA();
    DrawSpectrumB();
}

void EndSpectrumDrag() {
    for (PictureBox* pic : {Panels().picSA.data(), Panels().picSB.data()})
        if (pic) pic->SetAutoRedraw(true);
    DrawSpectrumA();
    DrawSpectrumB();
}

void LayoutSpectrumPanel(bool redraw) {
    PanelControls& p = Panels();
    PictureBox* f = p.frame[1];
    if (!f || !p.picSScale || !p.picSA || !p.picSB) return;
    const double innerW = f->ScaleWidth(), innerH = f->ScaleHeight();
    // The scale and both spectra share the height left under the title bar, less 240 twips, and
    // never go below 15.
    const double h = std::max(15.0, innerH - TitleBarHeight(1) - 240);
    p.picSScale->SetLeft(std::floor((innerW - p.picSScale->Width()) / 2));
    p.picSScale->SetHeight(h);
    // The scale always spans 1000 units vertically; DrawFrequencyScale places each frequency at y
    // = 1000 * f / maxHz.
    p.picSScale->Scale(0, 1000, p.picSScale->Width(), 0);
    const double side = std::max(15.0, p.picSScale->Left() - 120);
    p.picSA->Move(120, p.picSA->Top(), side, h);
    // Both spectra draw in pixels, and channel A's x runs the other way for its mirrored
    // waterfall.
    p.picSA->Scale(p.picSA->widthPx(), p.picSA->heightPx(), 0, 0);
    p.picSB->Move(p.picSScale->Left() + p.picSScale->Width(), p.picSB->Top(), side, h);
    p.picSB->Scale(0, p.picSB->heightPx(), p.picSB->widthPx(), 0);
    // The "Hz" box keeps its designed height in twips on the stretched scale.
    if (p.picHzDummy) p.picHzDummy->Move(0, 1000, p.picSScale->Width(), kHzBoxTwips * 1000.0 / h);
    if (p.labRightS) {
        p.labRightS->SetLeft(p.picSB->ScaleWidth() - p.labRightS->Width());
        p.labRightS->SetTop(p.picSB->ScaleTop());
    }
    if (p.labLeftS) {
        p.labLeftS->SetLeft(p.picSA->ScaleLeft());
        p.labLeftS->SetTop(p.picSA->ScaleTop());
    }
    // The skin is painted before drawing, and the scale waits until the first paint has run.
    PaintModuleSkin(1);
    ApplyPanelSkin(1);
    if (redraw) {
        DrawSpectrumA();
        DrawSpectrumB();
        if (!Panel.FirstPaintPending) DrawFrequencyScale(0);
    }
}

void DrawFrequencyScale(int mode) {
    if (PanelsBusy()) return;
    PanelControls& p = Panels();
    PictureBox* s = p.picSScale;
    if (!s) return;
    const AnalysisState& a = Analysis;
    const int maxHz = std::clamp<int>(a.SpectrumMaxHz, 1, 64);
    // The tick step in hertz follows from the text height within the 1000 units and from the top
    // frequency; a step of 0 or less draws no ticks.
    const std::int16_t step =
        analysis::SpectrumAxisStep(RoundI16(s->TextHeight("bg")), 1000, static_cast<std::int16_t>(maxHz));
    switch (mode) {
        case 0:
            s->SetAutoRedraw(true);
            s->Cls();
            break;
        case 1:
            s->SetAutoRedraw(true);
            s->Cls();
            s->SetAutoRedraw(false);
            break;
        case 2:
            s->SetAutoRedraw(false);
            s->Refresh();
            break;
        case 3:
            s->SetAutoRedraw(true);
            break;
        default:
            break;
    }
    const std::uint32_t colour = look::SkinColor(look::kSkinLabelText);
    s->SetForeColor(colour);
    const double width = s->ScaleWidth();
    const double hzBottom = p.picHzDummy ? p.picHzDummy->Top() - p.picHzDummy->Height() : 1000;
    for (int f = step; step > 0 && f <= maxHz; f += step) {
        const double y = 1000.0 * f / maxHz;
        const QString number = platform::PrintNumber(f);
        const double th = s->TextHeight(number);
        // A number whose half height would reach the bottom edge of the "Hz" box is skipped,
        // together with its tick.
        if (!(y + th / 2 < hzBottom)) continue;
        s->Line(0, y, 60, y, colour);
        s->Line(width - 60, y, width, y, colour);
        s->SetCurrentX(width / 2 + 30 - s->TextWidth(number));
        s->SetCurrentY(y + th / 2);
        s->Print(number);
    }
    if (p.picSA) {
        const double H = p.picSA->heightPx();
        for (int b = 1; b <= 4; ++b) {
            platform::Label* lab = p.labBand[static_cast<std::size_t>(b)];
            if (!lab) continue;
            const double bandH = H * (a.BandLimits[static_cast<std::size_t>(b)] -
                                      a.BandLimits[static_cast<std::size_t>(b - 1)]) / maxHz;
            // A band label shows only where its band is more than 1.1 label heights tall, and then
            // sits one label height from the band's lower limit.
            if (static_cast<float>(lab->Height() * 1.1) >= static_cast<float>(bandH)) {
                lab->SetVisible(false);
            } else {
                lab->SetLeft(p.picSA->ScaleLeft());
                lab->SetTop(H * a.BandLimits[static_cast<std::size_t>(b - 1)] / maxHz + lab->Height());
                lab->SetVisible(true);
            }
        }
    }
    // The spectra are redrawn after the labels, because channel A's caption test reads band 1's
    // visibility.
    DrawSpectrumA();
    DrawSpectrumB();
}

void BeginFrequencyDrag(float y) {
    // An anchor already set by a hover or an earlier press is kept.
    if (Panel.FrequencyAnchored) return;
    Panel.FrequencyDragStartY = y;
    Panel.FrequencyDragBaseHz = Analysis.SpectrumMaxHz;
    Panel.FrequencyAnchored = true;
}

void DragFrequencyRange(int button, float y, int mode) {
    session::CloseDropDowns(session::kCloseAll);
    PanelState& d = Panel;
    // Button 0 is a hover that re-anchors on every move, so a drag measures from the last position
    // before the press.
    if (button == 0) {
        d.FrequencyDragStartY = y;
        d.FrequencyDragBaseHz = Analysis.SpectrumMaxHz;
        d.FrequencyAnchored = true;
        return;
    }
    if (button != 1) return;
    BeginFrequencyDrag(y);
    const double heightTwips = Panels().picSScale ? Panels().picSScale->Height() : 0;
    // A move of 100 on a 4000-twip scale changes the top by 100 * 4000 / 80000 = 5 Hz.
    double hz = std::nearbyint(d.FrequencyDragBaseHz + (y - d.FrequencyDragStartY) * heightTwips / 80000.0);
    // At a limit the anchor moves to the limit and the pointer, so turning back changes the value
    // at once.
    if (hz < 13 || hz > 64) {
        hz = hz < 13 ? 13 : 64;
        d.FrequencyDragBaseHz = static_cast<std::int16_t>(hz);
        d.FrequencyDragStartY = y;
    }
    Analysis.SpectrumMaxHz = static_cast<std::int16_t>(hz);
    if (Analysis.SpectrumMaxHz != d.FrequencyDragBaseHz) DrawFrequencyScale(mode);
}

void DragSpectrumGain(int button, float x, float y) {
    if (PanelsBusy()) return;
    PanelState& d = Panel;
    if (button == 0) {
        d.SpectrumGainDragStartX = x;
        // A drag value outside 80..160, as before the first drag, starts again from 100.
        if (d.SpectrumGainDragValue < 80 || d.SpectrumGainDragValue > 160) d.SpectrumGainDragValue = 100;
        d.SpectrumGainDragBase = RoundI16(d.SpectrumGainDragValue);
        d.SpectrumGainLastApplied = d.SpectrumGainDragBase;
        return;
    }
    if (button != 1 || y == 0) return;
    d.SpectrumGainDragValue = d.SpectrumGainDragBase + (x - d.SpectrumGainDragStartX) / 2.0;
    if (d.SpectrumGainDragValue < 80 || d.SpectrumGainDragValue > 160) {
        d.SpectrumGainDragValue = d.SpectrumGainDragValue < 80 ? 80 : 160;
        d.SpectrumGainDragStartX = x;
        d.SpectrumGainDragBase = RoundI16(d.SpectrumGainDragValue);
        d.SpectrumGainLastApplied = d.SpectrumGainDragBase;
    }
    if (d.SpectrumGainDragValue == d.SpectrumGainLastApplied) return;
    // The value is an exponent: 100 gives a gain of 100, 80 about 39.8 and 160 about 1585.
    Analysis.SpectrumGain = std::pow(100.0, d.SpectrumGainDragValue / 100.0);
    RedrawSpectraLive();
    d.SpectrumGainLastApplied = RoundI16(d.SpectrumGainDragValue);
}

double WaterfallDepthFromSlider(SliderTrack& track, std::int16_t& knobLeft) {
    bool empty = false;
    const double t = SliderFraction(track, knobLeft, empty);
    // Depth runs 0..19, and its caption counts curves, 1..20.
    const double depth = empty ? 0.0 : std::nearbyint(19 * t);
    track.caption = std::to_string(static_cast<int>(depth) + 1);
    return depth;
}

double WaterfallSpacingFromSlider(SliderTrack& track, std::int16_t& knobLeft) {
    bool empty = false;
    const double t = SliderFraction(track, knobLeft, empty);
    // Spacing grows from 50 at t = 0 through 224 at t = 0.5 to 1004 at t = 1; an empty track gives
    // 0.
    const double spacing = empty ? 0.0 : std::nearbyint(50 * std::pow(kSpacingGrowth, 3 * t));
    track.caption = std::to_string(static_cast<int>(spacing));
    return spacing;
}

double SpectrumDepthFromSlider(std::int16_t& knobLeft) {
    return WaterfallDepthFromSlider(Panel.SpectrumDepthTrack, knobLeft);
}

double SpectrumSpacingFromSlider(std::int16_t& knobLeft) {
    return WaterfallSpacingFromSlider(Panel.SpectrumSpacingTrack, knobLeft);
}

void MoveSpectrumDepthKnob(std::int16_t knobLeft) {
    // The bundle gives MoveWaterfallKnob the converter, the value and knob it sets, the last
    // applied value, and the request and redraw routines.
    MoveWaterfallKnob({SpectrumDepthFromSlider, Analysis.SpectrumWaterfallDepth, Analysis.SpectrumDepthKnob,
                       Panel.SpectrumDepthApplied, RequestSpectra, RedrawSpectraLive},
                      knobLeft);
}

void MoveSpectrumSpacingKnob(std::int16_t knobLeft) {
    MoveWaterfallKnob({SpectrumSpacingFromSlider, Analysis.SpectrumWaterfallSpacing, Analysis.SpectrumSpacingKnob,
                       Panel.SpectrumSpacingApplied, RequestSpectra, RedrawSpectraLive},
                      knobLeft);
}

}  // namespace panels
