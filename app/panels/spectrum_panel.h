#pragma once
// Module panel 1: the two spectrum waterfalls either side of the frequency
// scale (channel A mirrored, growing to the left), the scale with its band
// labels, and the drags of the top frequency and the gain.
#include <cstdint>

namespace panels {

void DrawSpectrumA();
void DrawSpectrumB();
// Both pictures to live drawing (cleared once when they were persistent),
// then both drawn: the redraw on every change of a drag.
void RedrawSpectraLive();
// Both pictures back to persistent drawing and drawn in full: the end of a
// gain drag or a waterfall slider drag.
void EndSpectrumDrag();

void LayoutSpectrumPanel(bool redraw);
// DrawFrequencyScale(mode) is declared in panels.h.
void DragFrequencyRange(int button, float y, int mode);
// The scale's press: the drag's anchor when no hover set one yet.
void BeginFrequencyDrag(float y);
void DragSpectrumGain(int button, float x, float y);

// Knob position of the settings window's waterfall sliders to the value;
// clamps the knob into its track and sets the slider's caption.
double SpectrumDepthFromSlider(std::int16_t& knobLeft);
double SpectrumSpacingFromSlider(std::int16_t& knobLeft);
// The panel side of a knob drag with the left button: the new value, a
// yield, and a live redraw when the value changed.
void MoveSpectrumDepthKnob(std::int16_t knobLeft);
void MoveSpectrumSpacingKnob(std::int16_t knobLeft);

}  // namespace panels
