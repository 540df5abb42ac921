#pragma once
// Module panel 2: the geometric-coherence waterfall of each channel over the
// frequency-ratio axis 1.1 .. 2.5, with the golden mean and the octave
// marked, the peak bars, the peak markers of the second shown and the gain
// drag.
#include <cstdint>

namespace panels {

// Channel A ends with the empirical-suite update, whatever else happened.
void DrawCoherencePanelA();
void DrawCoherencePanelB();
void SetCoherenceXMapping();
void EmptyHook();
// x of vector column j (2..512) on the panels.
double CoherenceColumnX(int column);

void LayoutCoherencePanel(std::int32_t second, bool redraw);
void RedrawCoherenceLive();
// Both boxes persistent, CurrentSecond the display second, both drawn: the
// release of a gain drag or of a waterfall slider.
void EndCoherenceDrag();
void DragCoherenceGain(int button, float x, float y);

double CoherenceDepthFromSlider(std::int16_t& knobLeft);
double CoherenceSpacingFromSlider(std::int16_t& knobLeft);
void MoveCoherenceDepthKnob(std::int16_t knobLeft);
void MoveCoherenceSpacingKnob(std::int16_t knobLeft);

}  // namespace panels
