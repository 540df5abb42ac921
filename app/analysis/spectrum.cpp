/*
 * Computes one channel's spectrum for CurrentSecond. It fills the shared transform buffers with
 * the 256 samples ending at that second, transforms them, and stores the bin magnitudes in the
 * next raw ring slot. It then writes the mean of the newest raw slots into the same slot of the
 * averaged ring. SpectrumChannel only bundles references to one channel's fields, so the same code
 * serves A and B.
 */
#include "app/analysis/spectrum.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "platform/errors.h"
#include "platform/fft.h"

namespace analysis {

namespace {

using analysis::kFftPoints;
using analysis::kRingSlots;
using analysis::kSpectrumBins;

struct SpectrumChannel {
    const std::vector<float>& samples;
    analysis::SpectrumRing& raw;
    analysis::SpectrumRing& avg;
    std::int16_t& slot;
    std::int32_t& lastSecond;
    std::int16_t& avgCount;
};

void computeSpectrum(SpectrumChannel ch) {
    AnalysisState& a = Analysis;
    const std::int32_t s = Session.CurrentSecond;
    if (s == ch.lastSecond && !a.ForceSpectrumRecompute && !a.RecomputeOnly) return;

    // This is the index of the second's last sample. Samples count from 1; any n below 1 is
    // treated as lying before the recording.
    const long last = static_cast<long>(s) * session::kSamplesPerSecond;
    if (last > session::kSampleCapacity)
        throw platform::Error(platform::ErrInvalidValue,
                              "Second " + std::to_string(s) + " lies past the end of the sample buffers");

    // Every entry is written, so nothing of an earlier call (or of the other
    // channel) can reach this spectrum; the time before the recording counts
    // as silence.
    for (int i = 0; i < kFftPoints; ++i) {
        // Entry 256 gets sample last and entry 1 gets sample last - 255, so the buffer runs from
        // oldest to newest.
        const long n = last - i;
        a.FftRealIn[static_cast<std::size_t>(kFftPoints - i)] =
            n >= 1 ? ch.samples[static_cast<std::size_t>(n)] : 0.0f;
    }
    platform::fft_float(kFftPoints, 0, &a.FftRealIn[1], &a.FftImagIn[1], &a.FftRealOut[1], &a.FftImagOut[1]);

    ch.slot = static_cast<std::int16_t>(ch.slot < 1 || ch.slot >= kRingSlots ? 1 : ch.slot + 1);
    float* raw = ch.raw[ch.slot];
    for (int i = 1; i <= kSpectrumBins; ++i) {
        // With the defaults 2 and 120, bins 3..121 keep their magnitude, while bins 1, 2 and
        // 122..128 are zeroed.
        if (a.GcRangeLowBin < i && i <= a.GcRangeHighBin + 1) {
            const double re = a.FftRealOut[static_cast<std::size_t>(i)];
            const double im = a.FftImagOut[static_cast<std::size_t>(i)];
            raw[i] = static_cast<float>(std::sqrt(re * re + im * im));
        } else {
            raw[i] = 0.0f;
        }
    }

    // A step of one second either way continues the average; anything else
    // (a jump, a forced repeat of the same second) starts it afresh.
    if (std::labs(static_cast<long>(s) - ch.lastSecond) == 1) {
        // The count grows by one for each consecutive second, capped at SpectrumAvgMax. With the
        // default of 2, the average covers at most the two newest slots.
        ch.avgCount = static_cast<std::int16_t>(ch.avgCount + 1 > a.SpectrumAvgMax ? a.SpectrumAvgMax : ch.avgCount + 1);
    } else {
        ch.avgCount = 1;
    }
    // Clamped to 1..20, so the walk back never visits more slots than the ring holds.
    const int count = ch.avgCount < 1 ? 1 : (ch.avgCount > kRingSlots ? kRingSlots : ch.avgCount);

    float* avg = ch.avg[ch.slot];
    for (int i = 1; i <= kSpectrumBins; ++i) {
        float sum = 0.0f;
        int k = ch.slot;
        for (int n = 0; n < count; ++n) {
            sum += ch.raw(k, i);
            // Walks backwards from the newest slot, wrapping from 1 to 20.
            k = k <= 1 ? kRingSlots : k - 1;
        }
        avg[i] = sum / static_cast<float>(count);
    }

    // Set only after a full computation. A throw above therefore leaves the slot, the skip memory
    // and the one-shot flag unchanged.
    ch.lastSecond = s;
    a.ForceSpectrumRecompute = false;
}

}  // namespace

void ComputeSpectrumA() {
    AnalysisState& a = Analysis;
    computeSpectrum({Session.SampleA, a.RawSpectrumRingA, a.AvgSpectrumRingA, a.SpectrumRingSlotA,
                     a.SpectrumLastSecondA, a.SpectrumAvgCountA});
}

void ComputeSpectrumB() {
    AnalysisState& a = Analysis;
    computeSpectrum({Session.SampleB, a.RawSpectrumRingB, a.AvgSpectrumRingB, a.SpectrumRingSlotB,
                     a.SpectrumLastSecondB, a.SpectrumAvgCountB});
}

}  // namespace analysis
