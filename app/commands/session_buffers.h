#pragma once
// Emptying the signal and result tables before new data arrives.

namespace commands {

// Zeroes, in this order: both sample buffers; the four transform buffers; the
// raw and averaged spectrum rings of both channels; rows 1..7 (the geometry
// measures) of both measure tables; the 100 long-scan records. The vector
// tables, the coherence rings, the peaks, the smoothed tables, measure rows 8
// and 9 (the suite scores), the ring slot counters and every session scalar
// keep their values: the callers set what they need themselves.
void ClearMainBuffers();

// Empties the coherence rings of both channels, for a load no replay follows:
// their waterfall would go on showing the seconds of the recording replaced.
void ClearCoherenceRings();

}  // namespace commands
