// The spectrogram's page model against numbers worked out by hand: the
// window at its design width gives a page 6720 x 9504 twips at 15 twips per
// pixel, whose track area is 8078 twips high.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "app/evaluation/spectrogram_page.h"
#include "app/session/state.h"
#include "platform/numbers.h"

using namespace evaluation;

namespace {

SpectrogramPage DesignPage() { return {6720, 9504, 15, 15}; }

// Sets only what follows from the track count and the page; spacing, depth, page number and colour
// mode keep SpectrogramView's defaults, with spacing 5000 (56 / 0.0112 below).
SpectrogramView ViewFor(int tracks, const SpectrogramPage& page = DesignPage()) {
    SpectrogramView v;
    v.TracksPerPage = tracks;
    v.TrackWidthPct = TrackWidthPctOf(tracks);
    v.TrackHeight = TrackHeightOf(page);
    return v;
}

// A chart whose pixel (x, y) has red x and green y, so a look-up tells
// where it landed.
QImage PositionChart() {
    // 200 x 100, the size the shipped chart is checked to have, so each look-up position has its
    // own colour.
    QImage img(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) img.setPixel(x, y, qRgb(x, y, 0));
    return img;
}

struct Vectors {
    std::unique_ptr<session::BlockSpectrumTable> table = std::make_unique<session::BlockSpectrumTable>();
    // Writes the two neighbouring bins of row 1 whose mean SegmentColour uses for the segment at
    // column.
    void Set(int column, int a1, int a2) {
        (*table)(1, column) = static_cast<std::int16_t>(a1);
        (*table)(1, column + 1) = static_cast<std::int16_t>(a2);
    }
};

}  // namespace

TEST(SpectrogramPage, DesignSizeRowsAndPages) {
    const SpectrogramPage page = DesignPage();
    EXPECT_EQ(TrackHeightOf(page), 8078);
    const SpectrogramView two = ViewFor(2);
    // Row scale is 0.0056 per track. With two tracks the default spacing 5000 becomes 56 twips,
    // and 8078 / 56 = 144.25 gives 144 rows. Three tracks give 37.33 twips and 216 rows; one track
    // gives 112 twips and 72 rows.
    EXPECT_DOUBLE_EQ(RowScale(two, page), 0.0112);
    EXPECT_NEAR(two.RowSpacing * RowScale(two, page), 56.0, 1e-9);
    EXPECT_EQ(RowsPerTrack(two, page), 144);
    // Two tracks are the two channels over the same seconds, so a page holds 144 seconds and 600
    // need 5. Three tracks hold 3 x 216 = 648 seconds, so 600 fit on one page.
    EXPECT_EQ(PageCount(two, page, 600), 5);
    const SpectrogramView three = ViewFor(3);
    EXPECT_NEAR(three.RowSpacing * RowScale(three, page), 37.333333, 1e-5);
    EXPECT_EQ(RowsPerTrack(three, page), 216);
    EXPECT_EQ(PageCount(three, page, 600), 1);
    EXPECT_EQ(RowsPerTrack(ViewFor(1), page), 72);
    // Nothing loaded is still one page.
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(PageCount(ViewFor(t), page, 0), 1) << t;
}

TEST(SpectrogramPage, TrackWidthsEndTheLastTrackAtNinetyPercent) {
    EXPECT_DOUBLE_EQ(TrackWidthPctOf(1), 75);
    EXPECT_DOUBLE_EQ(TrackWidthPctOf(2), 34);
    EXPECT_DOUBLE_EQ(TrackWidthPctOf(3), 61.0 / 3);
    const SpectrogramPage page{10000, 14142, 15, 15};
    for (int t = 1; t <= 3; ++t) {
        const SpectrogramView v = ViewFor(t, page);
        // The last of t tracks ends at 9000 twips, 90% of this 10000-twip page, whatever t is,
        // while the first label stays at 10%.
        EXPECT_NEAR(TrackDrawingLeft(v, page, t) + page.PctX(v.TrackWidthPct), 9000, 1e-6) << t;
        EXPECT_NEAR(TrackLabelLeft(v, page, 1), 1000, 1e-9);
    }
}

TEST(SpectrogramPage, ThreeTracksFollowEachOtherAcrossThePage) {
    const SpectrogramPage page = DesignPage();
    SpectrogramView v = ViewFor(3);
    const int r = RowsPerTrack(v, page);
    // Tracks follow each other in time: track k starts at (k - 1) x 216 + 1, and page 2 picks up
    // after page 1's three tracks.
    EXPECT_EQ(TrackStartSecond(v, page, 1), 1);
    EXPECT_EQ(TrackStartSecond(v, page, 2), r + 1);
    EXPECT_EQ(TrackStartSecond(v, page, 3), 2 * r + 1);
    v.PageNumber = 2;
    EXPECT_EQ(TrackStartSecond(v, page, 1), 3 * r + 1);
    SpectrogramView two = ViewFor(2);
    two.PageNumber = 3;
    // Both tracks show the same stretch, one channel each, so both start at second 289, after two
    // pages of 144.
    EXPECT_EQ(TrackStartSecond(two, page, 1), 2 * 144 + 1);
    EXPECT_EQ(TrackStartSecond(two, page, 2), 2 * 144 + 1);
}

// Counting whole track heights would drop the last seconds of these (721
// seconds in two tracks gave 5 pages of 144 rows).
TEST(SpectrogramPage, PageCountKeepsTheLastSeconds) {
    const SpectrogramPage page = DesignPage();
    struct Case {
        int tracks;
        int seconds;
        int pages;
    };
    // Each count is seconds over seconds per page, rounded up. Two tracks hold 144 a page (721
    // gives 6, 2881 gives 21). One track holds 72 (649 gives 10), and three tracks hold 648 (1297
    // gives 3, 648 exactly 1).
    for (const Case& c : {Case{2, 720, 5}, Case{2, 721, 6}, Case{2, 865, 7}, Case{2, 2881, 21}, Case{2, 3601, 26},
                          Case{1, 649, 10}, Case{3, 649, 2}, Case{3, 1297, 3}, Case{3, 648, 1}}) {
        SCOPED_TRACE(testing::Message() << c.tracks << " tracks, " << c.seconds << " s");
        EXPECT_EQ(PageCount(ViewFor(c.tracks), page, c.seconds), c.pages);
    }
}

// Every second of every recording length the tables hold is on exactly one
// row of one page (per channel with two tracks), and the last page is not empty.
TEST(SpectrogramPage, EverySecondLandsOnExactlyOnePageRow) {
    for (const SpectrogramPage& page : {DesignPage(), SpectrogramPage{11906, 16838, 15, 15}}) {
        for (int tracks = 1; tracks <= 3; ++tracks) {
            for (double spacing : {3000.0, 5000.0, 7777.0}) {
                SpectrogramView v = ViewFor(tracks, page);
                v.RowSpacing = spacing;
                const int rows = RowsPerTrack(v, page);
                ASSERT_GT(rows, 0);
                // With two tracks only track 1 is walked, since track 2 covers the same seconds
                // for the other channel and would count each one twice.
                const int tracksPerChannel = tracks == 2 ? 1 : tracks;
                for (int n = 1; n <= session::kTableSeconds; ++n) {
                    const int pages = PageCount(v, page, n);
                    // Indexed by second, 1 to n; index 0 stays unused.
                    std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
                    int lastPageRows = 0;
                    for (int p = 1; p <= pages; ++p) {
                        v.PageNumber = p;
                        for (int t = 1; t <= tracksPerChannel; ++t) {
                            const int s0 = TrackStartSecond(v, page, t);
                            for (int i = 1; i <= rows; ++i) {
                                const int s = s0 + i - 1;
                                // Rows past the recording's end are blank on the last page and are
                                // not counted.
                                if (s < 1 || s > n) continue;
                                ++seen[static_cast<std::size_t>(s)];
                                if (p == pages) ++lastPageRows;
                            }
                        }
                    }
                    // The search starts at index 1; a second seen zero times or more than once
                    // fails.
                    const auto wrong = std::find_if(seen.begin() + 1, seen.end(), [](int k) { return k != 1; });
                    ASSERT_EQ(wrong, seen.end()) << "second " << (wrong - seen.begin()) << " of " << n << ", "
                                                 << tracks << " tracks, spacing " << spacing;
                    ASSERT_GT(lastPageRows, 0) << n << " seconds, " << tracks << " tracks";
                }
            }
        }
    }
}

TEST(SpectrogramPage, ChartLookUpLandsWhereTheHandWorkedExamplesSay) {
    const QImage chart = PositionChart();
    SpectrogramView v;
    v.ColourMode = kChartMode;
    Vectors vec;
    // Returns the red and green of the looked-up colour, which on PositionChart are the x and y
    // the look-up landed on.
    auto at = [&](int column, int a1, int a2, std::int16_t threshold) {
        vec.Set(column, a1, a2);
        const std::uint32_t c = SegmentColour(v, threshold, *vec.table, 1, column, chart, 15, 15);
        return std::pair{platform::RedOf(c), platform::GreenOf(c)};
    };
    struct Case {
        int column, a1, a2, threshold, x, y;
    };
    // The column picks x, falling as the column rises (54 gives 196, 121 gives 1). y is 100 x mean
    // / threshold, clamped to 0..99: 200 and 300 average 250, a quarter of 1000, giving 25. A mean
    // at or above the threshold gives 99, even for 32767 pairs; a negative mean or a zero
    // threshold gives 0.
    for (const Case& c : {Case{54, 0, 0, 1000, 196, 0}, Case{60, 0, 0, 1000, 161, 0}, Case{84, 0, 0, 1000, 70, 0},
                          Case{121, 0, 0, 1000, 1, 0}, Case{84, 200, 300, 1000, 70, 25}, Case{84, 1000, 1000, 1000, 70, 99},
                          Case{84, 5000, 9000, 1000, 70, 99}, Case{84, -300, -100, 1000, 70, 0}, Case{84, 400, 400, 0, 70, 0},
                          Case{84, 32767, 32767, 2501, 70, 99}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " values " << c.a1 << "," << c.a2);
        EXPECT_EQ(at(c.column, c.a1, c.a2, static_cast<std::int16_t>(c.threshold)), std::pair(c.x, c.y));
    }
}

TEST(SpectrogramPage, GreyFollowsTheMeanAgainstTheThreshold) {
    SpectrogramView v;
    Vectors vec;
    const QImage chart = SpectrogramColourChart();
    struct Case {
        int a1, a2, threshold, grey;
    };
    // Grey is 255 x (1 - mean / threshold), rounded and clamped. A mean of 250 against 1000 gives
    // 191.25, so 191, and 125 against 250 gives 127.5, so 128. A mean of 0 or below is white; a
    // mean at or above the threshold, or a zero threshold, is black.
    for (const Case& c : {Case{200, 300, 1000, 191}, Case{0, 0, 1000, 255}, Case{500, 1500, 1000, 0},
                          Case{1, 2, 1, 0}, Case{0, 0, 1, 255}, Case{-100, -50, 1000, 255}, Case{100, 100, 0, 0},
                          Case{32767, 32767, 2501, 0}, Case{125, 125, 250, 128}}) {
        SCOPED_TRACE(testing::Message() << c.a1 << "," << c.a2 << " threshold " << c.threshold);
        vec.Set(70, c.a1, c.a2);
        EXPECT_EQ(SegmentColour(v, static_cast<std::int16_t>(c.threshold), *vec.table, 1, 70, chart, 15, 15),
                  platform::RGB(c.grey, c.grey, c.grey));
    }
    // A mode other than the default and kChartMode yields 0.
    v.ColourMode = 3;
    EXPECT_EQ(SegmentColour(v, 1000, *vec.table, 1, 70, chart, 15, 15), 0u);
}

TEST(SpectrogramPage, TheChartHoldsItsReferenceColours) {
    const QImage& chart = SpectrogramColourChart();
    ASSERT_EQ(chart.size(), QSize(200, 100));
    struct Sample {
        int x, y, r, g, b;
    };
    for (const Sample& s : {Sample{0, 0, 255, 255, 255}, Sample{60, 99, 31, 6, 255}, Sample{100, 50, 245, 126, 216},
                            Sample{160, 99, 255, 14, 5}, Sample{199, 75, 254, 195, 189}, Sample{40, 25, 220, 221, 252},
                            Sample{140, 75, 254, 51, 107}}) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        EXPECT_EQ(chart.pixel(s.x, s.y), qRgb(s.r, s.g, s.b));
    }
}

TEST(SpectrogramPage, KnobThresholdsAndClamping) {
    struct Case {
        int knob, clamped, threshold;
    };
    // The knob is first clamped in place to 52..1492, then threshold is 1 + (knob - 52) x 2500 /
    // 1440, rounded. So 772 gives 1251 and 773 gives 1252.74, so 1253; 0 and -400 act as 52, and
    // 20000 as 1492.
    for (const Case& c : {Case{52, 52, 1}, Case{772, 772, 1251}, Case{773, 773, 1253}, Case{1492, 1492, 2501},
                          Case{0, 52, 1}, Case{-400, 52, 1}, Case{20000, 1492, 2501}}) {
        SCOPED_TRACE(c.knob);
        auto knob = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(SpectrogramThresholdFromSlider(knob), c.threshold);
        EXPECT_EQ(knob, c.clamped);
    }
}

TEST(SpectrogramPage, SpacingReanchorsAtItsClampDepthDoesNot) {
    // The anchor holds a pointer y in twips and the value there; spacing doubles for each 350
    // twips down and halves for each 350 up.
    RowDragAnchor spacing{1000, 5000};
    EXPECT_NEAR(DragRowSpacing(spacing, 1350), 10000, 1e-9);  // 350 twips down doubles
    // At the clamp, the anchor moves to this y and kMinRowSpacing (3000, as the 6000 below shows),
    // so the way back grows from there at once.
    EXPECT_EQ(DragRowSpacing(spacing, -2000), kMinRowSpacing);
    EXPECT_EQ(spacing.y, -2000);
    EXPECT_NEAR(DragRowSpacing(spacing, -1650), 6000, 1e-9);  // grows at once on the way back

    // Depth doubles for each 1000 twips up and halves for each 1000 down, up to 2500, and its
    // anchor never moves. So 500 up is 1800 x 2^0.5 = 2545.6, still clamped.
    const RowDragAnchor depth{5000, 1800};
    EXPECT_NEAR(DragRowDepth(depth, 4000), 2500, 1e-9);  // 3600 clamped
    EXPECT_NEAR(DragRowDepth(depth, 4500), 2500, 1e-9);  // still past the clamp point
    EXPECT_NEAR(DragRowDepth(depth, 5000), 1800, 1e-9);
    EXPECT_NEAR(DragRowDepth(depth, 6000), 900, 1e-9);  // 1000 twips down halves
    // 15000 twips down would be 1800 / 2^15, below the floor.
    EXPECT_EQ(DragRowDepth(depth, 20000), kMinRowDepth);
}
