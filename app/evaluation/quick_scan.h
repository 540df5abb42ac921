#pragma once
// Quick-scan scoring: for the seven per-second measures of one channel the
// values of seconds 14..N are counted into a nine-bin histogram, which is
// compared, scaled to its tallest bin, with a normal curve centred on 50. The
// agreement becomes a score 0..100; its signed copy tells whether the
// measure's mean over the same seconds is at least 50.
#include <array>

#include "app/analysis/state.h"

namespace evaluation {

// First second that the quick scan counts.
inline constexpr int kQuickScanFirstSecond = 14;

// Zeroes AbsScores and SignedScores: all three slots, both channels, all rows.
void ClearQuickScanResults();

// Counts metrics(row, 14..N) into Evaluation.QuickScanHistogram[row][2..10].
void BuildQuickScanHistogram(int row, const analysis::MetricsTable& metrics);

// Scores the row's histogram into slot ScoreSlot of AbsScores and
// SignedScores for the selected channel (QuickScanChannelA).
void ScoreQuickScanRow(int row);

// Means of rows 1..7 over seconds 14..N of the selected channel.
void ComputeQuickScanMeans();

// Scores all rows of channel A, then of channel B, into slot ScoreSlot; the
// selected channel is the same afterwards. The recording save calls it.
void ScoreQuickScanBothChannels();

// The score of a histogram (counts of bins 2..10) at the given baseline,
// before the sign is applied.
double QuickScanHistogramScore(const std::array<int, 11>& counts, double baseline);

// The reference curve at bin k (2..10): the normal density of mean 50 and
// standard deviation 100/6 at 10·k, divided by 0.4.
double QuickScanReference(int bin);

// The hidden tuning bars of the quick-scan page. hsHB sets ScoreBaseline to
// its value / 1000: the score divides by 9 - ScoreBaseline, so the bar's top
// end 9000 (and anything outside 0..8999) is refused with error 380 and the
// baseline stays as it was. hsGCEM sets the measures' AmplitudeNorm (20..100,
// error 380 outside). Redrawing the page afterwards is the page's business.
void SetScoreBaselineFromBar(int value);
void SetAmplitudeNormFromBar(int value);

}  // namespace evaluation
