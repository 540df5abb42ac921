#include "app/program_state.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/panels/panel_state.h"
#include "app/reports/state.h"
#include "app/commands/app_exit.h"
#include "app/commands/apply_language.h"
#include "app/session/frm_message.h"
#include "app/commands/recording_io.h"
#include "app/session/save_leftovers.h"
#include "app/session/state.h"
#include "app/shell/replay.h"
#include "app/shell/state.h"
#include "platform/forms/registry.h"

void ResetProgramState() {
    // The windows go first, while the state their unloads and the replay's
    // stop read is still whole. Their widgets are deleted before the state
    // goes, so no handler of theirs runs on the fresh state.
    shell::StopReplayTimer();
    session::UnloadMessageWindows();
    platform::FormRegistry::UnloadAll();
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Bottom to top. The reentry guards of the long routines (a load, a save,
    // the exit, a replay tick, a drawing) are not reset: each falls back when
    // its routine returns, so none is set between two calls.
    session::ResetSessionState();
    session::StopNotingEveryWrite();
    analysis::ResetAnalysisState();
    look::ResetLookState();
    panels::ResetPanelsState();
    feedback::ResetFeedbackState();
    evaluation::ResetEvaluationState();
    reports::ResetReportsState();
    shell::ResetShellState();
    commands::ResetRecordingIo();
    session::ResetProgramEnded();
    commands::ResetAppliedLanguage();
}
