/*
 * Tests ClearMainBuffers on the shared Session, Analysis and Reports state. Every buffer it might
 * touch is first filled with a distinct nonzero value. The test then checks that signal samples,
 * FFT work arrays, spectrum rings, metric rows 1 to 7 and the first 100 long-scan records become
 * zero. Block spectra, GC rings, peaks, ring slots, suite-score rows, smoothed metrics and session
 * scalars must keep their values.
 */
#include <gtest/gtest.h>

#include "app/analysis/state.h"
#include "app/reports/state.h"
#include "app/commands/session_buffers.h"
#include "app/session/state.h"
#include "fixtures/program_test.h"

namespace {
void fillEverything() {
    std::fill(Session.SampleA.begin(), Session.SampleA.end(), 1.5f);
    std::fill(Session.SampleB.begin(), Session.SampleB.end(), -2.5f);
    for (int s = 1; s <= session::kTableSeconds; ++s)
        for (int c = 1; c <= session::kVectorColumns; ++c) Session.BlockSpectraA(s, c) = Session.BlockSpectraB(s, c) = 9;
    Session.SessionSeconds = 42;
    Session.ReplayPos = 17;
    for (auto* b : {&Analysis.FftRealIn, &Analysis.FftImagIn, &Analysis.FftRealOut, &Analysis.FftImagOut})
        std::fill(b->begin(), b->end(), 3.0f);
    for (auto* r : {&Analysis.RawSpectrumRingA, &Analysis.AvgSpectrumRingA, &Analysis.RawSpectrumRingB, &Analysis.AvgSpectrumRingB})
        for (int slot = 1; slot <= analysis::kRingSlots; ++slot)
            for (int i = 1; i <= analysis::kSpectrumBins; ++i) (*r)(slot, i) = 4.0f;
    for (int slot = 1; slot <= analysis::kRingSlots; ++slot) Analysis.GcRingA(slot, 512) = Analysis.GcRingB(slot, 1) = 5;
    Analysis.SpectrumRingSlotA = 7;
    Analysis.GcRingSlotB = 11;
    for (int s = 1; s <= analysis::kTableSeconds; ++s)
        for (int row = 1; row <= analysis::kMetricRows; ++row) {
            // Each metric row holds its own row number, negated for channel B, so a kept row 8
            // reads 8 and a kept row 9 reads -9.
            Analysis.MetricsA(row, s) = static_cast<float>(row);
            Analysis.MetricsB(row, s) = static_cast<float>(-row);
            Analysis.SmoothedMetricsA(row, s) = 6.0f;
        }
    Analysis.PeaksA(1, 3) = 12;
    // The records are indexed from 1, and all seven scores of both channels are set nonzero, with
    // score m × ch.
    for (int i = 1; i <= 100; ++i) {
        auto& rec = Reports.LongScanRecords[static_cast<std::size_t>(i)];
        rec.RecDate = 45000 + i;
        rec.RecTime = 0.25;
        for (int ch = 1; ch <= 2; ++ch)
            for (int m = 1; m <= 7; ++m) rec.Score[static_cast<std::size_t>(ch)][static_cast<std::size_t>(m)] = m * ch;
    }
}
}  // namespace

TEST(ClearMainBuffers, ZeroesSignalAndGeometryButKeepsVectorsSuiteScoresAndScalars) {
    fillEverything();
    commands::ClearMainBuffers();

    // The buffers are indexed from 1, and kSampleCapacity is the last valid index.
    for (int i = 1; i <= session::kSampleCapacity; ++i) {
        ASSERT_EQ(Session.SampleA[static_cast<std::size_t>(i)], 0.0f) << i;
        ASSERT_EQ(Session.SampleB[static_cast<std::size_t>(i)], 0.0f) << i;
    }
    for (auto* b : {&Analysis.FftRealIn, &Analysis.FftImagIn, &Analysis.FftRealOut, &Analysis.FftImagOut})
        for (int i = 1; i <= analysis::kFftPoints; ++i) ASSERT_EQ((*b)[static_cast<std::size_t>(i)], 0.0f);
    for (auto* r : {&Analysis.RawSpectrumRingA, &Analysis.AvgSpectrumRingA, &Analysis.RawSpectrumRingB, &Analysis.AvgSpectrumRingB})
        for (int slot = 1; slot <= analysis::kRingSlots; ++slot)
            for (int i = 1; i <= analysis::kSpectrumBins; ++i) ASSERT_EQ((*r)(slot, i), 0.0f);
    for (int s = 1; s <= analysis::kTableSeconds; ++s) {
        for (int row = 1; row <= 7; ++row) {
            ASSERT_EQ(Analysis.MetricsA(row, s), 0.0f);
            ASSERT_EQ(Analysis.MetricsB(row, s), 0.0f);
        }
        // The suite scores keep their values until the next load rescores them.
        ASSERT_EQ(Analysis.MetricsA(8, s), 8.0f);
        ASSERT_EQ(Analysis.MetricsB(9, s), -9.0f);
        ASSERT_EQ(Analysis.SmoothedMetricsA(1, s), 6.0f);
    }
    for (int i = 1; i <= 100; ++i) {
        const auto& rec = Reports.LongScanRecords[static_cast<std::size_t>(i)];
        // A cleared record has date, time and every score back at zero.
        ASSERT_EQ(rec.RecDate, 0.0);
        ASSERT_EQ(rec.RecTime, 0.0);
        for (int ch = 1; ch <= 2; ++ch)
            for (int m = 1; m <= 7; ++m) ASSERT_EQ(rec.Score[static_cast<std::size_t>(ch)][static_cast<std::size_t>(m)], 0.0);
    }

    // Everything below was filled before the clear and must survive it unchanged.
    EXPECT_EQ(Session.BlockSpectraA(1, 1), 9);
    EXPECT_EQ(Session.BlockSpectraB(3700, 512), 9);
    EXPECT_EQ(Analysis.GcRingA(20, 512), 5);
    EXPECT_EQ(Analysis.GcRingB(1, 1), 5);
    EXPECT_EQ(Analysis.PeaksA(1, 3), 12);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 7);
    EXPECT_EQ(Analysis.GcRingSlotB, 11);
    EXPECT_EQ(Session.SessionSeconds, 42);
    EXPECT_EQ(Session.ReplayPos, 17);

    // A plain TEST gets no fixture teardown, so the shared global state is reset here for the
    // tests that follow.
    ResetProgramState();
}
