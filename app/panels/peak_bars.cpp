/*
 * Draws two vertical bars over each coherence waterfall, each as long as the highest point the
 * shown waterfall reaches at one ring column and shaded along its golden-mean or octave colour
 * strip. The ring, its newest slot, the gain and the waterfall depth and spacing all come from the
 * shared analysis state.
 */
#include "app/panels/peak_bars.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"

namespace panels {

namespace {

constexpr int kPhiColumn = 83;
constexpr int kOctaveColumn = 59;

void DrawPeakBars(platform::PictureBox* pic, const analysis::GcRing& ring, int newestSlot) {
    if (!pic) return;
    const AnalysisState& a = Analysis;
    const double W = pic->widthPx(), H = pic->heightPx();
    const double c = W / 14.0;
    const double f = H * a.GcGain / 200000.0;
    const double yb = pic->TextHeight("0") + 2;
    pic->SetDrawWidth(3);
    const int D = std::clamp<int>(a.GcWaterfallDepth, 0, analysis::kRingSlots - 1);
    double hPhi = 0, hOct = 0;
    // A slot n steps old is lifted by n spacings, as in the waterfall, so the bar reaches the
    // highest lifted curve.
    for (int k = 0; k <= D; ++k) {
        const int n = D - k;
        const int slot = RingSlot(newestSlot, n);
        hPhi = std::max(hPhi, (a.GcWaterfallSpacing * n + ring(slot, kPhiColumn)) * f);
        hOct = std::max(hOct, (a.GcWaterfallSpacing * n + ring(slot, kOctaveColumn)) * f);
    }
    // With W = 700, c = 50 and the octave bar stands at x = 450.
    const double xPhi = c * (10 * a.Phi - 11);
    const double xOct = 9 * c;
    auto bar = [&](const QImage& strip, double x, double h) {
        pic->PSet(xOct, yb, pic->ForeColor());
        for (int i = 0; i <= 15; ++i) {
            const int sx = static_cast<int>(std::nearbyint((strip.width() - 1) * i / 15.0));
            pic->LineTo(x, yb + h * i / 15.0, StripPixel(strip, sx, strip.height() / 2));
        }
    };
    bar(Panels().picPhiTr, xPhi, hPhi);
    bar(Panels().picOctTr, xOct, hOct);
    pic->SetDrawWidth(1);
}

}  // namespace

void DrawPeakBarsA() { DrawPeakBars(Panels().picGCA, Analysis.GcRingA, Analysis.GcRingSlotA); }
void DrawPeakBarsB() { DrawPeakBars(Panels().picGCB, Analysis.GcRingB, Analysis.GcRingSlotB); }

}  // namespace panels
