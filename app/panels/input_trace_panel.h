#pragma once
// Module panel 0: the raw samples of both channels over the four seconds
// that end at a second, each drawn into its hidden buffer and shown in one
// step, or straight onto the visible picture during a drag; the drag that
// scrolls the replay position and runs the per-second sequence.
#include <cstdint>

namespace platform {
class PictureBox;
}

namespace panels {

// target is the visible trace or its buffer. A second below 2 is drawn as
// second 2; the caller's own position is never changed.
void DrawInputTraceA(platform::PictureBox* target, std::int32_t second);
void DrawInputTraceB(platform::PictureBox* target, std::int32_t second);
// Both buffers redrawn at ReplayPos with ForceTraceRedraw: the release of a
// trace, its double click and the first paint.
void RedrawTraceBuffers();
// Both traces drawn again at the seconds they show (nothing for a trace not
// drawn yet), so that their captions follow a language change.
void RedrawShownTraces();

void LayoutInputPanel(bool redraw);
void ScrollInputTraces(int button, double x, double y);

}  // namespace panels
