#pragma once
// The per-second sequence of the analysis panels, in the one order both the
// replay tick and the trace drag run it.
#include <cstdint>

namespace analysis {

// Runs the sequence for CurrentSecond. A replay tick (manual false) draws
// the traces into the hidden buffer pictures at tracePos and yields after
// them; a trace drag (manual true) draws them onto the visible pictures and
// yields once before the spectra, with ManualChainRun set around it.
void RunSecondChain(bool manual, std::int32_t tracePos);

}  // namespace analysis
