#include "app/evaluation/suite_entry.h"

#include "app/analysis/state.h"
#include "app/evaluation/suite_scoring.h"
#include "app/session/state.h"
#include "platform/forms/toolkit.h"

void UpdateEmpiricalSuite() {
    // Only seconds of the loaded recording have vectors to score.
    const int second = Session.CurrentSecond;
    if (!Analysis.ManualChainRun && second >= 1 && second <= Session.SessionSeconds &&
        second <= analysis::kTableSeconds)
        ScoreSuiteFrame();
    platform::DoEvents();
}
