#include "app/evaluation/spectrogram_entry.h"

#include <algorithm>
#include <cmath>

void SetSpectrogramFileLabel(const std::string& text) { SpectrogramEntry.FileLabel = text; }

std::string SpectrogramFileLabel() { return SpectrogramEntry.FileLabel; }

void ArmSpectrogramDrawing() { SpectrogramEntry.DrawTimerArmed = true; }

namespace {
// The knob's line in its track (twips) and the knob's width: the same as the
// window's controls, so the stored knob maps the same before it exists.
constexpr double kLineLeftTwips = 120.0;
constexpr double kLineRightTwips = 1560.0;
constexpr double kKnobWidthTwips = 135.0;
constexpr double kThresholdSpan = 2500.0;
}  // namespace

double SpectrogramThresholdFromSlider(std::int16_t& knobLeft) {
    const auto lo = static_cast<std::int16_t>(std::nearbyint(kLineLeftTwips - kKnobWidthTwips / 2));
    const auto hi = static_cast<std::int16_t>(std::nearbyint(kLineRightTwips - kKnobWidthTwips / 2));
    knobLeft = std::clamp(knobLeft, lo, hi);
    if (lo == hi) return 0.0;
    return std::nearbyint(static_cast<double>(knobLeft - lo) / (hi - lo) * kThresholdSpan + 1.0);
}
