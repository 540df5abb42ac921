#include "app/analysis/geometry.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "platform/errors.h"

namespace analysis {

namespace {

// The classic "invalid procedure call or argument", raised by the root of a
// negative number.
constexpr int kErrInvalidArgument = 5;

// Where a local maximum and its troughs are searched.
struct PeakSearch {
    int first;   // band of the peak
    int last;
    int centre;  // column of full weight
};
constexpr PeakSearch kPhiSearch{75, 91, 83};
constexpr PeakSearch kOctaveSearch{51, 67, 59};
constexpr int kTroughNear = 4;   // trough windows k-13..k-4 and k+4..k+13
constexpr int kTroughFar = 13;
constexpr int kBandFirst = 56;   // spread and band mean over columns 56..99
constexpr int kBandLast = 99;

struct Peak {
    int column = 0;
    int lower = 0;
    int upper = 0;
};

// Keeps the last local maximum of the band (ties count), and for the troughs
// the last local minimum any maximum's window held.
Peak findPeak(const std::int16_t* v, const PeakSearch& band) {
    Peak p;
    for (int k = band.first; k <= band.last; ++k) {
        if (!(v[k] >= v[k + 1] && v[k] >= v[k - 1])) continue;
        p.column = k;
        for (int j = k - kTroughFar; j <= k - kTroughNear; ++j)
            if (v[j] <= v[j + 1] && v[j] <= v[j - 1]) p.lower = j;
        for (int j = k + kTroughNear; j <= k + kTroughFar; ++j)
            if (v[j] <= v[j + 1] && v[j] <= v[j - 1]) p.upper = j;
    }
    return p;
}

double quality(const std::int16_t* v, const Peak& p, int centre) {
    const int P = p.column, T1 = p.lower, T2 = p.upper;
    if (P == 0 || T1 == 0 || T2 == 0 || T1 == T2) return 0.0;
    double m = 0.0;
    if (T2 >= T1) {
        double sum = 0.0;
        for (int j = T1; j <= T2; ++j) sum += v[j];
        m = sum / static_cast<double>(T2 - T1 + 1);
    }
    // The baseline is straight over the reciprocal of the column number.
    const double vt1 = v[T1], vt2 = v[T2];
    const double b = vt2 + (vt1 - vt2) * (1.0 / P - 1.0 / T2) / (1.0 / T1 - 1.0 / T2);
    double q = 0.0;
    if (m > 0.0) q = (1.0 - std::abs(P - centre) / 8.0) * 100.0 * ((v[P] - b) / m) / 2.0;
    if (q < 0.0) q = 0.0;
    if (q > 100.0) q = 100.0;
    return q;
}

float capped(double x) { return static_cast<float>(x > 100.0 ? 100.0 : x); }

void analyseFrame(int second, const session::BlockSpectrumTable& vectors, analysis::MetricsTable& metrics,
                  analysis::PeakTable& peaks, double& bandMean, const char* channel) {
    if (second < 1 || second > analysis::kTableSeconds)
        throw platform::Error(platform::ErrInvalidValue,
                              "Second " + std::to_string(second) + " is outside the measure tables");
    const std::int16_t* v = vectors[second];
    const double norm = Analysis.AmplitudeNorm;

    const Peak phi = findPeak(v, kPhiSearch);
    const Peak octave = findPeak(v, kOctaveSearch);

    // Every root is taken from a column of the band or from a peak column;
    // refuse the second before writing anything when one of them is negative.
    auto rootable = [&](int column) {
        if (column != 0 && v[column] < 0)
            throw platform::Error(kErrInvalidArgument, "Second " + std::to_string(second) + ", channel " +
                                                           channel + ": negative vector value " +
                                                           std::to_string(v[column]) + " in column " +
                                                           std::to_string(column));
    };
    for (int i = kBandFirst; i <= kBandLast; ++i) rootable(i);
    rootable(phi.column);
    rootable(octave.column);

    auto amplitude = [&](int column) { return std::sqrt(static_cast<double>(v[column])) / norm * 100.0; };

    double sum = 0.0;
    for (int i = kBandFirst; i <= kBandLast; ++i) sum += amplitude(i);
    const int bandColumns = kBandLast - kBandFirst + 1;
    const double mean = sum / bandColumns;

    double squares = 0.0;
    for (int i = kBandFirst; i <= kBandLast; ++i) {
        const double d = amplitude(i) - mean;
        squares += d * d;
    }
    double spread = std::sqrt(squares / bandColumns) * 4.0;
    if (spread > 100.0) spread = 100.0;

    analysis::PeakRecord& rec = peaks[second];
    rec[1] = static_cast<std::int16_t>(phi.column);
    rec[2] = static_cast<std::int16_t>(phi.lower);
    rec[3] = static_cast<std::int16_t>(phi.upper);
    rec[4] = static_cast<std::int16_t>(octave.column);
    rec[5] = static_cast<std::int16_t>(octave.lower);
    rec[6] = static_cast<std::int16_t>(octave.upper);
    bandMean = mean;

    analysis::SecondMetrics& row = metrics[second];
    row[analysis::PhiQuality] = capped(quality(v, phi, kPhiSearch.centre));
    row[analysis::OctaveQuality] = capped(quality(v, octave, kOctaveSearch.centre));
    row[analysis::StDev] = capped(spread);
    row[analysis::PhiPower] = capped(amplitude(kPhiSearch.centre));
    row[analysis::OctavePower] = capped(amplitude(kOctaveSearch.centre));
    // The effective values start from the quality as stored (single).
    const double phiPeak = phi.column != 0 ? amplitude(phi.column) : 0.0;
    const double octavePeak = octave.column != 0 ? amplitude(octave.column) : 0.0;
    row[analysis::PhiEffective] =
        capped(std::sqrt(static_cast<double>(row[analysis::PhiQuality])) * std::sqrt(phiPeak));
    row[analysis::OctaveEffective] =
        capped(std::sqrt(static_cast<double>(row[analysis::OctaveQuality])) * std::sqrt(octavePeak));
}

}  // namespace

void AnalyseFrameA(int second) {
    analyseFrame(second, Session.BlockSpectraA, Analysis.MetricsA, Analysis.PeaksA, Analysis.BandMeanA, "A");
}

void AnalyseFrameB(int second) {
    analyseFrame(second, Session.BlockSpectraB, Analysis.MetricsB, Analysis.PeaksB, Analysis.BandMeanB, "B");
}

}  // namespace analysis
