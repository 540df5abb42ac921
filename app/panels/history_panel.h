#pragma once
// Module panel 3: the smoothed history of the reward scheme's measure and its
// partner for each channel, with the gain and span drag and the averaging
// slider's mapping.
#include <cstdint>

namespace panels {

void DrawHistoryA();
void DrawHistoryB();
void LayoutHistoryPanel(std::int32_t second, bool redraw);
void DragHistoryScale(int button, float x, float y);
// The release of a gain or span drag: both pictures persistent, the display
// second smoothed and drawn in full.
void EndHistoryDrag();
// Both pictures redrawn for CurrentSecond with ForceHistoryRedraw after the
// shown rows are smoothed: a change of scheme, style or averaging.
void RedrawHistoryPanels();

double HistoryAveragingFromSlider(std::int16_t& knobLeft);
// The panel side of the averaging knob's drag (every move and the release).
void MoveHistoryAveragingKnob(std::int16_t knobLeft);

}  // namespace panels
