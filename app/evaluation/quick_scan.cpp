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
int LastScoredSecond() {
    return std::min<int>(Session.SessionSeconds, session::kTableSeconds);
}

int SelectedChannel() { return Evaluation.QuickScanChannelA ? 1 : 2; }

const analysis::MetricsTable& SelectedMetrics() {
    return Evaluation.QuickScanChannelA ? Analysis.MetricsA : Analysis.MetricsB;
}

}  // namespace

void ClearQuickScanResults() {
    Evaluation.AbsScores = QuickScanScores{};
    Evaluation.SignedScores = QuickScanScores{};
}

void BuildQuickScanHistogram(int row, const analysis::MetricsTable& metrics) {
    auto& counts = Evaluation.QuickScanHistogram[static_cast<std::size_t>(row)];
    for (int k = kFirstBin; k <= kLastBin; ++k) counts[static_cast<std::size_t>(k)] = 0;

    const int last = LastScoredSecond();
    for (int s = kQuickScanFirstSecond; s <= last; ++s) {
        const double v = metrics(row, s);
        // The bin position is held in single precision before it is rounded,
        // which decides the values that sit on a bin boundary (15, 25, ...).
        const float position = static_cast<float>(v / 100.0 * 10.0);
        double b = std::nearbyint(static_cast<double>(position));
        if (b > kLastBin) b = kLastBin;
        if (b >= kFirstBin) ++counts[static_cast<std::size_t>(b)];
    }
}

double QuickScanReference(int bin) {
    const double z = 0.6 * bin - 3.0;
    return std::exp(-z * z / 2.0) / std::sqrt(6.2831853) / 0.4;
}

double QuickScanHistogramScore(const std::array<int, 11>& counts, double baseline) {
    int tallest = 0;
    for (int k = kFirstBin; k <= kLastBin; ++k) tallest = std::max(tallest, counts[static_cast<std::size_t>(k)]);

    double agreement = 0.0;
    for (int k = kFirstBin; k <= kLastBin; ++k) {
        const double ratio =
            tallest > 0 ? static_cast<double>(counts[static_cast<std::size_t>(k)]) / tallest : 0.0;
        agreement = (agreement + 1.0) - std::fabs(QuickScanReference(k) - ratio);
    }

    double score = (agreement - baseline) / (9.0 - baseline) * 100.0;
    if (score < 0.0) score = 0.0;
    if (score > 100.0) score = 100.0;
    return score;
}

void ScoreQuickScanRow(int row) {
    const double score = QuickScanHistogramScore(Evaluation.QuickScanHistogram[static_cast<std::size_t>(row)],
                                                 Evaluation.ScoreBaseline);
    const int channel = SelectedChannel();
    const int slot = Evaluation.ScoreSlot;
    Evaluation.AbsScores(slot, channel, row) = score;

    const double mean = channel == 1 ? Evaluation.QuickScanMeanA[static_cast<std::size_t>(row)]
                                     : Evaluation.QuickScanMeanB[static_cast<std::size_t>(row)];
    // A score of 0 keeps its sign as ±1, so the sign is never lost in a file.
    double signedValue;
    if (mean >= 50.0)
        signedValue = score == 0.0 ? 1.0 : score;
    else
        signedValue = score == 0.0 ? -1.0 : -score;
    Evaluation.SignedScores(slot, channel, row) = signedValue;
}

void ComputeQuickScanMeans() {
    const int last = LastScoredSecond();
    if (last < kQuickScanFirstSecond) {
        // A recording without a second 14 has no means; it must not take its
        // signs from whatever recording was scored before it.
        Evaluation.QuickScanMeanA = {};
        Evaluation.QuickScanMeanB = {};
        return;
    }
    const analysis::MetricsTable& metrics = SelectedMetrics();
    auto& means = Evaluation.QuickScanChannelA ? Evaluation.QuickScanMeanA : Evaluation.QuickScanMeanB;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        double sum = 0.0;
        for (int s = kQuickScanFirstSecond; s <= last; ++s) sum += metrics(r, s);
        means[static_cast<std::size_t>(r)] = sum / (last - (kQuickScanFirstSecond - 1));
    }
}

void ScoreQuickScanBothChannels() {
    const bool selected = Evaluation.QuickScanChannelA;

    Evaluation.QuickScanChannelA = true;
    ComputeQuickScanMeans();
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        BuildQuickScanHistogram(r, Analysis.MetricsA);
        ScoreQuickScanRow(r);
    }

    Evaluation.QuickScanChannelA = false;
    ComputeQuickScanMeans();
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        BuildQuickScanHistogram(r, Analysis.MetricsB);
        ScoreQuickScanRow(r);
    }

    Evaluation.QuickScanChannelA = selected;
}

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
