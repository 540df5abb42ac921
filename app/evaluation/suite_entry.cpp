#include "app/evaluation/suite_entry.h"

#include "app/analysis/state.h"
#include "app/evaluation/suite_overlay.h"
#include "app/evaluation/suite_scoring.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "platform/forms/toolkit.h"

void UpdateEmpiricalSuite() {
    // The yield at the end lets a replay tick or a drag redraw the coherence
    // panel, which would start another update inside this one.
    static bool running = false;
    platform::ReentryGuard guard(running);
    if (!guard) return;

    BuildSuiteTemplates();
    const bool overlay = frmMainSlot().Loaded();
    // Only seconds of the loaded recording have vectors to score.
    const int second = Session.CurrentSecond;
    if (!Analysis.ManualChainRun && second >= 1 && second <= Session.SessionSeconds &&
        second <= analysis::kTableSeconds)
        ScoreSuiteFrame();
    if (overlay) DrawSuiteOverlay();
    platform::DoEvents();
}
