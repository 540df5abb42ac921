// The spectrum panel: growth away from the scale, where a frequency lands,
// the newest second in front, the front fill, and the gain and top-frequency
// drags through real pointer input.
#include <QPoint>

#include <cmath>

#include "app/look/skin_table.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/panels/panel_controls.h"
#include "app/panels/spectrum_panel.h"
#include "panels_env.h"

namespace panels_test {
namespace {

using panels::StripPixel;

// Pixels of the fill colour from the scale side of a row outwards.
int FillExtent(const PictureBox* pic, int row, bool mirrored) {
    const int w = pic->widthPx();
    int n = 0;
    for (int i = 0; i < w; ++i) {
        const int x = mirrored ? w - 1 - i : i;
        if (Px(pic, x, row) != look::SkinColor(6)) break;
        ++n;
    }
    return n;
}

class SpectrumPanel : public PanelsTest {};

TEST_F(SpectrumPanel, EachChannelGrowsAwayFromTheScaleWithItsSineWhereTheScaleShowsIt) {
    LoadSines(12, 10, 10);
    panels::DrawFrequencyScale(0);
    Replay(1, 8);
    const int h = P().picSA->heightPx();
    ASSERT_EQ(h, P().picSScale->heightPx());
    // Device row of the 10 Hz tick at the scale's left edge.
    int tickRow = -1;
    for (int y = 0; y < h; ++y)
        if (Px(P().picSScale, 1, y) == look::SkinColor(8) && std::abs(y - h * (1 - 10.0 / 64)) <= 1) tickRow = y;
    ASSERT_GE(tickRow, 0);
    for (bool mirrored : {true, false}) {
        const PictureBox* pic = mirrored ? P().picSA : P().picSB;
        SCOPED_TRACE(mirrored ? "channel A" : "channel B");
        int best = 0, bestRow = -1;
        for (int y = 0; y < h; ++y)
            if (int e = FillExtent(pic, y, mirrored); e > best) best = e, bestRow = y;
        EXPECT_NEAR(bestRow, tickRow, 1.5);
        EXPECT_GT(best, pic->widthPx() / 6);
        // At 30 Hz the sine has nothing: the band stays by the scale.
        const int row30 = static_cast<int>(h * (1 - 30.0 / 64));
        EXPECT_LE(FillExtent(pic, row30, mirrored), 2);
        EXPECT_NE(Px(pic, mirrored ? 0 : pic->widthPx() - 1, bestRow), look::SkinColor(6));
    }
}

TEST_F(SpectrumPanel, TheNewestSecondStandsInFrontOfTheOlderOnes) {
    LoadSines(12, 10, 10);
    Replay(1, 8);
    const PictureBox* pic = P().picSB;
    const int h = pic->heightPx();
    const double xs = pic->widthPx() * Analysis.SpectrumGain / 6250 / 100;
    const int ageOne = static_cast<int>(std::nearbyint(2 + Analysis.SpectrumWaterfallSpacing * 1 * xs));
    const QImage& strip = P().picWGradient[0];
    const std::uint32_t ageOneColour =
        StripPixel(strip, static_cast<int>(std::nearbyint((strip.width() - 1) * 4 / 5.0)), 2);
    // Where the newest spectrum is large its band covers the line of second
    // one before; where it is empty that line shows.
    const int row10 = static_cast<int>(h * (1 - 10.0 / 64));
    const int row30 = static_cast<int>(h * (1 - 30.0 / 64));
    EXPECT_EQ(Px(pic, ageOne, row10), look::SkinColor(6));
    EXPECT_EQ(Px(pic, ageOne, row30), ageOneColour);
}

TEST_F(SpectrumPanel, WithOneLayerTheFrontFillCrossesTheRangeLinesOfItsOwnColour) {
    LoadSines(12, 10, 10);
    Analysis.SpectrumWaterfallDepth = 0;
    Replay(1, 6);
    const PictureBox* pic = P().picSB;
    const int h = pic->heightPx();
    const double ys = h / 128.0;
    const int lowRange = static_cast<int>(std::nearbyint(h - Analysis.GcRangeLowBin * ys));
    for (int row : {lowRange, static_cast<int>(h * 0.5), 5}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Px(pic, 0, row), look::SkinColor(6));
    }
    // Beyond the curve the range line keeps the layer's colour.
    EXPECT_NE(Px(pic, pic->widthPx() - 2, lowRange), look::SkinColor(6));
}

TEST_F(SpectrumPanel, AGainDragRedrawsLiveWithoutFillAndTheReleaseRedrawsInFull) {
    LoadSines(12, 10, 10);
    Replay(1, 6);
    struct Case {
        bool mirrored;
        int outward;  // screen pixels per pointer step away from the scale
    };
    for (Case c : {Case{true, -1}, Case{false, 1}}) {
        SCOPED_TRACE(c.mirrored ? "picSA" : "picSB");
        // Each case's drag from no anchor; the replayed recording stays.
        Panel = PanelState();
        Analysis.SpectrumGain = 100;
        PictureBox* pic = c.mirrored ? P().picSA : P().picSB;
        const int h = pic->heightPx();
        const QPoint start(pic->widthPx() / 2, h / 2);
        Hover(pic, start);
        Press(pic, start);
        DragTo(pic, start + QPoint(20 * c.outward, 0));
        EXPECT_DOUBLE_EQ(Analysis.SpectrumGain, std::pow(100.0, 1.1));
        EXPECT_FALSE(P().picSA->AutoRedraw());
        EXPECT_FALSE(P().picSB->AutoRedraw());
        EXPECT_NE(Px(pic, c.mirrored ? pic->widthPx() - 1 : 0, h / 2), look::SkinColor(6));
        // Far beyond the top of the range: clamped, and the gain stays.
        DragTo(pic, start + QPoint(220 * c.outward, 0));
        EXPECT_DOUBLE_EQ(Analysis.SpectrumGain, std::pow(100.0, 1.1));
        // Back by two pixels from where the clamp re-anchored.
        DragTo(pic, start + QPoint(218 * c.outward, 0));
        EXPECT_DOUBLE_EQ(Analysis.SpectrumGain, std::pow(100.0, 1.59));
        Release(pic, start + QPoint(218 * c.outward, 0));
        EXPECT_TRUE(P().picSA->AutoRedraw());
        EXPECT_TRUE(P().picSB->AutoRedraw());
        EXPECT_EQ(Px(pic, c.mirrored ? pic->widthPx() - 1 : 0, h / 2), look::SkinColor(6));
    }
}

TEST_F(SpectrumPanel, TheScaleDragMovesTheTopFrequencyAndReanchorsAtItsLimits) {
    LoadSines(12, 10, 10);
    Replay(1, 4);
    PictureBox* scale = P().picSScale;
    const int h = scale->heightPx();
    ASSERT_EQ(scale->Height(), h * platform::TwipsPerPixelY());
    // 60 pixels down: 60 x 15 twips / 80 = 11.25 Hz lower. The press anchors
    // the drag although no hover came before it.
    const QPoint start(5, h / 3);
    Press(scale, start);
    EXPECT_FALSE(scale->AutoRedraw());
    DragTo(scale, start + QPoint(0, 60));
    EXPECT_EQ(Analysis.SpectrumMaxHz, 53);
    DragTo(scale, start + QPoint(0, 600));
    EXPECT_EQ(Analysis.SpectrumMaxHz, 13);
    DragTo(scale, start + QPoint(0, 584));
    EXPECT_EQ(Analysis.SpectrumMaxHz, 16);
    Release(scale, start + QPoint(0, 584));
    EXPECT_TRUE(scale->AutoRedraw());
    // The spectra follow: 10 Hz now sits at 10/16 of the height.
    const int row10 = static_cast<int>(h * (1 - 10.0 / 16));
    EXPECT_GT(FillExtent(P().picSB, row10, false), P().picSB->widthPx() / 4);
}

TEST_F(SpectrumPanel, NothingMovesOnScreenWhileARecordingLoads) {
    LoadSines(12, 10, 10);
    Replay(1, 4);
    Session.LoadingSession = true;
    const std::uint32_t before = ImageHash(P().picSB->screenImage());
    Hover(P().picSB, {50, 50});
    Press(P().picSB, {50, 50});
    DragTo(P().picSB, {90, 50});
    EXPECT_DOUBLE_EQ(Analysis.SpectrumGain, 100);
    EXPECT_EQ(ImageHash(P().picSB->screenImage()), before);
    Release(P().picSB, {90, 50});
}

struct KnobCase {
    int knob, clamped, depth;
    const char* depthCaption;
    int spacing;
    int averaging;
};

TEST(SliderMapping, KnobPositionsGiveDepthSpacingAndAveraging) {
    ResetProgramState();
    SetPanelValues();
    static const KnobCase kCases[] = {
        {-100, 52, 0, "1", 50, 0},   {52, 52, 0, "1", 50, 0},          {500, 500, 5, "6", 111, 5},
        {1000, 1000, 11, "12", 272, 11}, {1732, 1732, 19, "20", 1004, 20}, {3000, 1732, 19, "20", 1004, 20},
    };
    for (const KnobCase& c : kCases) {
        SCOPED_TRACE(c.knob);
        std::int16_t k = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(panels::SpectrumDepthFromSlider(k), c.depth);
        EXPECT_EQ(k, c.clamped);
        EXPECT_EQ(Panel.SpectrumDepthTrack.caption, c.depthCaption);
        k = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(panels::SpectrumSpacingFromSlider(k), c.spacing);
        EXPECT_EQ(Panel.SpectrumSpacingTrack.caption, std::to_string(c.spacing));
        k = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(panels::CoherenceDepthFromSlider(k), c.depth);
        EXPECT_EQ(Panel.GcDepthTrack.caption, c.depthCaption);
        k = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(panels::CoherenceSpacingFromSlider(k), c.spacing);
        EXPECT_EQ(k, c.clamped);
        k = static_cast<std::int16_t>(c.knob);
        EXPECT_EQ(panels::HistoryAveragingFromSlider(k), c.averaging);
        EXPECT_EQ(Panel.HistoryAveragingTrack.caption.substr(Panel.HistoryAveragingTrack.caption.find(':')),
                  ": " + std::to_string(c.averaging) + " sec.");
    }
    // A track of no length gives 0 without dividing by it.
    Panel.SpectrumDepthTrack.x2 = Panel.SpectrumDepthTrack.x1;
    std::int16_t k = 900;
    EXPECT_EQ(panels::SpectrumDepthFromSlider(k), 0);
}

// A waterfall knob's drag takes the knob's value at once; the knob's place is
// kept (for the settings file) and the value counted as applied only when the
// value changed.
TEST_F(SpectrumPanel, AWaterfallKnobKeepsItsPlaceOnlyWhenItsValueChanges) {
    struct Case {
        const char* name;
        void (*move)(std::int16_t);
        std::int16_t& value;
        std::int16_t& knob;
        std::int16_t& applied;
        std::int16_t atEnd, atThousand;  // the values of knobs 1732 and 1000
    };
    const Case cases[] = {
        {"spectrum depth", panels::MoveSpectrumDepthKnob, Analysis.SpectrumWaterfallDepth, Analysis.SpectrumDepthKnob,
         Panel.SpectrumDepthApplied, 19, 11},
        {"spectrum spacing", panels::MoveSpectrumSpacingKnob, Analysis.SpectrumWaterfallSpacing,
         Analysis.SpectrumSpacingKnob, Panel.SpectrumSpacingApplied, 1004, 272},
        {"coherence depth", panels::MoveCoherenceDepthKnob, Analysis.GcWaterfallDepth, Analysis.GcDepthKnob,
         Panel.GcDepthApplied, 19, 11},
        {"coherence spacing", panels::MoveCoherenceSpacingKnob, Analysis.GcWaterfallSpacing, Analysis.GcSpacingKnob,
         Panel.GcSpacingApplied, 1004, 272},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.knob = 52;
        c.applied = c.atEnd;
        c.move(1732);
        EXPECT_EQ(c.value, c.atEnd);
        EXPECT_EQ(c.knob, 52);
        EXPECT_EQ(c.applied, c.atEnd);

        c.move(1000);
        EXPECT_EQ(c.value, c.atThousand);
        EXPECT_EQ(c.knob, 1000);
        EXPECT_EQ(c.applied, c.atThousand);
    }
}

}  // namespace
}  // namespace panels_test
