// Trailing means of the measures for the history curves.
#include <gtest/gtest.h>

#include <set>

#include "analysis_fixture.h"
#include "app/analysis/history.h"

namespace {

class History : public AnalysisTest {
protected:
    // Marks every smoothed value so that untouched ones show.
    static void markSmoothed() {
        for (int s = 1; s <= analysis::kTableSeconds; ++s)
            for (int r = 1; r <= 9; ++r) {
                Analysis.SmoothedMetricsA(r, s) = -1.0f;
                Analysis.SmoothedMetricsB(r, s) = -1.0f;
            }
    }
    static std::set<int> rowsSmoothed(int second) {
        std::set<int> rows;
        for (int r = 1; r <= 9; ++r)
            if (Analysis.SmoothedMetricsA(r, second) != -1.0f) rows.insert(r);
        return rows;
    }
};

}  // namespace

TEST_F(History, MeanOverAveragingPlusOneSecondsWithTheFirstStandingInForEarlierOnes) {
    // H = 3 and raw 10, 20, 30, 40, 50: second 2 is (20 + 10 + 10 + 10) ÷ 4
    // = 12.5, then 17.5, 25, 35.
    const float raw[] = {10, 20, 30, 40, 50};
    for (int s = 1; s <= 5; ++s) {
        Analysis.MetricsA(3, s) = raw[s - 1];
        Analysis.MetricsB(3, s) = 2 * raw[s - 1];
    }
    markSmoothed();
    Analysis.HistoryAveragingSeconds = 3;
    Session.CurrentSecond = 5;
    analysis::SmoothHistoryCurve(3);
    const float expected[] = {10, 12.5f, 17.5f, 25, 35};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(Analysis.SmoothedMetricsA(3, s), expected[s - 1]) << s;
        EXPECT_EQ(Analysis.SmoothedMetricsB(3, s), 2 * expected[s - 1]) << s;
    }
    EXPECT_EQ(Analysis.SmoothedMetricsA(3, 6), -1.0f);  // past CurrentSecond: untouched

    Analysis.HistoryAveragingSeconds = 0;  // the raw values themselves
    analysis::SmoothHistoryCurve(3);
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(Analysis.SmoothedMetricsA(3, s), raw[s - 1]);
}

TEST_F(History, SumIsSinglePrecisionFromTheCurrentSecondBackwards) {
    // Seconds 1..3 hold 1, 1 and 2^24. Summed backwards in single precision,
    // 2^24 + 1 + 1 stays 2^24 (each 1 is lost), and 2^24 ÷ 3 = 5592405.5 as a
    // single; forwards (or in double) the sum would be 2^24 + 2 and the mean
    // 5592406.
    Analysis.MetricsA(1, 1) = 1.0f;
    Analysis.MetricsA(1, 2) = 1.0f;
    Analysis.MetricsA(1, 3) = 16777216.0f;
    Analysis.HistoryAveragingSeconds = 2;
    Session.CurrentSecond = 3;
    analysis::SmoothHistoryCurve(1);
    EXPECT_EQ(Analysis.SmoothedMetricsA(1, 3), 5592405.5f);
    EXPECT_EQ(Analysis.SmoothedMetricsA(1, 2), 1.0f);
}

TEST_F(History, CurrentSecondZeroComputesNothing) {
    markSmoothed();
    Session.CurrentSecond = 0;
    analysis::UpdateHistorySmoothing(0);
    EXPECT_EQ(rowsSmoothed(1), std::set<int>{});
}

TEST_F(History, WhichRowsAreSmoothed) {
    struct Case {
        int which;
        std::set<int> rows;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {1}},
        {2, {2, 5}},
        {4, {4, 7}},
        {5, {5, 2}},
        {7, {7, 4}},
        // The history panel draws both suite rows together.
        {8, {8, 9}},
        {9, {9, 8}},
        {10, {}},
        {-1, {}},
    };
    Session.CurrentSecond = 2;
    for (const Case& c : cases) {
        markSmoothed();
        analysis::UpdateHistorySmoothing(c.which);
        EXPECT_EQ(rowsSmoothed(2), c.rows) << "which " << c.which;
    }
}
