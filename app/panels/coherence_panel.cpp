/*
 * Draws the two coherence panels A and B. Each gets a ratio axis with Phi and octave lines, value
 * rows, a waterfall of past ring rows coloured from the skin's gradient strip, a filled newest row
 * and peak markers. SetCoherenceXMapping must run before any CoherenceColumnX call, because both
 * read the scale and offset it stores in Panel. AutoRedraw marks persistent drawing: during drags
 * RedrawCoherenceLive switches it off, which skips the average band, the peak bars and the filled
 * row, and EndCoherenceDrag switches it back on and redraws.
 */
#include "app/panels/coherence_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/evaluation.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_fill.h"
#include "app/panels/panel_state.h"
#include "app/panels/peak_bars.h"
#include "app/panels/panels.h"
#include "app/session/state.h"
#include "app/look/skin_table.h"
#include "platform/forms/toolkit.h"

namespace panels {

namespace {

using platform::PictureBox;

// Fixed colours that do not follow the skin. kSingleFrame is the waterfall colour when the depth
// is 0.
constexpr std::uint32_t kPhiColour = 0xE88284;
constexpr std::uint32_t kOctaveColour = 0x474AE1;
constexpr std::uint32_t kMarkerOutline = 0xFFFFFF;
constexpr std::uint32_t kSingleFrame = 0x9D77B2;
// The waterfall joins columns 53 to 123 with segments j to j + 1.
constexpr int kFirstColumn = 53;
constexpr int kLastColumn = 123;

// Scheme 1 gives a fixed 5 and any scheme outside 1..7 gives 100. The other schemes pick the
// quality, power or effective metric, in its Phi or octave form.
double MarkerValue(const analysis::MetricsTable& metrics, int second, bool phi) {
    switch (Feedback.RewardScheme) {
        case 1:
            return 5;
        case 2:
        case 5:
            return metrics(phi ? analysis::PhiQuality : analysis::OctaveQuality, second);
        case 3:
        case 6:
            return metrics(phi ? analysis::PhiPower : analysis::OctavePower, second);
        case 4:
        case 7:
            return metrics(phi ? analysis::PhiEffective : analysis::OctaveEffective, second);
        default:
            return 100;
    }
}

void DrawCoherence(PictureBox* pic, const analysis::GcRing& ring, int newestSlot, const analysis::PeakTable& peaks,
                   const analysis::MetricsTable& metrics, double bandMean, void (*peakBars)()) {
    SetCoherenceXMapping();
    if (!pic) return;
    const AnalysisState& a = Analysis;
    const double W = pic->widthPx(), H = pic->heightPx();
    const bool persistent = pic->AutoRedraw();
    StartPicture(*pic);
    pic->SetDrawWidth(1);
    const double t = pic->TextHeight("0");
    // u scales values to the grid's height. A marker of value m ends at t + 2 + m·u, close to its
    // labelled row: the 100 row lies at about t + 102.3u.
    const double u = H * a.GcGain / 12500.0;
    const std::uint32_t c4 = look::SkinColor(look::kSkinGrid);
    auto x = [](int j) { return CoherenceColumnX(j); };

    const int scheme = Feedback.RewardScheme;
    if (persistent && (scheme == 1 || scheme == 2 || scheme == 5) && Feedback.RewardSoundOn) {
        const double top = t + bandMean * u + 2;
        pic->Line(x(kFirstColumn), t, x(kLastColumn), top, pic->ForeColor(), platform::LineShape::FilledBox);
        pic->SetCurrentX(x(kLastColumn) - pic->TextWidth("average "));
        pic->SetCurrentY(top + pic->TextHeight("bg") / 2);
        pic->Print("average");
    }

    // A ratio r sits at x = (10r − 11)·W/14, so 1.1 lands at W/14 and the octave, 2.0, at 9W/14.
    for (int k = 11; k <= 25; ++k) {
        const double gx = (k - 10) * W / 14.0;
        pic->Line(gx, t, gx, H, c4);
    }
    for (int i = 12; i <= 24; ++i) {
        QString label;
        double f = i, w;
        // The Phi label goes where Phi itself falls, 10·Phi, not at 1.6.
        if (i == 16) {
            label = "  Phi";
            f = 10 * a.Phi;
            w = pic->TextWidth(label);
        } else if (i == 20) {
            label = "  Oct.";
            w = pic->TextWidth(label);
        } else {
            label = platform::PrintNumber(i / 10.0);
            // The width used for centring leaves out the label's first character.
            w = pic->TextWidth(label.mid(1));
        }
        pic->SetCurrentX((f - 11) * W / 14.0 - w / 1.6);
        pic->SetCurrentY(t);
        pic->Print(label);
    }

    pic->SetDrawWidth(3);
    const double xPhi = (10 * a.Phi - 11) * W / 14.0;
    pic->Line(xPhi, t, xPhi, H, kPhiColour);
    pic->Line(9 * W / 14.0, t, 9 * W / 14.0, H, kOctaveColour);
    pic->SetDrawWidth(1);

    const double axisLeft = pic->TextWidth("100**");
    for (int i = 0; i <= 5; ++i) {
        // Row i lies at t + 20.46·i·u and is labelled 20·i. For example, i = 5 lies at about t +
        // 102.3u.
        const double yi = t + (2.0 * i / 13.0) * 133.0 * u;
        pic->Line(axisLeft, yi, W, yi, c4);
        if (i > 0) {
            const QString number = platform::PrintNumber(i * 20);
            pic->SetCurrentX(pic->TextWidth("100") - pic->TextWidth(number.mid(1)));
            pic->SetCurrentY(yi + t / 2);
            pic->Print(number);
        }
    }

    EmptyHook();

    if (Session.SampledSeconds > 1) {
        const double v = H * a.GcGain / 200000.0;
        // v scales ring values. The depth is clamped into the ring. Rows are drawn oldest first
        // (age D down to 0), so the newest lands on top.
        const int D = std::clamp<int>(a.GcWaterfallDepth, 0, analysis::kRingSlots - 1);
        const double S = a.GcWaterfallSpacing;
        const QImage& strip = Panels().picWGradient[static_cast<std::size_t>(std::clamp<int>(Look.SkinIndex, 0, 4))];
        std::uint32_t C = kSingleFrame;
        auto y = [&](int slot, int j, int age) { return t + 2 + (ring(slot, j) + age * S) * v; };
        for (int k = 0; k <= D; ++k) {
            const int age = D - k;
            const int slot = RingSlot(newestSlot, age);
            if (k == D && persistent) peakBars();
            // The colour comes from the strip's middle row at x = round((width − 1)·k/D). With a
            // strip 101 wide and D = 4, k = 2 reads x 50. After the loop, C holds the newest row's
            // colour.
            if (D > 0)
                C = StripPixel(strip, static_cast<int>(std::nearbyint(static_cast<double>(strip.width() - 1) * k / D)),
                               strip.height() / 2);
            for (int j = kFirstColumn; j < kLastColumn; ++j)
                pic->Line(x(j), y(slot, j, age), x(j + 1), y(slot, j + 1, age), C);
        }
        const int s0 = RingSlot(newestSlot, 0);
        // This is CoherenceColumnX's formula at columns 44 and 175, computed directly, so the
        // column clamp does not apply.
        const double baseL = Panel.GcXScale / 43.0 + Panel.GcXOffset, baseR = Panel.GcXScale / 174.0 + Panel.GcXOffset;
        if (persistent) {
            pic->Line(x(kFirstColumn), y(s0, kFirstColumn, 0), x(kFirstColumn), t, C);
            pic->Line(x(kLastColumn), y(s0, kLastColumn, 0), x(kLastColumn), t, C);
            pic->Line(baseL, t, baseR, t, C);
            std::vector<CurvePoint> curve;
            for (int j = kFirstColumn; j <= kLastColumn; ++j) curve.push_back({x(j), y(s0, j, 0)});
            // The fill covers part of the curve, so the curve is drawn again after it.
            FillBetweenCurveAndHorizontal(*pic, curve, t, look::SkinColor(look::kSkinFill));
            for (int j = kFirstColumn; j < kLastColumn; ++j)
                pic->Line(x(j), y(s0, j, 0), x(j + 1), y(s0, j + 1, 0), C);
        }
        const int second = Session.CurrentSecond;
        if (Session.SessionFileTag != "gc-test-1" && second > 0 && !a.SteppingBackward) {
            const int row = TableSecond(second);
            const double u2 = u;
            for (int e : {1, 4}) {
                const int p = peaks(e, row);
                // Column 1 has no place on the ratio axis.
                if (p < 2 || p > analysis::kVectorColumns) continue;
                pic->SetDrawWidth(1);
                pic->Line(x(p), t + 2, x(p), t + 2 + ring(s0, p) * v, kMarkerOutline);
                const double m = MarkerValue(metrics, row, e == 1);
                pic->SetDrawWidth(7);
                pic->Line(x(p), t + 2, x(p), t + 2 + m * u2, kMarkerOutline);
                pic->SetDrawWidth(5);
                pic->Line(x(p), t + 2, x(p), t + 2 + m * u2, e == 1 ? kPhiColour : kOctaveColour);
            }
        }
        pic->SetDrawWidth(1);
        // The baseline is redrawn in the grid colour over the waterfall colour, in live drawing
        // too.
        pic->Line(baseL, t, baseR, t, c4);
    }
}

}  // namespace

// Higher columns map further left. Column 53 lands at about 0.771W and column 123 at about 0.153W.
// Clamping to at least 2 keeps j − 1 from being 0.
double CoherenceColumnX(int column) {
    const int j = std::clamp(column, 2, analysis::kVectorColumns);
    return Panel.GcXScale / (j - 1) + Panel.GcXOffset;
}

void SetCoherenceXMapping() {
    // Both panels use picGCA's width. Without picGCA the width is 0 and every x becomes 0.
    const double W = Panels().picGCA ? Panels().picGCA->widthPx() : 0;
    Panel.GcXScale = 55.998 * W;
    Panel.GcXOffset = -0.30552 * W;
}

void EmptyHook() {}

void DrawCoherencePanelA() {
    DrawCoherence(Panels().picGCA, Analysis.GcRingA, Analysis.GcRingSlotA, Analysis.PeaksA, Analysis.MetricsA,
                  Analysis.BandMeanA, DrawPeakBarsA);
    evaluation::UpdateEmpiricalSuite();
}

void DrawCoherencePanelB() {
    DrawCoherence(Panels().picGCB, Analysis.GcRingB, Analysis.GcRingSlotB, Analysis.PeaksB, Analysis.MetricsB,
                  Analysis.BandMeanB, DrawPeakBarsB);
}

void LayoutCoherencePanel(std::int32_t second, bool redraw) {
    PanelControls& p = Panels();
    PictureBox* f = p.frame[2];
    if (!f || !p.picGCA || !p.picGCB) return;
    const double bar = TitleBarHeight(2);
    // Each box is the frame's scale width less 240 wide, and half the space below the title bar
    // less 180 high, with 15 as the minimum for both. B sits 120 below A.
    const double w = std::max(15.0, f->ScaleWidth() - 240);
    const double h = std::max(15.0, std::floor((f->ScaleHeight() - bar) / 2) - 180);
    p.picGCA->Move(120, bar + 120, w, h);
    // Flipping the scale puts y = 0 at the bottom, in pixels, so every drawn height grows upward
    // from t.
    p.picGCA->Scale(0, p.picGCA->heightPx(), p.picGCA->widthPx(), 0);
    p.picGCB->Move(120, p.picGCA->Top() + p.picGCA->Height() + 120, w, h);
    p.picGCB->Scale(0, p.picGCB->heightPx(), p.picGCB->widthPx(), 0);
    for (auto [pic, lab] : {std::pair{p.picGCA.data(), p.labLeftG.data()}, std::pair{p.picGCB.data(), p.labRightG.data()}})
        if (lab) lab->Move(0, pic->ScaleTop());  // top left: a new caption keeps its place
    PaintModuleSkin(2);
    ApplyPanelSkin(2);
    if (redraw) {
        Session.CurrentSecond = second;
        DrawCoherencePanelA();
        DrawCoherencePanelB();
    }
}

void RedrawCoherenceLive() {
    for (PictureBox* pic : {Panels().picGCA.data(), Panels().picGCB.data()}) {
        // Only persistent boxes are cleared and switched to direct drawing, so later live redraws
        // skip the persistent-only parts.
        if (pic && pic->AutoRedraw()) {
            pic->Cls();
            pic->SetAutoRedraw(false);
        }
    }
    DrawCoherencePanelA();
    DrawCoherencePanelB();
}

void EndCoherenceDrag() {
    for (PictureBox* pic : {Panels().picGCA.data(), Panels().picGCB.data()})
        if (pic) pic->SetAutoRedraw(true);
    Session.CurrentSecond = DisplaySecond();
    DrawCoherencePanelA();
    DrawCoherencePanelB();
}

void DragCoherenceGain(int button, float, float y) {
    if (PanelsBusy()) return;
    PanelState& d = Panel;
    // Button 0 starts a drag. A stored value outside 60..120 restarts from 100.
    if (button == 0) {
        d.GcGainDragStartY = y;
        if (d.GcGainDragValue < 60 || d.GcGainDragValue > 120) d.GcGainDragValue = 100;
        d.GcGainDragBase = RoundI16(d.GcGainDragValue);
        d.GcGainLastApplied = d.GcGainDragBase;
        return;
    }
    if (button != 1) return;
    // Two units of pointer travel move g by 1. At a bound, the start is re-anchored, so reversing
    // responds at once. For example, with start 200 and base 100, y 260 gives 130, which becomes
    // 120 with start 260.
    float g = (y - d.GcGainDragStartY) / 2.0f + static_cast<float>(d.GcGainDragBase);
    if (g < 60 || g > 120) {
        g = g < 60 ? 60.0f : 120.0f;
        d.GcGainDragStartY = y;
        d.GcGainDragBase = static_cast<std::int16_t>(g);
        d.GcGainLastApplied = d.GcGainDragBase;
    }
    d.GcGainDragValue = g;
    if (g == d.GcGainLastApplied) return;
    // Gain = 100^(g/100), which gives about 15.85 at 60, 100 at 100 and about 251.2 at 120.
    Analysis.GcGain = std::pow(100.0, g / 100.0);
    Session.CurrentSecond = DisplaySecond();
    RedrawCoherenceLive();
    d.GcGainLastApplied = RoundI16(g);
}

double CoherenceDepthFromSlider(std::int16_t& knobLeft) {
    return WaterfallDepthFromSlider(Panel.GcDepthTrack, knobLeft);
}

double CoherenceSpacingFromSlider(std::int16_t& knobLeft) {
    return WaterfallSpacingFromSlider(Panel.GcSpacingTrack, knobLeft);
}

void MoveCoherenceDepthKnob(std::int16_t knobLeft) {
    // The shared knob routine receives this panel's converter, the depth value and knob field, the
    // last applied depth, RequestCoherence and the live redraw.
    MoveWaterfallKnob({CoherenceDepthFromSlider, Analysis.GcWaterfallDepth, Analysis.GcDepthKnob, Panel.GcDepthApplied,
                       RequestCoherence, RedrawCoherenceLive},
                      knobLeft);
}

void MoveCoherenceSpacingKnob(std::int16_t knobLeft) {
    MoveWaterfallKnob({CoherenceSpacingFromSlider, Analysis.GcWaterfallSpacing, Analysis.GcSpacingKnob,
                       Panel.GcSpacingApplied, RequestCoherence, RedrawCoherenceLive},
                      knobLeft);
}

}  // namespace panels
