/*
 * Scores how closely each of rows 1..7 spreads its per-second metric values over bins 2..10 like a
 * bell-shaped reference. ScoreQuickScan builds each row's mean, histogram and absolute score, and
 * it takes a signed score whose sign comes from the mean's side of 50. ScoreQuickScanBothChannels
 * runs it on channels 1 and 2 and stores the scores in Evaluation's tables at a given slot. The
 * bar setters keep the score baseline within 0 to 8.999.
 */
#include "app/evaluation/quick_scan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/evaluation/state.h"
#include "app/session/state.h"
#include "platform/errors.h"

namespace evaluation {

namespace {

constexpr int kFirstRow = 1;
constexpr int kLastRow = 7;
constexpr int kFirstBin = 2;
constexpr int kLastBin = 10;

// The last second that the per-second tables can hold; a session is never
// longer, but the loops stay inside the tables whatever it says.
int LastScoredSecond(int sessionSeconds) { return std::min<int>(sessionSeconds, session::kTableSeconds); }

// Counts metrics(row, 14..last) into bins 2..10.
std::array<int, 11> Histogram(const analysis::MetricsTable& metrics, int row, int last) {
    std::array<int, 11> counts{};
    for (int s = kQuickScanFirstSecond; s <= last; ++s) {
        const double v = metrics(row, s);
        // The bin position is held in single precision before it is rounded,
        // which decides the values that sit on a bin boundary (15, 25, ...).
        const float position = static_cast<float>(v / 100.0 * 10.0);
        // nearbyint follows the current rounding mode. Under the default half-to-even mode, v = 25
        // gives exactly 2.5 and falls in bin 2.
        double b = std::nearbyint(static_cast<double>(position));
        if (b > kLastBin) b = kLastBin;
        if (b >= kFirstBin) ++counts[static_cast<std::size_t>(b)];
    }
    return counts;
}

double Mean(const analysis::MetricsTable& metrics, int row, int last) {
    double sum = 0.0;
    for (int s = kQuickScanFirstSecond; s <= last; ++s) sum += metrics(row, s);
    // Divides by the number of seconds summed. For example, seconds 14..100 make 87 values. It is
    // called only when last reaches the first scored second, so the divisor is at least 1.
    return sum / (last - (kQuickScanFirstSecond - 1));
}

}  // namespace

QuickScanResult ScoreQuickScan(const analysis::MetricsTable& metrics, int sessionSeconds, double baseline) {
    QuickScanResult result;
    const int last = LastScoredSecond(sessionSeconds);
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const auto row = static_cast<std::size_t>(r);
        // When the session ends before the first scored second, the mean keeps its initial value
        // and the histogram stays empty.
        if (last >= kQuickScanFirstSecond) result.means[row] = Mean(metrics, r, last);
        result.histogram[row] = Histogram(metrics, r, last);
        const double score = QuickScanHistogramScore(result.histogram[row], baseline);
        result.absScores[row] = score;
        // A score of 0 keeps its sign as ±1, so the sign is never lost in a file.
        if (result.means[row] >= 50.0)
            result.signedScores[row] = score == 0.0 ? 1.0 : score;
        else
            result.signedScores[row] = score == 0.0 ? -1.0 : -score;
    }
    return result;
}

// Any channel other than 1 gets the B table.
const analysis::MetricsTable& QuickScanMetrics(int channel) { return channel == 1 ? Analysis.MetricsA : Analysis.MetricsB; }

void ClearQuickScanResults() {
    Evaluation.AbsScores = QuickScanScores{};
    Evaluation.SignedScores = QuickScanScores{};
}

double QuickScanReference(int bin) {
    const double z = 0.6 * bin - 3.0;
    // A normal density at z = 0.6·bin − 3, divided by 0.4. Bin 5 gives z = 0 and a value of about
    // 0.997, and bin 10 gives z = 3.
    return std::exp(-z * z / 2.0) / std::sqrt(6.2831853) / 0.4;
}

double QuickScanHistogramScore(const std::array<int, 11>& counts, double baseline) {
    int tallest = 0;
    for (int k = kFirstBin; k <= kLastBin; ++k) tallest = std::max(tallest, counts[static_cast<std::size_t>(k)]);

    double agreement = 0.0;
    for (int k = kFirstBin; k <= kLastBin; ++k) {
        const double ratio =
            tallest > 0 ? static_cast<double>(counts[static_cast<std::size_t>(k)]) / tallest : 0.0;
        // Each of the 9 bins adds 1 − |reference − ratio|, so a perfect match sums to 9. An empty
        // histogram makes every ratio 0.
        agreement = (agreement + 1.0) - std::fabs(QuickScanReference(k) - ratio);
    }

    // Maps baseline..9 onto 0..100. For example, with a baseline of 5, an agreement of 7 scores
    // 50. The bar setter keeps the baseline below 9, so the divisor stays positive.
    double score = (agreement - baseline) / (9.0 - baseline) * 100.0;
    if (score < 0.0) score = 0.0;
    if (score > 100.0) score = 100.0;
    return score;
}

void ScoreQuickScanBothChannels(int slot) {
    for (int channel = 1; channel <= 2; ++channel) {
        const QuickScanResult result =
            ScoreQuickScan(QuickScanMetrics(channel), Session.SessionSeconds, Evaluation.ScoreBaseline);
        for (int r = kFirstRow; r <= kLastRow; ++r) {
            Evaluation.AbsScores(slot, channel, r) = result.absScores[static_cast<std::size_t>(r)];
            Evaluation.SignedScores(slot, channel, r) = result.signedScores[static_cast<std::size_t>(r)];
        }
    }
}

// The bar value is in thousandths: 4500 becomes a baseline of 4.5.
void SetScoreBaselineFromBar(int value) {
    if (value < 0 || value >= 9000)
        throw platform::Error(platform::ErrInvalidValue,
                              "Score baseline " + std::to_string(value) + " is outside 0..8999");
    Evaluation.ScoreBaseline = value / 1000.0;
}

void SetAmplitudeNormFromBar(int value) {
    if (value < 20 || value > 100)
        throw platform::Error(platform::ErrInvalidValue,
                              "Amplitude divisor " + std::to_string(value) + " is outside 20..100");
    Analysis.AmplitudeNorm = static_cast<std::int16_t>(value);
}

}  // namespace evaluation
