/*
 * Scores each second's vectors of both channels against two fixed sine templates, compared with
 * columns 68..99 and 46..74, and stores the scores in rows 8 and 9 of the metrics tables. It also
 * averages those scores over the session for the panels. BuildSuiteTemplates must run before
 * ScoreSuiteFrame.
 */
#include "app/analysis/suite_scoring.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/state.h"
#include "app/session/state.h"

namespace analysis {

namespace {

constexpr int kPhiFirst = 67;
constexpr int kPhiLast = 98;
constexpr int kOctaveFirst = 45;
constexpr int kOctaveLast = 73;
constexpr int kSuitePhiRow = 8;
constexpr int kSuiteOctaveRow = 9;
// The averages count from this second on, like the quick scan.
constexpr int kAverageFirstSecond = 14;

struct RegionScores {
    double a;
    double b;
};

// Template position i is compared with column i + 1 of the second's vector.
// The sums run in double precision: exact for any 16-bit column values.
RegionScores ScoreRegion(const double* templ, int first, int last, int second) {
    double total = 0.0, sumA = 0.0, excessA = 0.0, sumB = 0.0, excessB = 0.0;
    for (int i = first; i <= last; ++i) {
        const double t = templ[i];
        const double a = Session.BlockSpectraA(second, i + 1);
        const double b = Session.BlockSpectraB(second, i + 1);
        sumA += a;
        if (a > t) excessA += a - t;
        sumB += b;
        if (b > t) excessB += b - t;
        total += t;
    }
    auto score = [total](double sum, double excess) {
        // The score is 125 × (sum − 2 × excess) / total, rounded and floored at 0. A vector equal
        // to the template scores 125, and each unit above or below the template lowers the sum
        // equally.
        const double s = std::nearbyint(125.0 * (sum - excess - excess) / total);
        return s < 0.0 ? 0.0 : s;
    };
    return {score(sumA, excessA), score(sumB, excessB)};
}

// Panels 0 and 2 read channel A, panels 1 and 3 channel B. Panels 0 and 1 use the golden-mean row,
// panels 2 and 3 the octave row.
const analysis::MetricsTable& PanelMetrics(int panel) {
    return panel == 0 || panel == 2 ? Analysis.MetricsA : Analysis.MetricsB;
}
int PanelRow(int panel) { return panel < 2 ? kSuitePhiRow : kSuiteOctaveRow; }

}  // namespace

void BuildSuiteTemplates() {
    const double span = 7.53982236;  // 2.4 π: the sine runs over 1.2 periods
    // The phase is 1.5π less 0.2π, i.e. 1.3π. In both templates the first and last positions (1.3π
    // and 3.7π) therefore come to about 805 × (1 − 0.809) ≈ 154.
    const double phase = 4.712388975 - (span / 6.2831853 - 1.0) * 3.14159265;
    // The divisors 31 and 28 are each region's position count minus one, so the last position
    // reaches the full span.
    for (int i = 0; i <= kPhiLast - kPhiFirst; ++i)
        Analysis.PhiTemplate[static_cast<std::size_t>(kPhiFirst + i)] =
            805.0 * std::sin(i * span / 31.0 + phase) + 805.0;
    for (int i = 0; i <= kOctaveLast - kOctaveFirst; ++i)
        Analysis.OctaveTemplate[static_cast<std::size_t>(kOctaveFirst + i)] =
            805.0 * std::sin(i * span / 28.0 + phase) + 805.0;
}

void ScoreSuiteFrame() {
    const int s = Session.CurrentSecond;
    if (s <= 0 || s > session::kTableSeconds) return;

    const RegionScores phi = ScoreRegion(Analysis.PhiTemplate.data(), kPhiFirst, kPhiLast, s);
    Analysis.MetricsA(kSuitePhiRow, s) = static_cast<float>(phi.a);
    Analysis.MetricsB(kSuitePhiRow, s) = static_cast<float>(phi.b);

    const RegionScores octave = ScoreRegion(Analysis.OctaveTemplate.data(), kOctaveFirst, kOctaveLast, s);
    Analysis.MetricsA(kSuiteOctaveRow, s) = static_cast<float>(octave.a);
    Analysis.MetricsB(kSuiteOctaveRow, s) = static_cast<float>(octave.b);
}

int SuiteSessionAverage(int panel, int second) {
    // Seconds up to 14 give 0. From second 15 on, the mean covers seconds 14..second; for example,
    // second 23 averages the ten values of 14..23.
    if (second <= kAverageFirstSecond) return 0;
    const int last = std::min(second, session::kTableSeconds);
    const analysis::MetricsTable& metrics = PanelMetrics(panel);
    const int row = PanelRow(panel);
    double sum = 0.0;
    for (int s = kAverageFirstSecond; s <= last; ++s) sum += metrics(row, s);
    return static_cast<int>(std::nearbyint(sum / (last - (kAverageFirstSecond - 1))));
}

// The thresholds are inclusive lower bounds: 75 is exceptional, 74 excellent, and 0 or less gives
// an empty word.
std::string SuiteRatingWord(int average) {
    if (average >= 75) return "exceptional";
    if (average >= 50) return "excellent";
    if (average >= 40) return "very good";
    if (average >= 30) return "good";
    if (average >= 20) return "average";
    if (average >= 10) return "low";
    if (average > 0) return "very low";
    return {};
}

}  // namespace analysis
