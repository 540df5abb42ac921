#pragma once
// Small rules every analysis panel shares.
#include <cstdint>
#include <functional>

namespace platform {
class PictureSurface;
}

namespace panels {

// Loading, saving, or sampling with locked screens: the drags and the scale
// change nothing on screen.
bool PanelsBusy();
// The second the panels show outside the per-second sequence: ReplayPos,
// while sampling the later of it and SampledSeconds.
std::int32_t DisplaySecond();
// A second as an index of the per-second tables (1..3700).
int TableSecond(std::int32_t second);
// A ring slot: newest minus age, wrapped into 1..20.
int RingSlot(int newest, int age);
// A drag or slider value as a 16-bit integer: rounded half to even and held
// to the type's range, so a value past it pins instead of wrapping.
std::int16_t RoundI16(double v);

// Persistent drawing clears to the background, live drawing wipes the last
// live drawing.
void StartPicture(platform::PictureSurface& s);

// The panel side of a waterfall slider's knob drag (depth or spacing, of the
// spectrum or the coherence panel): the value from the knob, a yield, and when
// the value changed a live redraw of the panel, the knob's place and the value
// kept as the one applied.
struct WaterfallKnob {
    double (*fromSlider)(std::int16_t& knobLeft);
    std::int16_t& value;
    std::int16_t& knob;
    std::int16_t& applied;
    int request;
    void (*redraw)();
};
void MoveWaterfallKnob(const WaterfallKnob& k, std::int16_t knobLeft);

// Runs a panel drawing or the per-second sequence unless one of them is
// already running (they yield, and a timer or a drag may arrive meanwhile);
// a request that arrives meanwhile runs right after the running one ends,
// and a newer request of the same key replaces an older one still waiting.
void RunPanelDrawing(int key, std::function<void()> draw);
bool PanelDrawingRunning();
// Drops the drawings waiting for the running one (none wait once it ended).
void ForgetWaitingPanelDrawings();

// Keys of the requests; a panel's pointer events add their kind (0..9) to
// ten times its key.
enum PanelRequest : int {
    RequestSequence = 1,
    RequestTraces = 2,
    RequestScale = 3,
    RequestSpectra = 4,
    RequestCoherence = 5,
    RequestHistory = 6,
};

}  // namespace panels
