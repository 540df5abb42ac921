#pragma once
// The coherence rings: each channel keeps the vectors of the last 20 distinct
// seconds it was given, newest in GcRingSlotA / GcRingSlotB.

namespace analysis {

// The chain's ring step for CurrentSecond; A, then B.
void UpdateCoherenceRingA();
void UpdateCoherenceRingB();

// Store the channel's vector of CurrentSecond in the next slot, unless that
// second was the one pushed last. A second outside 1..3700 pushes nothing.
void PushCoherenceRingA();
void PushCoherenceRingB();

}  // namespace analysis
