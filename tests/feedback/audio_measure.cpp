/*
 * Measures rendered stereo audio held as interleaved left/right floats: the peak level and its
 * dBFS, the first frame that reaches a level, runs of exact silence (drop-outs), and how far a
 * note stands above its neighbouring semitones. A frame index f addresses elements 2f and 2f+1.
 * UnbrokenStretch and DropOuts share one walk over the drop-outs.
 */
#include "audio_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/fft.h"

namespace audio {

namespace {
constexpr int kFftPoints = static_cast<int>(kProminenceFrames);  // 1.35 Hz bins at 44.1 kHz
constexpr double kSearchSemitones = 1.0 / 6;
}  // namespace

float Peak(const std::vector<float>& frames, std::size_t from) {
    float peak = 0;
    // The loop starts at element 2 * from because from counts frames, and each frame holds two
    // samples.
    for (std::size_t i = 2 * from; i < frames.size(); ++i) peak = std::max(peak, std::fabs(frames[i]));
    return peak;
}

// The clamp turns silence into -240 dB rather than the log of zero.
double Dbfs(float level) { return 20.0 * std::log10(std::max(level, 1e-12f)); }

std::size_t Onset(const std::vector<float>& frames, float level) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (std::fabs(frames[i]) >= level) return i / 2;
    // If no sample reaches level, the result is the frame count, one past the last frame.
    return frames.size() / 2;
}

namespace {

bool Silent(const std::vector<float>& frames, std::size_t f) { return frames[2 * f] == 0 && frames[2 * f + 1] == 0; }

// Calls `each(first, end)` for every drop-out from `from` on; a run of
// silence still open at the end counts once it is `gap` long.
template <class Each>
void ForEachDropOut(const std::vector<float>& frames, std::size_t from, std::size_t gap, Each&& each) {
    const std::size_t n = frames.size() / 2;
    std::size_t run = from;
    // f runs up to n inclusive so that a silent run reaching the end is closed by the extra pass.
    // For example, with gap 3, n 8 and frames 5..7 silent, f = 8 calls each(5, 8).
    for (std::size_t f = from; f <= n; ++f) {
        if (f < n && Silent(frames, f)) continue;
        // run is the first frame after the last sounding one, so f - run is the length of the
        // silence.
        if (f - run >= gap) each(run, f);
        run = f + 1;
    }
}

}  // namespace

std::size_t UnbrokenStretch(const std::vector<float>& frames, std::size_t from, std::size_t length,
                            std::size_t gap) {
    const std::size_t n = frames.size() / 2;
    std::size_t start = from;
    bool found = false;
    ForEachDropOut(frames, from, gap, [&](std::size_t first, std::size_t end) {
        if (found) return;
        // A drop-out that begins at or after start + length leaves an unbroken stretch from start.
        if (first >= start + length) {
            found = true;
            return;
        }
        // Otherwise the search restarts right after this drop-out.
        start = end;
    });
    // When no stretch of the requested length fits, the result is n.
    return found || start + length <= n ? start : n;
}

int DropOuts(const std::vector<float>& frames, std::size_t from, std::size_t gap) {
    int count = 0;
    ForEachDropOut(frames, from, gap, [&](std::size_t, std::size_t) { ++count; });
    return count;
}

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<double> NoteProminenceDb(const std::vector<float>& frames, int rate, std::size_t from,
                                     const std::vector<int>& notes) {
    std::vector<float> re(kFftPoints, 0.0f), im(kFftPoints, 0.0f), outRe(kFftPoints), outIm(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n) {
        const std::size_t f = from + static_cast<std::size_t>(n);
        // Frames past the end stay zero, which pads the FFT input.
        if (2 * f + 1 >= frames.size()) break;
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (kFftPoints - 1));
        // Both channels are summed into one signal, weighted by the Hann window.
        re[static_cast<std::size_t>(n)] = static_cast<float>((frames[2 * f] + frames[2 * f + 1]) * hann);
    }
    platform::fft_float(kFftPoints, 0, re.data(), im.data(), outRe.data(), outIm.data());
    const double binHz = static_cast<double>(rate) / kFftPoints;
    // The strongest bin within a sixth of a semitone of the pitch.
    auto level = [&](int note) {
        const double hz = NoteHz(note), span = std::pow(2.0, kSearchSemitones / 12.0);
        double strongest = 1e-20;
        for (int k = static_cast<int>(hz / span / binHz); k <= static_cast<int>(hz * span / binHz) + 1; ++k)
            strongest = std::max(strongest, std::hypot(static_cast<double>(outRe[static_cast<std::size_t>(k)]),
                                                       static_cast<double>(outIm[static_cast<std::size_t>(k)])));
        return strongest;
    };
    std::vector<double> out;
    // The result is the decibel ratio of the note's strongest bin over the louder of the two
    // semitones beside it, so a positive value means the note stands out.
    for (int note : notes) out.push_back(20.0 * std::log10(level(note) / std::max(level(note - 1), level(note + 1))));
    return out;
}

}  // namespace audio
