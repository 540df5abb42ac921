/*
 * Builds a calibration test signal of up to ten sine partials into the session's sample arrays and
 * keeps the recorded samples aside the first time. It then runs spectrum and coherence analysis
 * over the test second, and can put the recording back. RecordingSamplesForSave swaps the kept
 * recording in for its lifetime and swaps it back on destruction. The shared state is
 * Calibration.KeptA/KeptB/SamplesKept together with Session.SampleA/SampleB/CurrentSecond.
 */
#include "app/feedback/calibration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QString>

#include "app/analysis/coherence.h"
#include "app/analysis/geometry.h"
#include "app/analysis/spectrum.h"
#include "app/analysis/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/input_trace_panel.h"
#include "app/panels/panel_controls.h"
#include "app/panels/spectrum_panel.h"
#include "app/session/state.h"
#include "platform/numbers.h"

namespace feedback {

namespace {

constexpr double kTwoPi = 6.2831853;  // as the generator has always used it
constexpr double kSamplesPerSecond = 128;
constexpr double kHighestPartialHz = 64;
constexpr double kLowestPartialHz = 0.5;
constexpr int kFrequencyBarMin = 10, kFrequencyBarMax = 6400;

void ForceRecompute() { Analysis.ForceSpectrumRecompute = true; }

}  // namespace

// With frequency 4, ratio 2 and six partials in Lowest mode the partials are 4, 8, 16, 32, 64 and
// 128; 128 is skipped, count is 5 and unused slots stay 0.
std::array<double, 10> PartialFrequencies(const Generator& g, int& count) {
    std::array<double, 10> f{};
    count = 0;
    for (int k = 0; k < std::min(g.partials, 10); ++k) {
        double p;
        if (g.mode == FrequencyMode::Lowest) {
            p = std::pow(g.ratio, k) * g.frequency;
            if (p > kHighestPartialHz) continue;
        } else {
            if (g.ratio == 0) continue;
            p = g.frequency / std::pow(g.ratio, k);
            if (p <= kLowestPartialHz) continue;
        }
        f[static_cast<std::size_t>(count++)] = p;
    }
    return f;
}

// Sample i is taken at i / 128 seconds; the partial list is rebuilt for every sample.
float TestSample(const Generator& g, int i) {
    int count = 0;
    const std::array<double, 10> f = PartialFrequencies(g, count);
    const double t = kTwoPi * i / kSamplesPerSecond;
    double s = 0;
    for (int k = 0; k < count; ++k) s += std::sin(t * f[static_cast<std::size_t>(k)]);
    return static_cast<float>(s * g.amplitude);
}

// Moves the frequency between the lowest and highest partial so the same set of partials stays in
// place, e.g. 4 Hz, ratio 2 and five partials become 64 Hz and bar 6400. Any value over 64 Hz
// gives the bar's maximum.
int FrequencyBarAfterModeSwitch(const Generator& g, FrequencyMode to) {
    double f = g.frequency;
    if (to != g.mode) {
        if (to == FrequencyMode::Lowest) {
            if (g.ratio != 0) f = g.frequency / std::pow(g.ratio, g.partials - 1);
        } else {
            f = std::pow(g.ratio, g.partials - 1) * g.frequency;
        }
    }
    const double bar = f > kHighestPartialHz ? kFrequencyBarMax : platform::RoundHalfEven(f * 100);
    return static_cast<int>(std::clamp<double>(bar, kFrequencyBarMin, kFrequencyBarMax));
}

// Bins are half-hertz steps: bins 3 and 20 give "1.5 - 10Hz".
std::string GcRangeText(int lowBin, int highBin) {
    auto half = [](int bin) {
        QString text = QString::number(bin / 2.0, 'g', 15);
        return text.toStdString();
    };
    return half(lowBin) + " - " + half(highBin) + "Hz";
}

void SynthesiseTestSignal(const Generator& g) {
    // Only the first synthesis keeps the recording, so later test signals never overwrite the kept
    // copy.
    if (!Calibration.SamplesKept) {
        for (int i = 1; i <= kTestSamples; ++i) {
            Calibration.KeptA[static_cast<std::size_t>(i)] = Session.SampleA[static_cast<std::size_t>(i)];
            Calibration.KeptB[static_cast<std::size_t>(i)] = Session.SampleB[static_cast<std::size_t>(i)];
        }
        Calibration.SamplesKept = true;
    }
    for (int i = 1; i <= kTestSamples; ++i) {
        const float s = TestSample(g, i);
        Session.SampleA[static_cast<std::size_t>(i)] = s;
        Session.SampleB[static_cast<std::size_t>(i)] = s;
    }
    Session.CurrentSecond = kTestSecond;
}

void RunCalibrationAnalysis(bool drawTraces) {
    panels::PanelControls& controls = panels::Panels();
    if (drawTraces) {
        Analysis.ForceTraceRedraw = true;
        if (controls.picIA) panels::DrawInputTraceA(controls.picIA, Session.CurrentSecond);
        Analysis.ForceTraceRedraw = true;
        if (controls.picIB) panels::DrawInputTraceB(controls.picIB, Session.CurrentSecond);
    }
    // The recompute flag is set before each step; each channel's ring is updated before its frame
    // is analysed.
    ForceRecompute();
    analysis::ComputeSpectrumA();
    ForceRecompute();
    analysis::ComputeSpectrumB();
    ForceRecompute();
    analysis::UpdateCoherenceRingA();
    analysis::AnalyseFrameA(Session.CurrentSecond);
    ForceRecompute();
    analysis::UpdateCoherenceRingB();
    analysis::AnalyseFrameB(Session.CurrentSecond);
    ForceRecompute();
    if (controls.picSA && controls.picSB) {
        panels::DrawSpectrumA();
        panels::DrawSpectrumB();
    }
    if (controls.picGCA && controls.picGCB) {
        panels::DrawCoherencePanelA();
        panels::DrawCoherencePanelB();
    }
}

// After restoring the recording, reruns the analysis with traces so every panel shows the
// recording again.
void RestoreKeptSamples() {
    if (!Calibration.SamplesKept) return;
    for (int i = 1; i <= kTestSamples; ++i) {
        Session.SampleA[static_cast<std::size_t>(i)] = Calibration.KeptA[static_cast<std::size_t>(i)];
        Session.SampleB[static_cast<std::size_t>(i)] = Calibration.KeptB[static_cast<std::size_t>(i)];
    }
    Calibration.SamplesKept = false;
    RunCalibrationAnalysis(true);
}

// Forgets the kept copy; the test signal stays in the session, and the next synthesis will keep it
// instead.
void DropKeptSamples() { Calibration.SamplesKept = false; }

// Swaps only if a recording is kept, and the destructor swaps back only if this object swapped, so
// the two swaps return both arrays to how they were.
RecordingSamplesForSave::RecordingSamplesForSave() {
    if (Calibration.SamplesKept) {
        swapSamples();
        swapped_ = true;
    }
}

RecordingSamplesForSave::~RecordingSamplesForSave() {
    if (swapped_) swapSamples();
}

void RecordingSamplesForSave::swapSamples() {
    for (int i = 1; i <= kTestSamples; ++i) {
        std::swap(Session.SampleA[static_cast<std::size_t>(i)], Calibration.KeptA[static_cast<std::size_t>(i)]);
        std::swap(Session.SampleB[static_cast<std::size_t>(i)], Calibration.KeptB[static_cast<std::size_t>(i)]);
    }
}

}  // namespace feedback
