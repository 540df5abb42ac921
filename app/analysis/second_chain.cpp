#include "app/analysis/second_chain.h"

#include "app/analysis/coherence.h"
#include "app/analysis/history.h"
#include "app/analysis/spectrum.h"
#include "app/feedback/midi_entry.h"
#include "app/feedback/state.h"
#include "platform/forms/toolkit.h"

// Until the panels draw, the sequence runs its analysis and reward steps
// only.
namespace analysis {

void RunSecondChain(bool manual, std::int32_t) {
    if (manual) platform::DoEvents();
    ComputeSpectrumA();
    ComputeSpectrumB();
    UpdateCoherenceRingA();
    UpdateCoherenceRingB();
    UpdateHistorySmoothing(Feedback.RewardScheme);
    if (!manual) platform::DoEvents();
    PlayRewardForCurrentFrame();
}

}  // namespace analysis
