/*
 * Recomputes trailing means of the measure rows for the history curves, channel A then B, in
 * single precision and only up to the current second. UpdateHistorySmoothing chooses which rows to
 * redo from the reward scheme number that the per-second chain passes in.
 */
#include "app/analysis/history.h"

#include "app/analysis/state.h"
#include "app/session/state.h"

namespace analysis {

namespace {

void smooth(const analysis::MetricsTable& raw, analysis::MetricsTable& smoothed, int row, int lastSecond,
            int averaging) {
    const float divisor = static_cast<float>(averaging + 1);
    for (int i = 1; i <= lastSecond; ++i) {
        // Summed in single precision from the current second backwards.
        float sum = 0.0f;
        for (int k = 0; k <= averaging; ++k) {
            // Seconds before 1 repeat second 1. With averaging 2 at i = 1, the sum is three times
            // raw(1), divided by 3.
            const int j = i - k < 1 ? 1 : i - k;
            sum += raw(row, j);
        }
        smoothed(row, i) = sum / divisor;
    }
}

}  // namespace

void SmoothHistoryCurve(int row) {
    if (row < 1 || row > analysis::kMetricRows) return;
    int last = Session.CurrentSecond;
    // Clamped to the table length. A CurrentSecond of 0 or less runs no pass, so every row is left
    // as it was.
    if (last > analysis::kTableSeconds) last = analysis::kTableSeconds;
    int averaging = Analysis.HistoryAveragingSeconds;
    if (averaging < 0) averaging = 0;
    smooth(Analysis.MetricsA, Analysis.SmoothedMetricsA, row, last, averaging);
    smooth(Analysis.MetricsB, Analysis.SmoothedMetricsB, row, last, averaging);
}

void UpdateHistorySmoothing(int which) {
    if (which == 0) {
        for (int row = 1; row <= analysis::kMetricRows; ++row) SmoothHistoryCurve(row);
    } else if (which == 1) {
        SmoothHistoryCurve(1);
    } else if (which >= 2 && which <= 7) {
        SmoothHistoryCurve(which);
        SmoothHistoryCurve(which < 5 ? which + 3 : which - 3);
    } else if (which == 8 || which == 9) {
        SmoothHistoryCurve(which);
        SmoothHistoryCurve(which == 8 ? 9 : 8);
    }
}

}  // namespace analysis
