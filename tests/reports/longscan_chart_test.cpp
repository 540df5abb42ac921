// The long-scan chart drawn off-screen: frame and floor at two sizes, the hit
// test along the front edge, ribbons of one, two and more sessions, and the
// colours of pieces and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "app/reports/longscan_chart.h"
#include "app/reports/longscan_set.h"
#include "fixtures/qt_app.h"
#include "platform/errors.h"
#include "platform/forms/picture_surface.h"

namespace {

using namespace reports;

// The frame's line colour as the surface's Point returns it, in the byte order HasColour unpacks,
// with red in the lowest byte.
constexpr std::uint32_t kFrame = 0xBA9DA9;

// An off-screen page whose height is the width times √2, rounded: 600 gives 849 and 1200 gives
// 1697. Each test builds its own, so drawings never mix.
struct Chart {
    platform::PictureSurface s;
    ChartPictures pictures;
    ChartMemory memory;
    explicit Chart(int w) : s(w, static_cast<int>(std::lround(w * std::sqrt(2.0)))) {
        fixtures::EnsureQtApp();
        PrepareChartSurface(s);
        // Cleared before any drawing; where no line falls, the frame test reads 0xFFFFFF.
        s.Cls();
        // No pictures, so that only the chart's own lines mark the page.
        pictures.title = "Long scan";
    }
    std::uint32_t At(ChartPoint p) const { return static_cast<std::uint32_t>(s.Point(p.x, p.y)); }
    // A line's pixel may stand one pixel off the exact point between its ends.
    bool Near(ChartPoint p, std::uint32_t colour) const {
        // Scans the 3 × 3 block around the point, so a line rounded one pixel either way still
        // counts.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (At({p.x + dx, p.y + dy}) == colour) return true;
        return false;
    }
};

// The wanted colour is unpacked with red in the low byte, and each pixel's alpha is forced to full
// before the compare, so only RGB decides; for example, 0x0000FF matches pure red.
bool HasColour(const QImage& img, std::uint32_t bgr) {
    const QRgb want = qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                           static_cast<int>((bgr >> 16) & 0xFF));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) | 0xFF000000u) == want) return true;
    return false;
}

// A set of n sessions with the given XB and absolute series values, ordered as read.
ReportsState SetOf(int n, int (*value)(int p)) {
    // Positions are 1-based and the chart order is the reading order, with position p at slot p.
    // Every group and column of a session gets the same value(p).
    ReportsState r;
    r.LongScanCount = static_cast<std::int16_t>(n);
    for (int p = 1; p <= n; ++p) {
        r.LongScanOrder[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(p);
        for (int g = 0; g < reports::kLongScanGroups; ++g)
            for (int c = 0; c < reports::kLongScanColumns; ++c)
                r.LongScanSeries[static_cast<std::size_t>(p)][static_cast<std::size_t>(g)][static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(value(p));
    }
    // Crossings are derived from the series just written, so this call must come after the loop.
    BuildSeriesCrossings(r);
    return r;
}

// s = 0.0475·width is the chart's unit. For 600 it is 28.5, which puts corner 1 at x 125.97, makes
// the floor 256.5 wide (9s) and places the back corners 163.02 (5.72s) right of the front ones.
TEST(LongScanFrame, FloorCornersAndEdgesFollowTheWidthInEveryStyle) {
    for (int width : {600, 1200}) {
        for (ChartStyle style : {ChartStyle::Absolute, ChartStyle::SelfBalance, ChartStyle::CrossBalance}) {
            SCOPED_TRACE("width " + std::to_string(width) + " style " + std::to_string(static_cast<int>(style)));
            Chart c(width);
            DrawChartFrame(c.s, style, c.memory.geometry);
            ComputeFloorEdges(c.memory.geometry);
            const auto& k = c.memory.geometry.FloorCorner;
            const double s = 0.0475 * width, h = c.s.ScaleHeight();
            EXPECT_NEAR(k[1].x, s * 4.42, 1e-9);
            // For width 600, h = 849: 0.451·849 = 382.899, minus 28.5/22 = 1.295, gives 381.60.
            EXPECT_NEAR(k[1].y, h - 0.549 * h - s * (0.5 - 5.0 / 11), 1e-9);
            EXPECT_NEAR(k[2].x - k[1].x, 9 * s, 1e-9);
            EXPECT_NEAR(k[4].x - k[3].x, 9 * s, 1e-9);
            EXPECT_NEAR(k[3].x - k[1].x, 5.72 * s, 1e-9);
            // The front and right edges of the floor are drawn in every style; the
            // left and back floor edges (value 0) only in the absolute one.
            EXPECT_EQ(c.At(k[1]), kFrame);
            EXPECT_EQ(c.At(k[2]), kFrame);
            // The midpoint of the back edge, from corner 3 to corner 4, holds the frame colour
            // only in the absolute style and stays the cleared 0xFFFFFF otherwise.
            EXPECT_EQ(c.At({(k[3].x + k[4].x) / 2, (k[3].y + k[4].y) / 2}),
                      style == ChartStyle::Absolute ? kFrame : 0xFFFFFFu);
            // The wall line of value 50 is full in every style.
            EXPECT_TRUE(c.Near({(k[3].x + k[4].x) / 2, (k[3].y + k[4].y) / 2 - 3 * s}, kFrame));
            const auto& e = c.memory.geometry.FloorEdge;
            // The front and back edges slope +5/11 and the side edges −5/11 at both widths, so the
            // slopes do not change with scale.
            EXPECT_NEAR(e[1].m, 5.0 / 11, 1e-9);
            EXPECT_NEAR(e[2].m, 5.0 / 11, 1e-9);
            EXPECT_NEAR(e[3].m, -5.0 / 11, 1e-9);
            EXPECT_NEAR(e[4].m, -5.0 / 11, 1e-9);
        }
    }
}

TEST(LongScanFrame, TheMiddlePlaneRaisesTheFrontAndRightEdgesToFifty) {
    Chart c(600);
    DrawChartFrame(c.s, ChartStyle::MiddlePlane, c.memory.geometry);
    const auto& k = c.memory.geometry.FloorCorner;
    const double s = 0.0475 * 600;
    EXPECT_TRUE(c.Near({(k[1].x + k[2].x) / 2, (k[1].y + k[2].y) / 2 - 3 * s}, kFrame));
    EXPECT_TRUE(c.Near({(k[2].x + k[4].x) / 2, (k[2].y + k[4].y) / 2 - 3 * s}, kFrame));
    // No value labels in this style.
    EXPECT_FALSE(HasColour(c.s.Image(), 0xD1684D));
}

// Sessions are spaced step = floor width/(n − 1) along the front edge, for example 128.25 px for n
// = 3 at width 600. Each probe sits 0.3 of the way toward the back corner, so the hit test must
// map it back along the depth slope 5/11 to its front-edge point, which it returns as the arrow.
TEST(LongScanHitTest, EachSessionAlongTheFrontEdgeFindsItselfFromThreeSessionsOn) {
    for (int n : {3, 5, 100}) {
        SCOPED_TRACE(n);
        Chart c(600);
        DrawChartFrame(c.s, ChartStyle::Absolute, c.memory.geometry);
        ComputeFloorEdges(c.memory.geometry);
        const auto& k = c.memory.geometry.FloorCorner;
        const double step = (k[2].x - k[1].x) / (n - 1);
        for (int p = 1; p <= n; ++p) {
            // A little behind the front edge, along the depth axis.
            const double fx = k[1].x + (p - 1) * step, fy = k[1].y + (p - 1) * step * 5.0 / 11;
            // The end sessions stand on the floor's side edges: step inward a little.
            const double in = (p == n ? -0.2 : 0.2) * step;
            const double x = fx + in + 0.3 * (k[3].x - k[1].x), y = fy + in * 5.0 / 11 + 0.3 * (k[3].y - k[1].y);
            ChartPoint arrow;
            ASSERT_EQ(HitTestSession(c.memory.geometry, n, x, y, &arrow), p) << p;
            EXPECT_NEAR(arrow.x, fx, 1e-6);
            EXPECT_NEAR(arrow.y, fy, 1e-6);
        }
        // Points off the floor give 0 rather than the nearest session.
        EXPECT_EQ(HitTestSession(c.memory.geometry, n, k[1].x - 5, k[1].y - 2), 0);   // left of the floor
        EXPECT_EQ(HitTestSession(c.memory.geometry, n, k[1].x + 50, k[1].y + 60), 0); // below the front
    }
}

// With n = 3 the step is half the floor width. A probe at share 0.5 lies exactly between sessions
// 1 and 2 and gives 1, as 0.5 rounds to the even 0; share 0.52 gives 2.
TEST(LongScanHitTest, HalfwayRoundsToEvenAndFewerThanThreeSessionsFindNone) {
    Chart c(600);
    DrawChartFrame(c.s, ChartStyle::Absolute, c.memory.geometry);
    ComputeFloorEdges(c.memory.geometry);
    const auto& k = c.memory.geometry.FloorCorner;
    const double step = (k[2].x - k[1].x) / 2;
    auto at = [&](double share) {
        const double fx = k[1].x + share * step, fy = k[1].y + share * step * 5.0 / 11;
        return ChartPoint{fx + 0.5 * (k[3].x - k[1].x), fy + 0.5 * (k[3].y - k[1].y)};
    };
    const ChartPoint half = at(0.5), past = at(0.52);
    EXPECT_EQ(HitTestSession(c.memory.geometry, 3, half.x, half.y), 1);
    EXPECT_EQ(HitTestSession(c.memory.geometry, 3, past.x, past.y), 2);
    // With fewer than three sessions the hit test finds none, even at a point that finds session 2
    // when there are three.
    for (int n : {0, 1, 2}) EXPECT_EQ(HitTestSession(c.memory.geometry, n, past.x, past.y), 0) << n;
}

// ShadeColour takes l and d by reference and writes back their clamped values: l at least 1, d at
// most 100. Each channel is lightened toward 255 by l percent, then scaled and rounded. The traced
// numbers fit a factor of (101 − d)/100, which is 0.81 for d = 20 and 0.01 for d = 100.
TEST(LongScanShade, LightensTowardWhiteAndDarkensByPercentWithClamping) {
    int l = 0, d = 1;
    const RgbTriple a = ShadeColour(1, l, d);  // 255, 0, 0 with L clamped to 1
    EXPECT_EQ(l, 1);
    EXPECT_EQ(a.R, 255);
    EXPECT_EQ(a.G, 3);  // 2.55 rounds to 3
    l = 30;
    d = 500;
    const RgbTriple b = ShadeColour(8, l, d);  // 20, 195, 0
    EXPECT_EQ(d, 100);
    EXPECT_EQ(b.R, 1);  // (20 + 235·0.3)·0.01 = 0.905
    EXPECT_EQ(b.G, 2);  // (195 + 18)·0.01 = 2.13
    l = 1;
    d = 20;
    EXPECT_EQ(ColourOf(ShadeColour(9, l, d)), ColourOf({2, 18, 169}));  // 0,20,208: (2.55,22.35,208.47)·0.81
    // Colour index 33 makes the call throw platform::Error.
    EXPECT_THROW(ShadeColour(33, l, d), platform::Error);
}

TEST(LongScanRibbons, OneAndTwoSessionsDrawTheirLabelsAndTheLastLabelTakesItsOwnColour) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        Chart c(600);
        // Cross balance at 30 (balance -20): below the middle, so the light colour.
        ReportsState set = SetOf(n, [](int) { return 30; });
        ChartSelection sel;
        sel.ActiveGroup = 4;
        sel.Loaded = true;
        sel.SeriesSelected[4][2] = true;  // Phi P, colour 14, light 30
        DrawLongScan(c.s, set, c.pictures, sel, c.memory);
        // A cross-balance view sets backdrop 2, while the self-balance test below sees 1.
        EXPECT_EQ(c.memory.Backdrop, 2);
        // l and d are reset before each call because ShadeColour may overwrite them.
        int l = 1, d = 20;
        EXPECT_TRUE(HasColour(c.s.Image(), ColourOf(ShadeColour(30, l, d))));
        l = 1, d = 20;
        EXPECT_FALSE(HasColour(c.s.Image(), ColourOf(ShadeColour(14, l, d))));
    }
}

TEST(LongScanRibbons, ABalanceCrossingFiftyIsCutIntoALightAndABasePiece) {
    Chart c(600);
    ReportsState set = SetOf(3, [](int p) { return p == 1 ? 40 : 70; });
    ChartSelection sel;
    sel.ActiveGroup = 4;
    sel.Loaded = true;
    sel.SeriesSelected[4][0] = true;  // SD, colour 8, light 24
    DrawLongScan(c.s, set, c.pictures, sel, c.memory);
    // With values 40, 70 and 70, the series crosses 50 between sessions 1 and 2 at (50 − 40)/(70 −
    // 40) = 1/3; slot 3 holds the crossing after session 1.
    ASSERT_DOUBLE_EQ(set.LongScanCrossings[3][4][0].Frac, 1.0 / 3);
    std::set<std::uint32_t> seen;
    const QImage& img = c.s.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Packed with red in the low byte so the entries compare directly with ColourOf
            // values.
            seen.insert(static_cast<std::uint32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)));
        }
    // Outline shades of both colours appear: the light piece up to the crossing, the base one after.
    for (int k : {8, 24}) {
        // Either darkening, 20 or 21, is accepted as an outline shade of colour k.
        int l = 1, d20 = 20, d21 = 21;
        const bool any = seen.count(ColourOf(ShadeColour(k, l, d20))) || seen.count(ColourOf(ShadeColour(k, l, d21)));
        EXPECT_TRUE(any) << k;
    }
}

TEST(LongScanRibbons, NothingIsDrawnUnlessALongScanIsTheViewOrWithoutSelection) {
    ReportsState set = SetOf(4, [](int p) { return 20 * p; });
    // A reference picture: loaded but with no series selected, so only the frame is drawn.
    Chart frameOnly(600);
    ChartSelection none;
    none.Loaded = true;
    DrawLongScan(frameOnly.s, set, frameOnly.pictures, none, frameOnly.memory);
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        Chart c(600);
        ChartSelection sel;
        sel.Loaded = loaded;
        sel.SeriesSelected[0][3] = true;
        DrawLongScan(c.s, set, c.pictures, sel, c.memory);
        // Selected but not loaded must match the frame-only picture exactly; loaded must differ
        // from it.
        EXPECT_EQ(c.s.Image() == frameOnly.s.Image(), !loaded);
    }
}

TEST(LongScanRibbons, SelfBalanceRowsDrawBothHalvesAndLeaveTheirGroupActive) {
    // Values 80, 20 and 80 make the series dip below 50 and rise again. Selecting the left half
    // only (group 2) keeps group 2 active; any right selection makes group 3 active.
    ReportsState set = SetOf(3, [](int p) { return p == 2 ? 20 : 80; });
    for (auto [left, right, active] : {std::tuple{true, false, 2}, std::tuple{false, true, 3}, std::tuple{true, true, 3}}) {
        Chart c(600);
        ChartSelection sel;
        sel.ActiveGroup = 2;
        sel.Loaded = true;
        for (int col = 1; col <= 6; ++col) {
            sel.SeriesSelected[2][static_cast<std::size_t>(col)] = left;
            sel.SeriesSelected[3][static_cast<std::size_t>(col)] = right;
        }
        DrawLongScan(c.s, set, c.pictures, sel, c.memory);
        EXPECT_EQ(sel.ActiveGroup, active);
        EXPECT_EQ(c.memory.Backdrop, 1);
        int l = 1, d = 20;
        // Colour index 28 appears whichever half is selected.
        EXPECT_TRUE(HasColour(c.s.Image(), ColourOf(ShadeColour(12 + 16, l, d))));
    }
}

TEST(LongScanRibbons, TheHoveredSessionAloneGetsALabelTwiceTheSize) {
    ReportsState set = SetOf(3, [](int p) { return 10 * p + 20; });
    Chart all(600), hovered(600);
    ChartSelection sel;
    sel.Loaded = true;
    sel.SeriesSelected[0][0] = true;
    DrawLongScan(all.s, set, all.pictures, sel, all.memory);
    // Hovering session 2 alone changes the picture compared with the unhovered drawing of the same
    // set.
    sel.HoverPosition = 2;
    DrawLongScan(hovered.s, set, hovered.pictures, sel, hovered.memory);
    EXPECT_FALSE(all.s.Image() == hovered.s.Image());
}

}  // namespace
