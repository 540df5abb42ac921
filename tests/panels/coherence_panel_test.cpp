// The coherence panel: the golden-mean and octave lines, the peak markers at
// the columns of the second shown, the peak bars at their ratio positions,
// the front fill and the gain drag.
#include <QPoint>

#include <cmath>
#include <set>

#include "app/look/skin_table.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/panel_controls.h"
#include "panels_env.h"

namespace panels_test {
namespace {

// Colours in the &HBBGGRR form that Px returns: the golden-mean line and marker, and the octave
// line and marker.
constexpr std::uint32_t kPhi = 0xE88284, kOctave = 0x474AE1;

class CoherencePanel : public PanelsTest {
protected:
    // Device pixel of a point in the box's upward pixel scale.
    static QPoint At(const PictureBox* pic, double x, double y) { return {pic->toPixelX(x), pic->toPixelY(y)}; }
    // Maps the box-scale point to a device pixel through At, then reads the colour shown there.
    static std::uint32_t PxAt(const PictureBox* pic, double x, double y) {
        const QPoint p = At(pic, x, y);
        return Px(pic, p.x(), p.y());
    }
    // Collects every colour along row 1 of a strip image, so a test can ask whether a pixel wears
    // any of that strip's colours.
    static std::set<std::uint32_t> StripColours(const QImage& strip) {
        std::set<std::uint32_t> s;
        for (int x = 0; x < strip.width(); ++x) s.insert(panels::StripPixel(strip, x, 1));
        return s;
    }
};

// The width spans 14 ratio units. The golden mean stands at (10·Phi − 11)/14 of the width and the
// octave at 9/14. Depth 0 leaves only the newest frame, so no waterfall hides the lines.
TEST_F(CoherencePanel, TheGoldenMeanAndTheOctaveStandAtTheirRatios) {
    LoadSines(12);
    Analysis.GcWaterfallDepth = 0;
    Replay(1, 6);
    for (const PictureBox* pic : {P().picGCA.data(), P().picGCB.data()}) {
        const double W = pic->widthPx(), H = pic->heightPx();
        // If Phi is 1.618, this gives 10·1.618 − 11 = 5.18 units, about 37% of the width. H − 2 is
        // two pixels below the top in the upward scale.
        EXPECT_EQ(PxAt(pic, (10 * Analysis.Phi - 11) * W / 14, H - 2), kPhi);
        EXPECT_EQ(PxAt(pic, 9 * W / 14, H - 2), kOctave);
    }
}

TEST_F(CoherencePanel, MarkersStandAtThePeakColumnsOfTheSecondShownUnlessSteppingBackOrATestRecording) {
    LoadSines(12);
    Analysis.GcWaterfallDepth = 0;
    Feedback.RewardScheme = 0;  // markers of height 100
    struct Case {
        const char* name;
        bool steppingBack;
        const char* tag;
        bool shown;
    };
    // Only the first case shows markers. Stepping back hides them, and so does a session tag of
    // the gc-test-1 kind.
    for (Case c : {Case{"shown", false, "Cortaviq", true}, Case{"stepping back", true, "Cortaviq", false},
                   Case{"test recording", false, "gc-test-1", false}}) {
        SCOPED_TRACE(c.name);
        Analysis.SteppingBackward = c.steppingBack;
        Session.SessionFileTag = c.tag;
        Replay(1, 6);
        const PictureBox* pic = P().picGCA;
        // u is one unit of a 125-unit height. Height t + 2 + 60u lies 60 units above the base
        // line, inside markers 100 units tall.
        const double H = pic->heightPx(), t = pic->TextHeight("0"), u = H / 125;
        for (int e : {1, 4}) {
            // Peak column of element e at second 6. The assertion keeps the check away from a
            // column-1 or absent peak.
            const int column = Analysis.PeaksA(e, 6);
            ASSERT_GT(column, 1);
            const std::uint32_t got = PxAt(pic, panels::CoherenceColumnX(column), t + 2 + 60 * u);
            if (c.shown)
                EXPECT_EQ(got, e == 1 ? kPhi : kOctave) << "element " << e;
            else
                EXPECT_NE(got, e == 1 ? kPhi : kOctave) << "element " << e;
        }
    }
}

TEST_F(CoherencePanel, PeakBarsStandAtTheRatioPositionsAsHighAsTheWaterfallReaches) {
    LoadSines(12);
    Analysis.SteppingBackward = true;  // no markers over the bars
    Replay(1, 8);
    for (const PictureBox* pic : {P().picGCA.data(), P().picGCB.data()}) {
        const double W = pic->widthPx(), H = pic->heightPx();
        // c is one ratio unit, f maps 2000 value units onto the height, and yb is the base line
        // just above the text.
        const double c = W / 14, f = H / 2000, yb = pic->TextHeight("0") + 2;
        // The oldest frame's lift alone reaches spacing x depth.
        const double lift = Analysis.GcWaterfallSpacing * Analysis.GcWaterfallDepth * f;
        const auto phiColours = StripColours(P().picPhiTr), octColours = StripColours(P().picOctTr);
        // Sampling at 0.9 of the lift keeps the pixel inside the bar despite rounding.
        EXPECT_TRUE(phiColours.count(PxAt(pic, c * (10 * Analysis.Phi - 11), yb + lift * 0.9)));
        EXPECT_TRUE(octColours.count(PxAt(pic, 9 * c, yb + lift * 0.9)));
        // Above the top of the bars nothing of them shows.
        const double top = yb + (Analysis.GcWaterfallSpacing * Analysis.GcWaterfallDepth + 1000) * f;
        // Checked only when the top lies inside the box. The pixel read is 3 pixels above it.
        if (top < H) { EXPECT_FALSE(phiColours.count(PxAt(pic, c * (10 * Analysis.Phi - 11), top + 3))); }
    }
}

TEST_F(CoherencePanel, TheFrontFillStaysBetweenTheBaseLineAndTheNewestCurve) {
    LoadSines(12);
    Analysis.GcWaterfallDepth = 0;
    Replay(1, 6);
    const PictureBox* pic = P().picGCA;
    const double W = pic->widthPx(), H = pic->heightPx(), t = pic->TextHeight("0");
    const double v = H / 2000;
    const int s0 = Analysis.GcRingSlotA;
    const double xMid = panels::CoherenceColumnX(70);
    // Height of the newest frame's curve at column 70, taken from ring slot s0 and scaled by v.
    const double curve = t + 2 + Analysis.GcRingA(s0, 70) * v;
    // Midway between base line and curve must hold the fill colour, while 3 pixels above the curve
    // must not.
    EXPECT_EQ(PxAt(pic, xMid, (t + curve) / 2), look::SkinColor(6));
    EXPECT_NE(PxAt(pic, xMid, curve + 3), look::SkinColor(6));
    // Frames below the base line fill down to it and nothing leaks above.
    for (int j = 1; j <= analysis::kVectorColumns; ++j) Analysis.GcRingA(s0, j) = -100;
    // All columns now read −100, so the redrawn curve lies 100 units below the base line.
    panels::DrawCoherencePanelA();
    const double below = t + 2 - 100 * v;
    EXPECT_EQ(PxAt(pic, xMid, (t + below) / 2), look::SkinColor(6));
    // Three heights above the base line across the middle column must all be free of the fill
    // colour.
    for (double y : {t + 5, H / 2, H - 3}) EXPECT_NE(PxAt(pic, W / 2, y), look::SkinColor(6)) << y;
}

// Each 2 pixels up adds one to a position g that starts at 100, and the gain is 100^(g/100).
TEST_F(CoherencePanel, AGainDragRedrawsBothBoxesLiveAndTheReleaseInFull) {
    LoadSines(12);
    Replay(1, 6);
    PictureBox* pic = P().picGCB;
    const QPoint start(60, 60);
    Hover(pic, start);
    Press(pic, start);
    // Once g reaches its limit of 120, the anchor moves there. From that anchor, 4 pixels down
    // makes 2 steps, giving g = 118.
    DragTo(pic, start - QPoint(0, 20));  // 20 pixels up: g = 110
    EXPECT_DOUBLE_EQ(Analysis.GcGain, std::pow(100.0, 1.1));
    // While dragging, both boxes are drawn live, with AutoRedraw off.
    EXPECT_FALSE(P().picGCA->AutoRedraw());
    EXPECT_FALSE(P().picGCB->AutoRedraw());
    DragTo(pic, start - QPoint(0, 100));  // beyond 120: clamped, gain kept
    EXPECT_DOUBLE_EQ(Analysis.GcGain, std::pow(100.0, 1.1));
    DragTo(pic, start - QPoint(0, 96));  // two steps down from the limit
    EXPECT_DOUBLE_EQ(Analysis.GcGain, std::pow(100.0, 1.18));
    Release(pic, start - QPoint(0, 96));
    EXPECT_TRUE(P().picGCA->AutoRedraw());
    EXPECT_TRUE(P().picGCB->AutoRedraw());
    // The release redraws in full at the replay position, with AutoRedraw restored on both boxes
    // and the front fill back at column 70.
    EXPECT_EQ(Session.CurrentSecond, Session.ReplayPos);
    const double t = pic->TextHeight("0");
    EXPECT_EQ(PxAt(pic, panels::CoherenceColumnX(70), t + 3), look::SkinColor(6));
}

}  // namespace
}  // namespace panels_test
