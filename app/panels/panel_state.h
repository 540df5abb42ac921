#pragma once
// The slider tracks' routines, which turn knob positions into display
// values, and the panels' reset. What the panels remember is in
// app/panels/state.h.
#include <cstdint>

#include "app/panels/state.h"

namespace panels {

// The knob's place on its track as 0..1, with the knob's left edge clamped
// to the track's ends first (the caller's value is clamped too); an empty
// track gives 0 and sets `empty`.
double SliderFraction(const SliderTrack& track, std::int16_t& knobLeft, bool& empty);

// The waterfall sliders of the spectrum and the coherence panel: the depth as
// 0..19 curves behind the newest (the caption counts the curves, one more),
// the spacing as 50·e^(3t); each sets its track's caption.
double WaterfallDepthFromSlider(SliderTrack& track, std::int16_t& knobLeft);
double WaterfallSpacingFromSlider(SliderTrack& track, std::int16_t& knobLeft);

// The panels' state as the program starts: what they remember, no controls
// made (the main window that held them must be gone) and no drawing waiting.
void ResetPanelsState();

}  // namespace panels
