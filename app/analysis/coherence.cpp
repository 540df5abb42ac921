/*
 * Copies each channel's vector for the current second into that channel's 20-slot coherence ring,
 * and moves the newest-slot index on cyclically. A second equal to the one pushed last is skipped.
 * The Update functions only forward to Push.
 */
#include "app/analysis/coherence.h"

#include <algorithm>

#include "app/analysis/state.h"
#include "app/session/state.h"

namespace analysis {

namespace {

void push(const session::BlockSpectrumTable& vectors, analysis::GcRing& ring, std::int16_t& slot,
          std::int32_t& lastPushed) {
    const std::int32_t s = Session.CurrentSecond;
    if (s == lastPushed) return;
    // No vector row outside the tables is ever copied (no recording is loaded
    // while the second is 0).
    if (s < 1 || s > analysis::kTableSeconds) return;
    // Slot 20, or an invalid 0, wraps to 1, so once the ring is full the oldest vector is
    // overwritten.
    slot = static_cast<std::int16_t>(slot < 1 || slot >= analysis::kRingSlots ? 1 : slot + 1);
    const std::int16_t* v = vectors[s];
    std::copy(v + 1, v + 1 + analysis::kVectorColumns, ring[slot] + 1);
    lastPushed = s;
}

}  // namespace

void PushCoherenceRingA() {
    push(Session.BlockSpectraA, Analysis.GcRingA, Analysis.GcRingSlotA, Analysis.GcLastPushedSecondA);
}

void PushCoherenceRingB() {
    push(Session.BlockSpectraB, Analysis.GcRingB, Analysis.GcRingSlotB, Analysis.GcLastPushedSecondB);
}

void UpdateCoherenceRingA() { PushCoherenceRingA(); }
void UpdateCoherenceRingB() { PushCoherenceRingB(); }

}  // namespace analysis
