#include "app/panels/second_chain.h"

#include "app/analysis/coherence.h"
#include "app/analysis/history.h"
#include "app/analysis/spectrum.h"
#include "app/analysis/state.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/panels/input_trace_panel.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/spectrum_panel.h"
#include "app/session/state.h"
#include "platform/forms/toolkit.h"

namespace panels {

void RunSecondAnalysis() {
    analysis::ComputeSpectrumA();
    analysis::ComputeSpectrumB();
    analysis::UpdateCoherenceRingA();
    analysis::UpdateCoherenceRingB();
    analysis::UpdateHistorySmoothing(Feedback.RewardScheme);
}

void DrawSecondPanels(bool manual, std::int32_t tracePos) {
    PanelControls& p = Panels();
    DrawInputTraceA(manual ? p.picIA.data() : p.picIAP.data(), tracePos);
    DrawInputTraceB(manual ? p.picIB.data() : p.picIBP.data(), tracePos);
    if (!manual) platform::DoEvents();
    DrawSpectrumA();
    DrawSpectrumB();
    DrawCoherencePanelA();
    DrawCoherencePanelB();
    DrawHistoryA();
    DrawHistoryB();
}

namespace {

// What every second does, in this order.
void RunSecond(bool manual, std::int32_t tracePos, SecondPanels panels) {
    RunSecondAnalysis();
    if (panels == SecondPanels::DrawnNow) DrawSecondPanels(manual, tracePos);
    feedback::PlayRewardForCurrentFrame();
}

}  // namespace

void RunSecondChain(bool manual, std::int32_t tracePos, SecondPanels panels) {
    // A second left to the pacer runs at once, also inside a running drawing:
    // it neither draws nor yields, so nothing nests in it, and queued it would
    // give its place to the next second asked for, losing its analysis and
    // its reward.
    if (panels == SecondPanels::LeftToPacer) {
        RunSecond(manual, tracePos, panels);
        return;
    }
    const std::int32_t second = Session.CurrentSecond;
    RunPanelDrawing(RequestSequence, [=] {
        Session.CurrentSecond = second;
        struct Manual {
            bool on;
            ~Manual() {
                if (on) Analysis.ManualChainRun = false;
            }
        } flag{manual};
        if (manual) {
            Analysis.ManualChainRun = true;
            platform::DoEvents();
        }
        RunSecond(manual, tracePos, panels);
    });
}

}  // namespace panels
