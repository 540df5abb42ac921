#pragma once
// The calibration generator's logic: a sum of sine partials from a base
// frequency, a number of partials and a ratio between neighbours, written
// into the first four seconds of both channels; the analysis run on it; the
// frequency-mode conversion that keeps the set of partials; and the copy of
// the recording's own first 512 samples, which the generator keeps so that
// its test signal never stays in a recording or reaches a file.
#include <array>
#include <cstdint>
#include <string>

#include "app/feedback/state/calibration.h"

namespace feedback {

enum class FrequencyMode { Lowest, Highest };

struct Generator {
    double frequency = 2.0;  // Hz: the lowest or the highest partial
    int partials = 3;
    double amplitude = 10.0;  // µV of each partial
    double ratio = 1.5;
    FrequencyMode mode = FrequencyMode::Lowest;
    bool operator==(const Generator&) const = default;
};

// The frequencies of the partials that count: up to 64 Hz in the lowest
// mode, above 0.5 Hz in the highest.
std::array<double, 10> PartialFrequencies(const Generator& g, int& count);
// Sample i (1..512) of the test signal, in single precision.
float TestSample(const Generator& g, int i);

// The frequency bar's value (10..6400, hundredths of a hertz) after a switch
// to the other mode: the set of partials stays, the bar shows the lowest
// partial in the lowest mode and the highest in the highest, kept inside the
// bar's range.
int FrequencyBarAfterModeSwitch(const Generator& g, FrequencyMode to);

// "1 - 60Hz" for the bins of the GC range (0.5 Hz each).
std::string GcRangeText(int lowBin, int highBin);

// Writes the test signal into samples 1..512 of both channels (keeping the
// recording's own samples first, once) and sets CurrentSecond to 4.
void SynthesiseTestSignal(const Generator& g);
// The analysis steps on the buffers at CurrentSecond, each with a forced
// recompute: the traces (when drawTraces), the spectra, the rings with the
// seven measures and the spectrum and coherence panels.
void RunCalibrationAnalysis(bool drawTraces);
// Puts the kept samples back with a forced recompute; nothing when none are
// kept.
void RestoreKeptSamples();
// The buffers were replaced: the kept copy belongs to nothing any more.
void DropKeptSamples();

// While one lives, samples 1..512 hold the recording's own values (when a
// copy is kept), so that a save writes them; the test signal comes back
// afterwards.
class RecordingSamplesForSave {
public:
    RecordingSamplesForSave();
    ~RecordingSamplesForSave();
    RecordingSamplesForSave(const RecordingSamplesForSave&) = delete;
    RecordingSamplesForSave& operator=(const RecordingSamplesForSave&) = delete;

private:
    void swapSamples();
    bool swapped_ = false;
};

}  // namespace feedback
