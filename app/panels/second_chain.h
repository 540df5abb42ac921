#pragma once
// The per-second sequence of the analysis panels, in the one order both the
// replay tick and the trace drag run it.
#include <cstdint>

namespace panels {

// Who draws the panels of a second the sequence runs for.
enum class SecondPanels {
    DrawnNow,     // the sequence draws them
    LeftToPacer,  // a fast replay's frame pacer draws the newest second's
};

// Runs the sequence for CurrentSecond: the analysis, the panels, the reward.
// A replay tick (manual false) draws the traces into the hidden buffer
// pictures at tracePos and yields after them; a trace drag (manual true)
// draws them onto the visible pictures and yields once before the spectra,
// with ManualChainRun set around it. Asked for while the sequence or a panel
// drawing runs (both yield), it runs for the same second right after the
// running one ends instead of nesting. With its panels left to the pacer it
// neither draws nor yields, and runs at once.
void RunSecondChain(bool manual, std::int32_t tracePos, SecondPanels panels = SecondPanels::DrawnNow);

// The two halves, for a fast replay that analyses every second but draws at
// most once per display frame: the analysis steps (spectra, coherence
// rings, history smoothing) of CurrentSecond ...
void RunSecondAnalysis();
// ... and every panel drawn from what the analysis holds, in the sequence's
// order and with its yields (traces, spectra, coherence with the suite
// update, history). Drawing once after many analysed seconds gives the same
// pictures as drawing after each. The reward step stays with the caller.
void DrawSecondPanels(bool manual, std::int32_t tracePos);

}  // namespace panels
