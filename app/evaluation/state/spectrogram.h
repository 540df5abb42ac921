#pragma once
// The spectrogram's program-wide values: the threshold knob's stored place
// (settings file line 27) and the threshold it gives. Both outlive the window
// because the settings file is read at start-up and written at exit whether
// or not the window was ever shown. ResetEvaluationState (state.h) puts them
// back at their start.
#include <cstdint>

struct SpectrogramSettingsState {
    // The knob's left edge in its track, twips; clamped into the track when
    // the threshold is taken from it.
    std::int16_t SpectrogramThresholdKnob = 0;
    // 1..2501 once taken from the knob; segments whose mean reaches it draw
    // black (grey mode) or at the chart's saturated end (colour mode).
    std::int16_t SpectrogramThreshold = 0;
    bool operator==(const SpectrogramSettingsState&) const = default;
};

inline SpectrogramSettingsState SpectrogramSettings;
