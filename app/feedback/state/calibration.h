#pragma once
// The calibration's program-wide values: the corrections of its bars, the
// GC range its bars recomputed last and the recording's own first samples
// kept while a test signal stands in them. Plain data; the generator and
// its analysis are in app/feedback/calibration.h.
#include <array>

namespace feedback {

inline constexpr int kTestSamples = 512;  // seconds 1..4
inline constexpr int kTestSecond = 4;

// Program-wide values of the calibration, kept while the program runs.
struct CalibrationState {
    double CalPhiCorrection = 100;  // per cent
    double CalXOffset = 0;
    double CalXScale = 40;
    // The bins each GC range bar recomputed last; -1 until the window first
    // opens, which starts them from the current bins.
    int GcRangeLastLow = -1;
    int GcRangeLastHigh = -1;
    // Samples 1..512 of both channels as they were before the first test
    // signal, while the buffers still hold that recording.
    bool SamplesKept = false;
    std::array<float, kTestSamples + 1> KeptA{};
    std::array<float, kTestSamples + 1> KeptB{};
    bool operator==(const CalibrationState&) const = default;
};

inline CalibrationState Calibration;

}  // namespace feedback
