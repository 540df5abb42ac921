// The history curves and their drag, the input traces and their scrolling
// drag, and the per-second sequence around them.
#include <QPoint>
#include <QTimer>

#include <cmath>

#include "app/analysis/history.h"
#include "app/panels/history_panel.h"
#include "app/panels/input_trace_panel.h"
#include "app/panels/panel_common.h"
#include "app/session/small_routines.h"
#include "panels_env.h"

namespace panels_test {
namespace {

// Adds to PanelsTest a way to set the history measures directly and a tolerant check for a curve's
// colour.
class HistoryPanel : public PanelsTest {
protected:
    // Sets raw rows 2 and 5 of both channels to constants, unsmoothed.
    static void ConstantMeasures(float phi, float octave, int seconds) {
        // Writes seconds 1..seconds in both channels' tables, leaving every other row and second
        // untouched.
        for (int s = 1; s <= seconds; ++s)
            for (auto* m : {&Analysis.MetricsA, &Analysis.MetricsB}) {
                (*m)(2, s) = phi;
                (*m)(5, s) = octave;
            }
    }
    // Rows of the thick curve's colour in one pixel column.
    static bool ColourNearRow(const PictureBox* pic, int x, int row, std::uint32_t colour) {
        // Accepts the colour one row above or below, clipped to the picture, so that rounding a
        // thick curve's row by a pixel still passes.
        for (int y = row - 1; y <= row + 1; ++y)
            if (y >= 0 && y < pic->heightPx() && Px(pic, x, y) == colour) return true;
        return false;
    }
};

// The span shows 60 seconds across the width, one column dx = W/60 each, with second 30 in the
// rightmost column.
TEST_F(HistoryPanel, AConstantMeasureDrawsAFlatCurveAtItsValue) {
    LoadSines(40);
    Analysis.HistoryStyle = 3;  // both curves thick
    ConstantMeasures(50, 25, 40);
    Session.CurrentSecond = 30;
    panels::RedrawHistoryPanels();
    const PictureBox* pic = P().picHisA;
    const double W = pic->widthPx(), H = pic->heightPx(), b = std::nearbyint(pic->TextHeight("0"));
    // gy is one value unit of a 125-unit height. Values 50 and 25 therefore sit at b + 2 + 50gy
    // and b + 2 + 25gy.
    const double gy = H / 125, dx = W / 60;
    for (int s : {4, 12, 20, 29}) {
        // Centre of second s's column. For s = 29 this is W − 2dx − dx/2 = W − 2.5dx, the second
        // column from the right.
        const int x = static_cast<int>(W - (30 - s + 1) * dx - dx / 2);
        SCOPED_TRACE(s);
        EXPECT_TRUE(ColourNearRow(pic, x, pic->toPixelY(b + 2 + 50 * gy), 0xE88284));
        EXPECT_TRUE(ColourNearRow(pic, x, pic->toPixelY(b + 2 + 25 * gy), 0x474AE1));
    }
    // Before the second of the left end the picture holds only the grid.
    EXPECT_FALSE(ColourNearRow(pic, static_cast<int>(W - 35 * dx), pic->toPixelY(b + 2 + 50 * gy), 0xE88284));
}

TEST_F(HistoryPanel, AFilledCurveFillsDownToTheBaseLine) {
    LoadSines(40);
    Analysis.HistoryStyle = 4;  // primary thin and filled
    ConstantMeasures(50, 25, 40);
    Session.CurrentSecond = 30;
    panels::RedrawHistoryPanels();
    const PictureBox* pic = P().picHisB;
    const double W = pic->widthPx(), H = pic->heightPx(), b = std::nearbyint(pic->TextHeight("0"));
    // Ten columns in from the right edge.
    const int x = static_cast<int>(W - 10 * W / 60);
    // 20 units above the base lies under the curve at 50 and must be filled. 70 units above lies
    // over the curve and must not be.
    EXPECT_EQ(Px(pic, x, pic->toPixelY(b + 20 * H / 125)), 0xE88284u);
    EXPECT_NE(Px(pic, x, pic->toPixelY(b + 70 * H / 125)), 0xE88284u);
}

// A press and release without travel sets the current second to the replay position, 30. The curve
// at 40 is drawn from the raw rows alone.
TEST_F(HistoryPanel, TheDragReleaseShowsASecondTheSequenceNeverSmoothed) {
    LoadSines(40);
    Analysis.HistoryStyle = 1;
    ConstantMeasures(40, 40, 40);  // raw values only: nothing smoothed yet
    Session.ReplayPos = 30;
    PictureBox* pic = P().picHisA;
    Press(pic, {100, 40});
    Release(pic, {100, 40});
    const double W = pic->widthPx(), H = pic->heightPx(), b = std::nearbyint(pic->TextHeight("0"));
    EXPECT_EQ(Session.CurrentSecond, 30);
    EXPECT_TRUE(ColourNearRow(pic, static_cast<int>(W - 5 * W / 60), pic->toPixelY(b + 2 + 40 * H / 125), 0xE88284));
}

// The gain is 100^(1 + steps/100), with one step per 2 px up. The span is 60^(1 + steps/100),
// rounded, with one step per 5 px right.
TEST_F(HistoryPanel, TheDragSetsGainAndSpanFromThePointerTravel) {
    LoadSines(40);
    Replay(1, 20);
    PictureBox* pic = P().picHisA;
    struct Case {
        QPoint move;
        double gain;
        int span;
    };
    // From rest at position 100 each: up raises the gain (2 px a step),
    // right lengthens the span (5 px a step).
    for (Case c : {Case{{0, -40}, std::pow(100.0, 1.2), 60}, Case{{200, 0}, 100, 309}, Case{{-220, 0}, 100, 10},
                   Case{{25, 10}, std::pow(100.0, 0.95), static_cast<int>(std::nearbyint(std::pow(60.0, 1.05)))}}) {
        SCOPED_TRACE(c.move.x() * 1000 + c.move.y());
        // Both positions are reset, so each case starts from rest at 100.
        Panel.HistoryGainPosition = Panel.HistorySpanPosition = 0;
        const QPoint start(250, 40);
        Hover(pic, start);
        Press(pic, start);
        DragTo(pic, start + c.move);
        EXPECT_NEAR(Analysis.HistoryGain, c.gain, 1e-9);
        EXPECT_EQ(Analysis.HistorySpanSeconds, c.span);
        // Live drawing during the drag. The release restores AutoRedraw and clears the dragged
        // flag.
        EXPECT_FALSE(pic->AutoRedraw());
        Release(pic, start + c.move);
        EXPECT_TRUE(pic->AutoRedraw());
        EXPECT_FALSE(Analysis.HistoryGainDragged);
    }
}

class InputTraces : public PanelsTest {};

// The rest height picks the seconds per step: the 1500-twip cases give 2, 10 and 60 seconds for
// low, middle and high.
TEST_F(InputTraces, ADragStepsByTheZoneItRestedInRoundingHalfToEven) {
    LoadSines(120);
    struct Case {
        const char* name;
        double rest;      // height of the rest, as a fraction of the trace from the bottom
        double twips;     // pointer travel to the right
        int moved;        // seconds
    };
    // Converts the twip travel of each case into device pixels for DragTo.
    const double tpp = platform::TwipsPerPixelX();
    for (Case c : {Case{"low, 1500 twips", 0.05, 1500, 2}, Case{"low, 500 twips", 0.05, 500, 0},
                   Case{"low, 1000 twips", 0.05, 1000, 2}, Case{"low, 100 twips back", 0.05, -100, -1},
                   Case{"middle, 1500 twips", 0.5, 1500, 10}, Case{"high, 1500 twips", 0.95, 1500, 60}}) {
        SCOPED_TRACE(c.name);
        // Both are reset each case, so moved is measured from 30 and a case that moves nothing
        // leaves LastChainSecond at 30.
        Session.ReplayPos = 30;
        Analysis.LastChainSecond = 30;
        PictureBox* pic = P().picIA;
        // Device y counts down from the top. A rest 0.05 above the bottom is 95% of the height
        // down.
        const QPoint start(40, static_cast<int>(pic->heightPx() * (1 - c.rest)));
        Hover(pic, start);
        Press(pic, start);
        DragTo(pic, start + QPoint(static_cast<int>(std::nearbyint(c.twips / tpp)), 0));
        EXPECT_EQ(Session.ReplayPos, 30 + c.moved);
        if (c.moved != 0) {
            // The sequence ran for the new second, drawn straight onto the traces.
            EXPECT_EQ(Analysis.LastChainSecond, 30 + c.moved);
            EXPECT_EQ(Analysis.SteppingBackward, c.moved < 0);
            EXPECT_FALSE(pic->AutoRedraw());
            EXPECT_EQ(P().labPTime->Caption().toStdString(), session::FormatMinSec(30 + c.moved));
        }
        Release(pic, start);
        // The release restores AutoRedraw on both traces, not only the one dragged.
        EXPECT_TRUE(P().picIA->AutoRedraw());
        EXPECT_TRUE(P().picIB->AutoRedraw());
    }
}

TEST_F(InputTraces, APressStopsTheReplayAndTheDragStopsAtTheEnds) {
    LoadSines(20);
    ReplayEntry.TimerEnabled = true;
    Shell.ReplayRunning = true;
    Session.ReplayPos = 15;
    PictureBox* pic = P().picIB;
    // Half height is the middle zone, 5 seconds a step.
    const QPoint start(40, pic->heightPx() / 2);  // 5 s a step
    Hover(pic, start);
    Press(pic, start);
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    // Whatever stops the timer ends the replay.
    EXPECT_FALSE(Shell.ReplayRunning);
    // 300 px right would pass the recording's 20 seconds. The position stops at 20, and the drag
    // re-anchors there.
    DragTo(pic, start + QPoint(300, 0));
    EXPECT_EQ(Session.ReplayPos, 20);
    // Back from where the end re-anchored: one step at once.
    DragTo(pic, start + QPoint(299, 0));
    EXPECT_EQ(Session.ReplayPos, 15);
    // 600 twips back from that anchor: two steps.
    DragTo(pic, start + QPoint(260, 0));
    EXPECT_EQ(Session.ReplayPos, 10);
    Release(pic, start);
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
}

// With no recording loaded, the position stays at its start of 1, and neither the sequence nor the
// current second moves.
TEST_F(InputTraces, WithoutARecordingADragDoesNothing) {
    PictureBox* pic = P().picIA;
    const QPoint start(40, pic->heightPx() - 5);
    Hover(pic, start);
    Press(pic, start);
    DragTo(pic, start + QPoint(150, 0));
    DragTo(pic, start - QPoint(30, 0));
    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_EQ(Analysis.LastChainSecond, 0);
    EXPECT_EQ(Session.CurrentSecond, 0);
    Release(pic, start);
}

// A position below 2 is drawn as second 2, with the caption and the last trace second both showing
// 2, while ReplayPos stays 1.
TEST_F(InputTraces, ASecondBelowTwoDrawsSecondTwoAndLeavesTheCallersPosition) {
    LoadSines(10);
    Session.ReplayPos = 1;
    panels::RedrawTraceBuffers();
    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_EQ(P().labPTime->Caption(), "00:02");
    EXPECT_EQ(Analysis.LastTraceSecond, 2);
    // The shown trace is the buffer's image.
    EXPECT_EQ(P().picIA->screenImage(), P().picIAP->Image());
}

class Sequence : public PanelsTest {
protected:
    // Hashes the eight shown pictures in a fixed order, so two runs compare as equal vectors.
    std::vector<std::uint32_t> Pictures() {
        std::vector<std::uint32_t> h;
        for (PictureBox* pic : {P().picIA.data(), P().picIB.data(), P().picSA.data(), P().picSB.data(),
                                P().picGCA.data(), P().picGCB.data(), P().picHisA.data(), P().picHisB.data()})
            h.push_back(ImageHash(pic->screenImage()));
        return h;
    }
};

TEST_F(Sequence, DrawingOnceAfterManySecondsGivesThePicturesOfDrawingEverySecond) {
    LoadSines(30);
    Replay(1, 22);
    const auto everySecond = Pictures();

    // Fresh state and layout keep the windows. Analysis then runs for every second without
    // drawing, and a single draw at 22 follows.
    ResetDrawnState();
    for (int m = 0; m < 4; ++m) panels::LayoutModuleContents(m, false);
    LoadSines(30);
    for (int s = 1; s <= 22; ++s) {
        Session.CurrentSecond = s;
        panels::RunSecondAnalysis();
    }
    panels::DrawSecondPanels(false, 22);
    EXPECT_EQ(Pictures(), everySecond);
}

TEST_F(Sequence, ADragArrivingWhileTheSequenceYieldsRunsAfterIt) {
    LoadSines(12);
    Replay(1, 4);
    bool seenRunning = false;
    double gainSeen = 0;
    // A zero-delay timer fires only when the event loop runs. A callback that fires while the
    // sequence yields therefore sees PanelDrawingRunning.
    QTimer::singleShot(0, [&] {
        seenRunning = panels::PanelDrawingRunning();
        PictureBox* pic = P().picSB;
        Hover(pic, {50, 50});
        Press(pic, {50, 50});
        DragTo(pic, {70, 50});
        gainSeen = Analysis.SpectrumGain;
    });
    Session.CurrentSecond = 5;
    panels::RunSecondChain(false, 5);
    EXPECT_TRUE(seenRunning);
    // 20 px right is held back while the sequence runs. It applies afterwards, giving 100^1.1.
    EXPECT_DOUBLE_EQ(gainSeen, 100);  // not applied inside the sequence
    EXPECT_DOUBLE_EQ(Analysis.SpectrumGain, std::pow(100.0, 1.1));
    EXPECT_FALSE(P().picSB->AutoRedraw());
    Release(P().picSB, {70, 50});
}

// Each case puts one value outside its range after a fresh replay, then draws every panel. The
// test holds no expectation: it passes if each drawing returns.
TEST_F(Sequence, NoValueMakesADrawingReadPastItsTables) {
    struct Case {
        const char* name;
        void (*apply)();
    };
    const Case cases[] = {
        {"top frequency 200", [] { Analysis.SpectrumMaxHz = 200; }},
        {"top frequency -5", [] { Analysis.SpectrumMaxHz = -5; }},
        {"spectrum depth 40", [] { Analysis.SpectrumWaterfallDepth = 40; }},
        {"coherence depth -3", [] { Analysis.GcWaterfallDepth = -3; }},
        {"coherence depth 99", [] { Analysis.GcWaterfallDepth = 99; }},
        {"ring slots out of range", [] { Analysis.GcRingSlotA = 0; Analysis.SpectrumRingSlotB = 25; }},
        {"second 5000", [] { Session.CurrentSecond = 5000; }},
        {"peak columns 0 and 700", [] { Analysis.PeaksA(1, 8) = 0; Analysis.PeaksA(4, 8) = 700; }},
        {"span 0", [] { Analysis.HistorySpanSeconds = 0; }},
        {"span -4", [] { Analysis.HistorySpanSeconds = -4; }},
        {"style 12, scheme 15", [] { Analysis.HistoryStyle = 12; Feedback.RewardScheme = 15; }},
    };
    LoadSines(12);
    Replay(1, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDrawnState();
        for (int m = 0; m < 4; ++m) panels::LayoutModuleContents(m, false);
        LoadSines(12);
        Replay(1, 7);
        Session.CurrentSecond = 8;
        c.apply();
        Analysis.ForceHistoryRedraw = true;
        panels::DrawSecondPanels(false, 4000);
        panels::DrawFrequencyScale(0);
    }
}

}  // namespace
}  // namespace panels_test
