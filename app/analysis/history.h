#pragma once
// Trailing means of the per-second measures for the history curves: each
// smoothed value is the mean of the raw values of seconds i-H .. i
// (H = HistoryAveragingSeconds), seconds before the first counting as the first.

namespace analysis {

// Recomputes that row (1..9) of SmoothedMetricsA, then of SmoothedMetricsB,
// for seconds 1..CurrentSecond; later seconds are not touched.
void SmoothHistoryCurve(int row);

// 0: all nine rows; 1: row 1; 2..7: that row and its partner at the other
// peak position (2-5, 3-6, 4-7); 8 or 9: both suite rows, which the history
// panel draws together; anything else: nothing.
void UpdateHistorySmoothing(int which);

}  // namespace analysis
