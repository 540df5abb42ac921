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

// What the quick scan makes of one channel: for each measure row 1..7 the
// mean over seconds 14..N, the histogram of those seconds (counts of bins
// 2..10) and the score, plain and signed. Index 0 of each table is unused.
struct QuickScanResult {
    std::array<double, 8> means{};
    std::array<std::array<int, 11>, 8> histogram{};
    std::array<double, 8> absScores{};
    std::array<double, 8> signedScores{};
};

// Scores rows 1..7 of one channel's metrics over seconds 14..sessionSeconds
// at the given baseline. A recording without a second 14 has no means: every
// row then scores as an empty histogram, signed negative.
QuickScanResult ScoreQuickScan(const analysis::MetricsTable& metrics, int sessionSeconds, double baseline);

// The metrics a channel (1 A, 2 B) is scored from.
const analysis::MetricsTable& QuickScanMetrics(int channel);

// Zeroes AbsScores and SignedScores: all three slots, both channels, all rows.
void ClearQuickScanResults();

// Scores both channels of the loaded recording and stores them into the
// given slot of AbsScores and SignedScores; the other slots stay.
void ScoreQuickScanBothChannels(int slot);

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
