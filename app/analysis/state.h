#pragma once
// Everything the signal analysis keeps between calls: the spectrum and
// coherence rings, the per-second measure tables, their smoothed copies and
// the display values of the analysis panels that the settings file keeps.
// Indices follow the analysis's own numbering (slots, bins, rows, seconds and
// columns from 1), so element 0 of every table is unused. The big tables are
// allocated once with the object and never change size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace analysis {

inline constexpr int kRingSlots = 20;        // slots 1..20 of every ring
inline constexpr int kSpectrumBins = 128;    // bins 1..128 of 0.5 Hz
inline constexpr int kFftPoints = 256;       // transform entries 1..256
inline constexpr int kVectorColumns = 512;   // columns 1..512 of a vector
inline constexpr int kTableSeconds = 3700;   // seconds 1..3700 of the tables
inline constexpr int kMetricRows = 9;        // rows 1..9 of SecondMetrics
inline constexpr int kPeakElements = 8;      // elements 1..8 of PeakRecord

// Rows of SecondMetrics by name.
enum MetricRow : int {
    StDev = 1,
    PhiQuality = 2,
    PhiPower = 3,
    PhiEffective = 4,
    OctaveQuality = 5,
    OctavePower = 6,
    OctaveEffective = 7,
    SuitePhiScore = 8,
    SuiteOctaveScore = 9,
};

// A ring of kRingSlots slots, each a row of Cols values: element (slot, i).
template <typename T, int Cols>
class Ring {
public:
    static constexpr int kStride = Cols + 1;
    Ring() : data_(static_cast<std::size_t>(kRingSlots + 1) * kStride, T{}) {}

    T& operator()(int slot, int i) { return data_[index(slot, i)]; }
    T operator()(int slot, int i) const { return data_[index(slot, i)]; }
    // The values of one slot, indexed 1..Cols.
    T* operator[](int slot) { return data_.data() + static_cast<std::size_t>(slot) * kStride; }
    const T* operator[](int slot) const { return data_.data() + static_cast<std::size_t>(slot) * kStride; }
    void clear() { std::fill(data_.begin(), data_.end(), T{}); }

    bool operator==(const Ring&) const = default;

private:
    static std::size_t index(int slot, int i) {
        return static_cast<std::size_t>(slot) * kStride + static_cast<std::size_t>(i);
    }
    std::vector<T> data_;
};

// 20 slots x 128 bins of spectrum magnitudes; bin i is (i - 1) x 0.5 Hz.
using SpectrumRing = Ring<float, kSpectrumBins>;
// 20 slots x 512 columns: the vectors of the last 20 seconds pushed.
using GcRing = Ring<std::int16_t, kVectorColumns>;

// The nine values of one second and one channel, rows 1..9 (see MetricRow).
struct SecondMetrics {
    std::array<float, kMetricRows + 1> row{};
    float& operator[](int r) { return row[static_cast<std::size_t>(r)]; }
    float operator[](int r) const { return row[static_cast<std::size_t>(r)]; }
    bool operator==(const SecondMetrics&) const = default;
};

// Per second: the columns of the chosen golden-mean peak and its lower and
// upper trough (1..3), of the octave peak and its troughs (4..6), 7 and 8
// spare; 0 means none.
struct PeakRecord {
    std::array<std::int16_t, kPeakElements + 1> element{};
    std::int16_t& operator[](int e) { return element[static_cast<std::size_t>(e)]; }
    std::int16_t operator[](int e) const { return element[static_cast<std::size_t>(e)]; }
    bool operator==(const PeakRecord&) const = default;
};

// One record per second 1..3700: Table(item, second) or Table[second][item].
template <typename Record>
class PerSecondTable {
public:
    PerSecondTable() : data_(static_cast<std::size_t>(kTableSeconds) + 1) {}

    auto& operator()(int item, int second) { return data_[static_cast<std::size_t>(second)][item]; }
    auto operator()(int item, int second) const { return data_[static_cast<std::size_t>(second)][item]; }
    Record& operator[](int second) { return data_[static_cast<std::size_t>(second)]; }
    const Record& operator[](int second) const { return data_[static_cast<std::size_t>(second)]; }

    bool operator==(const PerSecondTable&) const = default;

private:
    std::vector<Record> data_;
};

using MetricsTable = PerSecondTable<SecondMetrics>;
using PeakTable = PerSecondTable<PeakRecord>;

}  // namespace analysis

struct AnalysisState {
    // ---- spectra ----
    analysis::SpectrumRing RawSpectrumRingA;
    analysis::SpectrumRing AvgSpectrumRingA;
    analysis::SpectrumRing RawSpectrumRingB;
    analysis::SpectrumRing AvgSpectrumRingB;
    std::int16_t SpectrumRingSlotA = 1;  // newest slot 1..20
    std::int16_t SpectrumRingSlotB = 1;
    std::int16_t SpectrumAvgMax = 2;     // most consecutive seconds averaged
    // Bins i with GcRangeLowBin < i <= GcRangeHighBin + 1 are kept, others 0.
    std::int16_t GcRangeLowBin = 2;
    std::int16_t GcRangeHighBin = 120;
    bool ForceSpectrumRecompute = false;  // one-shot: compute an unchanged second
    bool RecomputeOnly = false;           // while set every call computes
    // Transform work buffers shared by both channels, entries 1..256.
    std::array<float, analysis::kFftPoints + 1> FftRealIn{};
    std::array<float, analysis::kFftPoints + 1> FftImagIn{};
    std::array<float, analysis::kFftPoints + 1> FftRealOut{};
    std::array<float, analysis::kFftPoints + 1> FftImagOut{};
    // What each channel computed last and how many newest slots its average covers.
    std::int32_t SpectrumLastSecondA = 0;
    std::int32_t SpectrumLastSecondB = 0;
    std::int16_t SpectrumAvgCountA = 0;
    std::int16_t SpectrumAvgCountB = 0;

    // ---- coherence rings ----
    analysis::GcRing GcRingA;
    analysis::GcRing GcRingB;
    std::int16_t GcRingSlotA = 1;  // newest slot 1..20
    std::int16_t GcRingSlotB = 1;
    std::int32_t GcLastPushedSecondA = 0;
    std::int32_t GcLastPushedSecondB = 0;

    // ---- geometry measures ----
    analysis::MetricsTable MetricsA;  // (row 1..9, second 1..3700)
    analysis::MetricsTable MetricsB;
    analysis::PeakTable PeaksA;       // (element 1..8, second 1..3700)
    analysis::PeakTable PeaksB;
    double BandMeanA = 0.0;  // mean amplitude of columns 56..99, last second analysed
    double BandMeanB = 0.0;
    std::int16_t AmplitudeNorm = 50;  // amplitude divisor, 20..100

    // ---- history smoothing ----
    analysis::MetricsTable SmoothedMetricsA;
    analysis::MetricsTable SmoothedMetricsB;
    std::int16_t HistoryAveragingSeconds = 0;  // 0..20 seconds added to the current one

    // ---- display values kept in the settings file ----
    std::int16_t SpectrumDepthKnob = 500;     // knob positions, twips
    std::int16_t SpectrumSpacingKnob = 1000;
    std::int16_t GcDepthKnob = 500;
    std::int16_t GcSpacingKnob = 1000;
    std::int16_t HistoryAveragingKnob = 0;
    std::int16_t HistoryStyle = 0;            // 1..HistoryStyleCount once chosen
    std::int16_t SpectrumMaxHz = 64;          // top of the spectrum display
    double SpectrumGain = 100.0;
    double GcGain = 100.0;
    double HistoryGain = 100.0;
    std::int16_t HistorySpanSeconds = 60;     // seconds the history panels show

    // ---- panel values derived from the knobs (replaced when the settings apply) ----
    std::int16_t SpectrumWaterfallDepth = 6;
    std::int16_t SpectrumWaterfallSpacing = 0;
    std::int16_t GcWaterfallDepth = 6;
    std::int16_t GcWaterfallSpacing = 0;

    // ---- other start values of the analysis panels ----
    std::int16_t HistoryStyleCount = 9;
    std::array<std::int16_t, 6> BandLimits{0, 4, 7, 13, 40, 64};  // Hz, 0..5
    std::int16_t TraceUnitsPerSecond = 1024;
    double Phi = std::sqrt(5.0) * 0.5 + 0.5;
    bool ManualChainRun = false;     // the chain runs for a second picked by a trace drag
    bool SteppingBackward = false;   // the last drag step went back in time
    bool ForceTraceRedraw = false;   // one-shot redraw requests
    bool ForceHistoryRedraw = false;
    bool HistoryGainDragged = false;
    // Seconds the trace panel drew and the chain ran for last.
    std::int32_t LastTraceSecond = 0;   // channel A
    std::int32_t LastTraceSecondB = 0;  // channel B
    std::int32_t LastChainSecond = 0;

    // ---- empirical suite ----
    // The templates the suite scores each second against; PhiTemplate is
    // used at 67..98, OctaveTemplate at 45..73.
    std::array<double, 99> PhiTemplate{};
    std::array<double, 74> OctaveTemplate{};

    bool operator==(const AnalysisState&) const = default;
};

inline AnalysisState Analysis;

namespace analysis {

// The analysis's state as the program starts.
void ResetAnalysisState();

}  // namespace analysis
