#include "app/reports/longscan_load.h"

#include "app/analysis/recording_analysis.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_set.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/session/message_box.h"
#include "app/session/hooks.h"
#include "app/session/reasons.h"
#include "app/session/replay_control.h"
#include "app/session/save_question.h"
#include "app/session/sentences.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"

namespace reports {

namespace {

constexpr const char* kMarkerFilter = "Cortaviq long scan (*.qzs)|*.qzs";
constexpr const char* kNoMarker = "Long scan record for this folder not found";
constexpr const char* kOlderLayoutNotice = "One or more files invalid - zero values applied";

bool loadRunning = false;

// The marker's path, or "" when the dialog was cancelled.
std::string AskForMarker() {
    platform::CommonDialog dialog;
    dialog.Filter = kMarkerFilter;
    dialog.InitDir = Session.LoadFolder;
    dialog.FileName = "";
    try {
        dialog.ShowOpen();
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrCancelled) return {};
        throw;
    }
    return dialog.FileName;
}

// The recording in memory gives way to the long scan: samples, length, path
// and document. The document's boxes mark the session unsaved as they are
// emptied, so the flag is cleared last.
void ClearLoadedRecording() {
    session::RunClearMainBuffers();
    Session.SessionSeconds = 0;
    Session.SessionFilePath.clear();
    Document.SessionDocument = session::DocumentRecord{};
    ClearSessionDocument();
    Session.SessionUnsaved = false;
    // Nor may the panels show a second of it: they show what a start
    // shows, and the replay buttons that there is nothing to replay.
    analysis::ForgetRecordingAnalysis();
    Session.CurrentSecond = 0;
    session::Replay().Rewind();
    session::Replay().RedrawPanels();
    session::TellSessionChanged();
    session::Replay().PaintButtonFace(session::kReplayButton, session::kReplayDisabledCell);
    session::Replay().PaintButtonFace(session::kStopButton, session::kStopDisabledCell);
    // The status line named the recording that is now gone.
    session::TellStatus(session::Sentence::NoSessionLoaded);
}

}  // namespace

bool LongScanLoading() { return loadRunning; }

std::string LoadLongScan() {
    platform::ReentryGuard guard(loadRunning);
    if (!guard || Shell.Sampling || session::LoadOrSaveRunning()) return {};
    if (Shell.ReplayRunning) {
        session::Replay().Pause();
        Session.ReplayPos = 1;
        session::Replay().PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
    }
    // The recording in memory is about to be cleared: the save question
    // comes before the dialog, as for a recording load.
    if (!session::OfferToSaveSession()) return {};

    std::string path;
    try {
        path = AskForMarker();
    } catch (const std::exception& e) {
        session::ReportLoadFailure(session::ReasonText(e), {});
        return {};
    }
    if (path.empty()) return {};
    Session.LoadFolder = session::GetFolderOfPath(path);
    const std::string picked = session::GetFileNameOfPath(path);
    session::CloseDropDowns(session::kCloseAll);
    platform::DoEvents();

    if (!platform::FileExists(Session.LoadFolder + kLongScanAnchorName)) {
        session::ShowMessageText(kNoMarker, session::MsgOk);
        // Nothing of an older set may stand under the new folder's name.
        reports::EmptyLongScanSet(Reports);
        ClearLongScan();
        Document.DocumentLockFromFile = true;
        return {};
    }

    ClearLoadedRecording();
    Session.LoadingSession = true;
    const reports::LongScanFolderRead read = reports::ReadLongScanFolder(Session.LoadFolder, Reports);
    reports::BuildLongScanSet(Reports);
    ClearLongScan();
    Session.LoadingSession = false;
    if (read.olderLayoutFiles > 0) session::ShowMessageText(kOlderLayoutNotice, session::MsgOk);
    if (read.failed) session::ReportLoadFailure(read.reason, read.failedPath);
    Document.DocumentLockFromFile = true;
    return picked;
}

}  // namespace reports
