// Quick-scan scoring against numbers worked out by hand from the scoring rule:
// nine bins 2..10 of seconds 14..N, scaled to the tallest bin and compared
// with the reference curve ref_k = exp(-(0.6k - 3)^2 / 2) / sqrt(6.2831853) / 0.4;
// score = (S - 4.11) / (9 - 4.11) x 100, clamped to 0..100.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/quick_scan.h"
#include "app/evaluation/state.h"
#include "app/session/state.h"
#include "fixtures/program_test.h"
#include "platform/errors.h"

namespace {

class QuickScanTest : public fixtures::ProgramTest {
protected:

    // Puts values into one row of a channel from second 14 on and makes the
    // recording end with the last of them.
    static void SetRowFrom14(analysis::MetricsTable& metrics, int row, const std::vector<float>& values) {
        int s = evaluation::kQuickScanFirstSecond;
        for (float v : values) metrics(row, s++) = v;
        Session.SessionSeconds = s - 1;
    }

    // The channel's result for the recording as it stands.
    static evaluation::QuickScanResult Scored(const analysis::MetricsTable& metrics) {
        return evaluation::ScoreQuickScan(metrics, Session.SessionSeconds, Evaluation.ScoreBaseline);
    }

    static int CountedBin(float value) {
        Analysis.MetricsA(1, 14) = value;
        Session.SessionSeconds = 14;
        const evaluation::QuickScanResult result = Scored(Analysis.MetricsA);
        int found = 0;
        for (int k = 2; k <= 10; ++k) {
            const int c = result.histogram[1][static_cast<std::size_t>(k)];
            if (c == 1) found = k;
            else EXPECT_EQ(c, 0) << "value " << value << " bin " << k;
        }
        return found;
    }
};

TEST_F(QuickScanTest, StartValuesOfTheScoringState) {
    EXPECT_EQ(Evaluation.ActiveSessionSlot, 2);
    EXPECT_TRUE(Evaluation.QuickScanChannelA);
    EXPECT_FALSE(Evaluation.QuickScanShown);
    EXPECT_FALSE(Evaluation.ShowSignedValues);
    EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 4.11);
    EXPECT_EQ(Evaluation.EvaluationMode, 0);
}

TEST_F(QuickScanTest, ReferenceCurveAtTheBinCentres) {
    const double expected[] = {0.197375, 0.485465, 0.833062, 0.997356, 0.833062,
                               0.485465, 0.197375, 0.055986, 0.011080};
    for (int k = 2; k <= 10; ++k) EXPECT_NEAR(evaluation::QuickScanReference(k), expected[k - 2], 5e-7) << "bin " << k;
}

// Bins in measure units: 2 = 15..25, 3 = (25, 35), 4 = 35..45, 5 = (45, 55),
// 6 = 55..65, 7 = (65, 75), 8 = 75..85, 9 = (85, 95), 10 = 95 and above;
// below 15 is not counted.
TEST_F(QuickScanTest, ValuesFallIntoTheirBins) {
    struct Case { float value; int bin; };
    const Case cases[] = {
        {15.0f, 2}, {25.0f, 2}, {25.5f, 3}, {34.9f, 3}, {35.0f, 4}, {45.0f, 4}, {45.1f, 5},
        {50.0f, 5}, {55.0f, 6}, {65.0f, 6}, {70.0f, 7}, {75.0f, 8}, {85.0f, 8}, {90.0f, 9},
        {95.0f, 10}, {100.0f, 10}, {150.0f, 10}, {1.0e30f, 10},
        {14.9f, 0}, {0.0f, 0}, {-3.0f, 0}, {-1.0e30f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountedBin(c.value), c.bin) << "value " << c.value;
}

TEST_F(QuickScanTest, OnlySecondsFrom14OnAreCounted) {
    for (int s = 1; s <= 13; ++s) Analysis.MetricsA(2, s) = 50.0f;
    Analysis.MetricsA(2, 14) = 20.0f;
    Analysis.MetricsA(2, 15) = 20.0f;
    Analysis.MetricsA(2, 16) = 50.0f;  // past the end of the recording
    Session.SessionSeconds = 15;
    const evaluation::QuickScanResult result = Scored(Analysis.MetricsA);
    EXPECT_EQ(result.histogram[2][2], 2);
    EXPECT_EQ(result.histogram[2][5], 0);
    EXPECT_DOUBLE_EQ(result.means[2], 20.0);
}

// Histograms worked out by hand (counts of bins 2..10):
//  - empty: S = 9 - sum(ref) = 4.903774 -> 16.2326
//  - equal counts in all nine bins: S = 4.096226, below the baseline -> 0
//  - everything in bin 5: 36.574
//  - counts proportional to the reference (bin 5 tallest): 99.778
TEST_F(QuickScanTest, HistogramScores) {
    struct Case { std::array<int, 11> counts; double score; };
    std::array<int, 11> proportional{};
    for (int k = 2; k <= 10; ++k) proportional[static_cast<std::size_t>(k)] =
        static_cast<int>(std::lround(evaluation::QuickScanReference(k) * 1e6));
    const Case cases[] = {
        {{}, 16.2326},
        {{0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0.0},
        {{0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}, 36.5743},
        {{0, 0, 1, 0, 1, 2, 1, 0, 0, 0, 1}, 45.1001},
        {proportional, 99.7779},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluation::QuickScanHistogramScore(c.counts, 4.11), c.score, 5e-5);
}

// N = 20, row 1 of channel A over seconds 14..20: 50, 50, 40, 60, 20, 100, 10.
// Bins 5, 5, 4, 6, 2, 10 and 10 -> 1 (not counted): counts {2:1, 4:1, 5:2,
// 6:1, 10:1}, tallest 2; S = 6.315396 -> 45.1001. The mean 330 / 7 = 47.14 is
// below 50, so the signed score is -45.1001.
TEST_F(QuickScanTest, WorkedExampleOfSevenValues) {
    SetRowFrom14(Analysis.MetricsA, 1, {50, 50, 40, 60, 20, 100, 10});
    ASSERT_EQ(Session.SessionSeconds, 20);
    const evaluation::QuickScanResult result = Scored(Analysis.MetricsA);

    EXPECT_NEAR(result.means[1], 330.0 / 7.0, 1e-12);
    const std::array<int, 11> counts{0, 0, 1, 0, 1, 2, 1, 0, 0, 0, 1};
    EXPECT_EQ(result.histogram[1], counts);
    EXPECT_NEAR(result.absScores[1], 45.1001, 5e-5);
    EXPECT_NEAR(result.signedScores[1], -45.1001, 5e-5);
}

// A score of 0 is stored signed as +1 or -1; a mean of exactly 50 is positive.
TEST_F(QuickScanTest, SignOfTheStoredScore) {
    // One second in each of the nine bins: equal counts, score 0.
    const std::vector<float> oneEach{20, 30, 40, 50, 60, 70, 80, 90, 110};  // mean 61.1
    struct Case { std::vector<float> values; double abs; double sign; };
    const Case cases[] = {
        {oneEach, 0.0, 1.0},
        {{20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10, 0, 0, 0, 0, 0}, 0.0, -1.0},  // mean 34.4
        {{50, 50}, 36.5743, 1.0},                                              // mean exactly 50
        {{49, 49}, 36.5743, -1.0},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        SetRowFrom14(Analysis.MetricsA, 3, c.values);
        const evaluation::QuickScanResult result = Scored(Analysis.MetricsA);
        EXPECT_NEAR(result.absScores[3], c.abs, 5e-5);
        EXPECT_NEAR(result.signedScores[3], c.sign * (c.abs == 0.0 ? 1.0 : c.abs), 5e-5);
    }
}

// Both channels into the slot named: channel A from MetricsA, channel B from
// MetricsB, each with its own means; other slots untouched and the selected
// channel as it was.
TEST_F(QuickScanTest, BothChannelsScoreIntoTheSlotNamed) {
    for (int r = 1; r <= 7; ++r) {
        SetRowFrom14(Analysis.MetricsA, r, {50, 50, 40, 60, 20, 100, 10});  // 45.1001, mean 47.1
        SetRowFrom14(Analysis.MetricsB, r, {60, 60, 60, 60, 60, 60, 60});   // all in bin 6, mean 60
    }
    Evaluation.SignedScores(1, 1, 1) = 77.0;
    Evaluation.QuickScanChannelA = false;
    evaluation::ScoreQuickScanBothChannels(0);

    EXPECT_FALSE(Evaluation.QuickScanChannelA);
    const evaluation::QuickScanResult b = Scored(Analysis.MetricsB);
    // Everything in bin 6 has the same agreement as everything in bin 4:
    // ratio 1 against ref 0.833062 there, 0 elsewhere.
    const double binSix = evaluation::QuickScanHistogramScore({0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0}, 4.11);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_NEAR(Evaluation.SignedScores(0, 1, r), -45.1001, 5e-5) << "row " << r;
        EXPECT_NEAR(Evaluation.AbsScores(0, 2, r), binSix, 1e-12) << "row " << r;
        EXPECT_NEAR(Evaluation.SignedScores(0, 2, r), binSix, 1e-12) << "row " << r;
        EXPECT_DOUBLE_EQ(b.means[static_cast<std::size_t>(r)], 60.0);
        EXPECT_EQ(b.histogram[static_cast<std::size_t>(r)][6], 7);
    }
    EXPECT_EQ(Evaluation.SignedScores(1, 1, 1), 77.0);
    EXPECT_EQ(Evaluation.AbsScores(2, 1, 1), 0.0);
}

// A recording of 5..13 seconds has no second 14: every row scores as an empty
// histogram (16.2326) and, with no means, negative; that must not change when
// a recording with high means was scored before it.
TEST_F(QuickScanTest, ShortRecordingTakesNoSignFromTheRecordingBefore) {
    for (int r = 1; r <= 7; ++r) {
        SetRowFrom14(Analysis.MetricsA, r, {90, 90, 90});
        SetRowFrom14(Analysis.MetricsB, r, {90, 90, 90});
    }
    evaluation::ScoreQuickScanBothChannels(0);
    ASSERT_GT(Evaluation.SignedScores(0, 1, 1), 0.0);
    ASSERT_GT(Evaluation.SignedScores(0, 2, 7), 0.0);

    Session.SessionSeconds = 10;
    evaluation::ScoreQuickScanBothChannels(0);
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 7; ++r) {
            EXPECT_NEAR(Evaluation.AbsScores(0, c, r), 16.2326, 5e-5);
            EXPECT_NEAR(Evaluation.SignedScores(0, c, r), -16.2326, 5e-5) << "channel " << c << " row " << r;
        }
}

TEST_F(QuickScanTest, ClearEmptiesAllThreeSlots) {
    for (int slot = 0; slot < 3; ++slot)
        for (int c = 1; c <= 2; ++c)
            for (int r = 1; r <= 7; ++r) {
                Evaluation.AbsScores(slot, c, r) = 10.0 * slot + r;
                Evaluation.SignedScores(slot, c, r) = -(10.0 * slot + r);
            }
    evaluation::ClearQuickScanResults();
    for (int slot = 0; slot < 3; ++slot)
        for (int c = 1; c <= 2; ++c)
            for (int r = 1; r <= 7; ++r) {
                EXPECT_EQ(Evaluation.AbsScores(slot, c, r), 0.0);
                EXPECT_EQ(Evaluation.SignedScores(slot, c, r), 0.0);
            }
}

}  // namespace

namespace {

// hsHB / 1000 is the baseline; a baseline of 9 would divide by zero.
TEST(QuickScanTuning, BarsSetTheBaselineAndTheAmplitudeDivisor) {
    ResetProgramState();
    evaluation::SetScoreBaselineFromBar(0);
    EXPECT_EQ(Evaluation.ScoreBaseline, 0.0);
    // Empty histogram at baseline 0: S = 4.903774 -> 4.903774 / 9 = 54.4864.
    EXPECT_NEAR(evaluation::QuickScanHistogramScore({}, Evaluation.ScoreBaseline), 54.4864, 5e-5);
    evaluation::SetScoreBaselineFromBar(4110);
    EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 4.11);
    for (int bad : {9000, -1}) {
        try {
            evaluation::SetScoreBaselineFromBar(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 380);
        }
        EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 4.11);
    }

    evaluation::SetAmplitudeNormFromBar(20);
    EXPECT_EQ(Analysis.AmplitudeNorm, 20);
    EXPECT_THROW(evaluation::SetAmplitudeNormFromBar(19), platform::Error);
    EXPECT_THROW(evaluation::SetAmplitudeNormFromBar(101), platform::Error);
    EXPECT_EQ(Analysis.AmplitudeNorm, 20);
}

}  // namespace
