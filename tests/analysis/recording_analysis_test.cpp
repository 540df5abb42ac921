// The analysis of a freshly loaded recording: measures and suite scores of
// every second, and the failure of a recording the measures cannot take.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis_fixture.h"
#include "app/analysis/geometry.h"
#include "app/analysis/recording_analysis.h"
#include "app/evaluation/state.h"

namespace {

using namespace analysis;

class RecordingAnalysis : public AnalysisTest {
protected:
    static void fill(int second, int value) {
        for (int c = 1; c <= 512; ++c) {
            Session.BlockSpectraA(second, c) = static_cast<std::int16_t>(value);
            Session.BlockSpectraB(second, c) = static_cast<std::int16_t>(value);
        }
    }
};

}  // namespace

TEST_F(RecordingAnalysis, EverySecondGetsItsMeasuresAndSuiteScores) {
    // Constant 805 scores 21 against the Phi template and 20 against the
    // octave template; all zeros score 0. Powers: 2√805 = 56.745045.
    Session.SessionSeconds = 3;
    fill(1, 0);
    fill(2, 805);
    fill(3, 805);
    Session.BlockSpectraB(3, 83) = 900;  // a(83) = 2√900 = 60 on B only
    fill(4, 400);  // past the recording: not analysed
    const auto result = analysis::AnalyseLoadedRecording();
    ASSERT_TRUE(result) << result.error;

    EXPECT_EQ(Session.CurrentSecond, 3);
    EXPECT_EQ(Analysis.MetricsA(SuitePhiScore, 1), 0.0f);
    EXPECT_EQ(Analysis.MetricsA(SuitePhiScore, 2), 21.0f);
    EXPECT_EQ(Analysis.MetricsA(SuiteOctaveScore, 2), 20.0f);
    EXPECT_EQ(Analysis.MetricsB(SuiteOctaveScore, 3), 20.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 2), 56.745045f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 3), 56.745045f);
    EXPECT_EQ(Analysis.MetricsB(PhiPower, 3), 60.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 4), 0.0f);
    EXPECT_EQ(Analysis.PeaksA(1, 1), 91);  // flat vector: the last maximum
    // The band mean is that of the last second analysed.
    EXPECT_DOUBLE_EQ(Analysis.BandMeanA, 2.0 * std::sqrt(805.0));
}

TEST_F(RecordingAnalysis, EmptyRecordingAnalysesNothing) {
    Session.SessionSeconds = 0;
    Session.CurrentSecond = 0;
    EXPECT_TRUE(analysis::AnalyseLoadedRecording());
    EXPECT_EQ(Session.CurrentSecond, 0);
}

TEST_F(RecordingAnalysis, NegativeVectorValueFailsWithItsReasonAndNoNaN) {
    Session.SessionSeconds = 3;
    fill(1, 100);
    fill(2, 100);
    fill(3, 100);
    Session.BlockSpectraB(2, 70) = -4;
    const auto result = analysis::AnalyseLoadedRecording();
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("Second 2, channel B"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("column 70"), std::string::npos) << result.error;
    EXPECT_EQ(Analysis.MetricsB(PhiPower, 1), 20.0f);  // seconds before keep their results
    EXPECT_EQ(Analysis.MetricsB(PhiPower, 2), 0.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 3), 0.0f);  // nothing after the failure
    for (int s = 1; s <= 3; ++s)
        for (int r = 1; r <= 9; ++r) {
            EXPECT_FALSE(std::isnan(Analysis.MetricsA(r, s)));
            EXPECT_FALSE(std::isnan(Analysis.MetricsB(r, s)));
        }
}

TEST_F(RecordingAnalysis, LengthOutsideTheTablesIsRefused) {
    for (int n : {-1, 3701}) {
        Session.SessionSeconds = n;
        const auto result = analysis::AnalyseLoadedRecording();
        EXPECT_FALSE(result) << n;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(RecordingAnalysis, ResetForgetsWhatTheLastRecordingLeft) {
    Analysis.SpectrumLastSecondA = 40;
    Analysis.SpectrumLastSecondB = 40;
    Analysis.SpectrumAvgCountA = 2;
    Analysis.SpectrumAvgCountB = 2;
    Analysis.SpectrumRingSlotA = 9;
    Analysis.SpectrumRingSlotB = 9;
    Analysis.GcLastPushedSecondA = 40;
    Analysis.GcLastPushedSecondB = 40;
    Analysis.GcRingSlotA = 9;
    Analysis.LastTraceSecond = 40;
    Analysis.LastChainSecond = 40;
    analysis::ResetAnalysisForLoad();
    EXPECT_EQ(Analysis.SpectrumLastSecondA + Analysis.SpectrumLastSecondB, 0);
    EXPECT_EQ(Analysis.SpectrumAvgCountA + Analysis.SpectrumAvgCountB, 0);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 1);
    EXPECT_EQ(Analysis.SpectrumRingSlotB, 1);
    EXPECT_EQ(Analysis.GcLastPushedSecondA + Analysis.GcLastPushedSecondB, 0);
    EXPECT_EQ(Analysis.GcRingSlotA, 9);  // the newest frame stays where it is
    EXPECT_EQ(Analysis.LastTraceSecond + Analysis.LastChainSecond, 0);
}
