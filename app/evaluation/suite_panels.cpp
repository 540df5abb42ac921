/*
 * Draws the empirical-suite overlay's pictures on pixel surfaces: a panel's static grid, the
 * waterfall of recent coherence-ring frames over a Phi or octave region of channel A or B, the
 * 90-second score strips and the tuning tick. kRegions ties each panel index to its vector
 * columns, screen mapping, channel and fill colour, and both the waterfall and the score lookup
 * read it. The background and the tick write Evaluation.SuiteTickOffset and SuiteTickIndex, and
 * the strip writes SuiteXStep. These are globals, so whichever of these draws ran last decides
 * their values.
 */
#include "app/evaluation/suite_panels.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_fill.h"
#include "app/session/state.h"
#include "platform/forms/picture_surface.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

using platform::PictureSurface;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kTickStep = 0.026;
constexpr int kTopMarginPx = 4;
constexpr int kTickLengthPx = 4;
constexpr double kVectorUnitsPerPanel = 2000.0;
constexpr int kHistorySeconds = 90;
// Rows of MetricsA and MetricsB that hold the Phi and octave scores; p < 2 picks the Phi row.
constexpr int kSuitePhiRow = 8, kSuiteOctaveRow = 9;

// Maps a vector column to a horizontal position as (kTickStep * (mirror - m) - offset) * width, so
// higher columns land further left; for a Phi panel column 99 lands at (0.026 * 67 - 1.52) w =
// 0.222 w and column 67 at 1.054 w.
struct PanelRegion {
    int first, last;  // vector columns
    int mirror;       // column m is drawn at position mirror - m
    double offset;
    bool channelA;
    std::uint32_t fill;
};
// Indexed by panel number; the A and B panels of a region differ only in channel.
constexpr PanelRegion kRegions[kSuitePanels] = {
    {67, 99, 166, 1.52, true, kSuitePhiColour},
    {67, 99, 166, 1.52, false, kSuitePhiColour},
    {45, 74, 119, 0.9, true, kSuiteOctaveColour},
    {45, 74, 119, 0.9, false, kSuiteOctaveColour},
};

// The baseline sits one digit-height above the bottom edge, leaving room for the ticks below it.
double BaselineHeight(const PictureSurface& s) { return s.TextHeight(QStringLiteral("0")); }
// Grid lines start right of this width so the value labels fit at the left.
double LabelWidth(const PictureSurface& s) { return s.TextWidth(QStringLiteral("100**")); }

// Pixels with y growing upward from the bottom edge.
void UseUpwardPixels(PictureSurface& s) { s.Scale(0, s.heightPx(), s.widthPx(), 0); }

}  // namespace

void DrawSuitePanelBackground(PictureSurface& panel, int p) {
    panel.SetAutoRedraw(true);
    panel.SetForeColor(kWhite);
    panel.SetDrawWidth(1);
    UseUpwardPixels(panel);
    panel.Cls();
    const double w = panel.widthPx(), h = panel.heightPx();
    const double d = BaselineHeight(panel), left = LabelWidth(panel);
    // Grid spacing follows the coherence gain, so the grid matches the waterfall's vertical scale.
    const double g = h * Analysis.GcGain / 12500;
    for (int k = 0; k <= 5; ++k) {
        // Lines for labels 0..100 in steps of 20; at k = 5 the line sits (10 / 13) * 133 * g ≈
        // 102.3 g above the baseline.
        const double y = (2.0 * k / 13) * 133 * g + d;
        panel.Line(left, y, w, y);
        const QString label = QString::number(k * 20);
        // Right-aligns each label to the width of "100".
        panel.SetCurrentX(panel.TextWidth(QStringLiteral("100")) - panel.TextWidth(label));
        panel.SetCurrentY(y + d / 2);
        panel.Print(label);
    }
    const double middle = (left + w) / 2;
    panel.Line(middle, d, middle, h - kTopMarginPx);
    const QString caption = p < 2 ? QStringLiteral("Phi") : QStringLiteral("Oct.");
    panel.SetCurrentX(middle - panel.TextWidth(caption) / 2);
    panel.SetCurrentY(d);
    panel.Print(caption);

    // The tick offset is the negative of the region's offset; a Phi tick at index 79 falls at (79
    // * 0.026 - 1.52) w = 0.534 w.
    Evaluation.SuiteTickOffset = p < 2 ? -1.52 : -0.9;
    const int ticks[2] = {p < 2 ? 79 : 54, p < 2 ? 89 : 63};
    for (const int index : ticks) {
        const double x = (index * kTickStep + Evaluation.SuiteTickOffset) * w;
        panel.Line(x, d, x, d - kTickLengthPx);
    }
    // Leaves the second tick's index (89 or 63), so after start-up the last panel drawn sets it.
    Evaluation.SuiteTickIndex = ticks[1];
}

void DrawSuiteWaterfall(PictureSurface& panel, int p, const QImage& gradient) {
    const PanelRegion& r = kRegions[p];
    panel.SetAutoRedraw(true);
    UseUpwardPixels(panel);
    panel.Cls();
    panel.SetDrawWidth(1);
    // With one sampled second or fewer the panel is only cleared.
    if (Session.SampledSeconds <= 1) return;

    const double w = panel.widthPx(), h = panel.heightPx();
    const double d = BaselineHeight(panel), left = LabelWidth(panel);
    const analysis::GcRing& ring = r.channelA ? Analysis.GcRingA : Analysis.GcRingB;
    const int newest = r.channelA ? Analysis.GcRingSlotA : Analysis.GcRingSlotB;
    // Clamping to one less than the ring's slot count keeps the oldest age from wrapping onto the
    // newest slot.
    const int depth = std::clamp<int>(Analysis.GcWaterfallDepth, 0, analysis::kRingSlots - 1);
    auto X = [&](int m) { return (kTickStep * (r.mirror - m) - r.offset) * w; };
    // Each step of age lifts a frame by GcWaterfallSpacing vector units, and the panel's height
    // spans 2000 units.
    auto Y = [&](double v, int age) { return 2 + d + h / kVectorUnitsPerPanel * (v + Analysis.GcWaterfallSpacing * age); };

    std::uint32_t colour = 0;
    int slot = newest;
    // Oldest first, so newer frames paint over older ones; after the loop slot holds the age-0
    // slot that the outline reuses.
    for (int k = 0; k <= depth; ++k) {
        const int age = depth - k;
        slot = panels::RingSlot(newest, age);
        // Frame k takes its colour at k / depth across the gradient, e.g. depth 4 and width 256
        // gives x = 127 for k = 2; without depth or gradient the colour stays 0. The last colour
        // picked also draws the outline.
        if (depth > 0 && !gradient.isNull())
            colour = platform::FromQRgb(gradient.pixel((gradient.width() - 1) * k / depth, gradient.height() / 2));
        for (int m = r.first; m < r.last; ++m)
            panel.Line(X(m + 1), Y(ring(slot, m + 1), age), X(m), Y(ring(slot, m), age), colour);
    }
    // The newest frame closed down to the baseline and filled inside its own
    // outline, whatever colours the older frames share with it.
    std::vector<panels::CurvePoint> outline;
    // From the last column to the first at age 0, the order the fill takes the curve in.
    for (int m = r.last; m >= r.first; --m) outline.push_back({X(m), Y(ring(slot, m), 0)});
    panels::FillBetweenCurveAndHorizontal(panel, outline, d, r.fill);
    for (std::size_t i = 1; i < outline.size(); ++i)
        panel.Line(outline[i - 1].x, outline[i - 1].y, outline[i].x, outline[i].y, colour);
    panel.Line(X(r.last), Y(ring(slot, r.last), 0), X(r.last), d, colour);
    panel.Line(X(r.last), d, X(r.first), d, colour);
    panel.Line(X(r.first), Y(ring(slot, r.first), 0), X(r.first), d, colour);
    // The white baseline is drawn last so it stays over the fill.
    panel.Line(left, d, w, d, kWhite);
}

double SuitePanelScore(int p, int second) {
    const int s = panels::TableSecond(second);
    const analysis::MetricsTable& m = kRegions[p].channelA ? Analysis.MetricsA : Analysis.MetricsB;
    return m(p < 2 ? kSuitePhiRow : kSuiteOctaveRow, s);
}

// Scale(w, h, 0, 0) puts x = 0 at the right edge and y = 0 at the bottom, so i = 0, the current
// second, is drawn at the right.
void DrawSuiteHistoryStrip(PictureSurface& strip, bool phi) {
    const double w = strip.widthPx(), h = strip.heightPx();
    strip.SetAutoRedraw(true);
    strip.Scale(w, h, 0, 0);
    Evaluation.SuiteXStep = w / kHistorySeconds;
    // A score of 100 spans 40% of the height; channel A rises from 0.55 h and channel B from 0.05
    // h.
    const double unit = h * 40 / 100 / 100;
    const int current = Session.CurrentSecond;
    // Without a current second the strip is empty, as at the start.
    strip.Cls();
    if (current < 1) return;
    const int n = std::min(current, kHistorySeconds);
    const std::uint32_t colour = phi ? kSuitePhiColour : kSuiteOctaveColour;
    const int firstPanel = phi ? 0 : 2;
    const double bases[2] = {0.55 * h, 0.05 * h};
    for (int channel = 0; channel < 2; ++channel) {
        for (int i = 0; i < n; ++i) {
            const double x = i * Evaluation.SuiteXStep;
            const double y = bases[channel] + SuitePanelScore(firstPanel + channel, current - i) * unit;
            // PSet starts each channel's polyline afresh, so channel B is not joined to the end of
            // channel A's line.
            if (i == 0)
                strip.PSet(x, y, colour);
            else
                strip.LineTo(x, y, colour);
        }
    }
}

// Forces the octave mapping: index 63 gives x = (63 * 0.026 - 0.9) w = 0.738 w. It also replaces
// the SuiteXStep that the strip set.
void DrawSuiteIndexTick(PictureSurface& panel) {
    Evaluation.SuiteXStep = kTickStep;
    Evaluation.SuiteTickOffset = -0.9;
    UseUpwardPixels(panel);
    const double x = (Evaluation.SuiteTickIndex * kTickStep + Evaluation.SuiteTickOffset) * panel.widthPx();
    panel.Line(x, 0, x, panel.heightPx() - kTopMarginPx, kWhite);
}

}  // namespace evaluation
