#include "app/commands/recording_io.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/analysis/recording_analysis.h"
#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/feedback/calibration.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/reports/frm_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/reports.h"
#include "app/commands/app_exit.h"
#include "app/session/frm_progress.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/reasons.h"
#include "app/session/recording_file.h"
#include "app/session/save_leftovers.h"
#include "app/session/save_question.h"
#include "app/session/sentences.h"
#include "app/commands/session_buffers.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/replay.h"
#include "app/shell/sampling.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"

#include "app/shell/shell.h"

namespace commands {

namespace {

constexpr const char* kDemoFilter = "Cortaviq demo (*.zrd)|*.zrd";
constexpr const char* kChannelDataFilter = "Cortaviq channel data (*.zri)|*.zri";
constexpr int kMinSavedSeconds = 5;

// A load or a save yields to pending events; none of them may start inside
// another. The load's own save question is the one save allowed meanwhile.
bool loadRunning = false;
bool saveRunning = false;
bool loadAsksToSave = false;

// The dialogs must not move the process's current folder.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() {
        std::error_code ec;
        folder_ = std::filesystem::current_path(ec);
        ok_ = !ec;
    }
    ~CurrentFolderKeeper() {
        std::error_code ec;
        if (ok_) std::filesystem::current_path(folder_, ec);
    }

private:
    std::filesystem::path folder_;
    bool ok_ = false;
};

// Runs the dialog; the chosen path, or "" when it was cancelled.
std::string AskForFile(bool save, const char* filter, const std::string& firstFolder) {
    CurrentFolderKeeper keep;
    platform::CommonDialog dialog;
    dialog.Filter = filter;
    dialog.InitDir = firstFolder;
    dialog.FileName = "";
    try {
        if (save)
            dialog.ShowSave();
        else
            dialog.ShowOpen();
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrCancelled) return {};
        throw;
    }
    return dialog.FileName;
}

}  // namespace

namespace {

// The load's progress, called by the reader every few samples of channel 1
// (A, the bar's first half) and 2 (B, the second half).
class LoadProgress {
public:
    explicit LoadProgress(std::int32_t samplesPerChannel) : perChannel_(samplesPerChannel > 0 ? samplesPerChannel : 1) {}
    void operator()(int channel, std::int32_t index) {
        const double share = 50.0 * index / perChannel_;
        if (channel == 1)
            pacer_.Draw(0, share);
        else
            pacer_.Draw(50, 50 + share);
        pacer_.MaybeYield();
    }

private:
    double perChannel_;
    session::ProgressPacer pacer_;
};

// Steps that reset every view of the previous session; they run only once
// the new recording has been read whole.
void ResetViewsForNewRecording() {
    ClearMainBuffers();
    shell::ResetViewsForNewSession();
}

}  // namespace

bool RecordingIoBusy() { return loadRunning || saveRunning; }

void ResetRecordingIo() { loadAsksToSave = false; }

void DateFromFileCreation(const std::string& path) {
    try {
        const double d = platform::FileCreationSerial(path);
        const double day = std::floor(d);
        Session.SessionDate = day;
        Session.SessionTime = d - day;
    } catch (const std::exception&) {
        // The date stays as it was.
    }
}

void LoadRecording() {
    platform::ReentryGuard guard(loadRunning);
    if (!guard || saveRunning || Shell.Sampling || ExitRunning() || session::ProgramEnded()) return;

    if (Shell.ReplayRunning) {
        shell::PauseReplay();
        shell::RewindReplay();
        shell::PaintReplayButtonIdle();
    }
    reports::HideLongScan();

    // The session in memory is about to be replaced.
    if (Session.SessionUnsaved) {
        loadAsksToSave = true;
        const bool goOn = session::OfferToSaveSession();
        loadAsksToSave = false;
        if (!goOn) return;
    }

    std::string path;
    try {
        path = AskForFile(false, kDemoFilter, Session.LoadFolder);
    } catch (const std::exception& e) {
        session::ReportLoadFailure(session::ReasonText(e), {});
        return;
    }
    if (path.empty()) return;

    shell::ClearPopUps(session::kCloseAll);
    platform::DoEvents();

    // Read the whole file before anything of the current session changes.
    Session.LoadingSession = true;
    session::RecordingData staged;
    session::ShowProgress("loading..");
    // The length is known once the header is read; the bar is made for it
    // at the first sample.
    std::unique_ptr<LoadProgress> bar;
    auto progress = [&staged, &bar](int channel, std::int32_t index) {
        if (!bar) bar = std::make_unique<LoadProgress>(session::kSamplesPerSecond * staged.seconds);
        (*bar)(channel, index);
    };
    const session::RecordingReadStatus status =
        session::ReadRecording(path, session::RecordingKind::Demo, staged, progress);
    session::HideProgress();
    if (!status) {
        Session.LoadingSession = false;
        session::ReportLoadFailure(status.message, path);
        return;
    }
    // Only a file that was read moves the dialog's first folder.
    Session.LoadFolder = session::GetFolderOfPath(path);

    ResetViewsForNewRecording();
    session::CommitRecording(staged, Session);
    Document.SessionDocument = staged.document;
    if (staged.olderLayout) DateFromFileCreation(path);

    Session.LoadingSession = false;
    Document.DocumentLockFromFile = true;
    reports::ShowSessionDocument();
    FrmReport& report = frmReport();
    report.SetActionActive(report.labPasteDoc, false);

    Session.SessionUnsaved = false;
    Session.SessionFilePath = path;
    report.SetFileLine(path);

    analysis::ResetAnalysisForLoad();
    const analysis::RecordingAnalysisResult analysed = analysis::AnalyseLoadedRecording();
    if (!analysed) {
        // The recording is in memory all the same: no view keeps the old one.
        session::TellSessionChanged();
        session::ReportLoadFailure(analysed.error, path);
        return;
    }

    shell::SetReplayInterval(1000);
    shell::RewindReplay();
    if (Evaluation.SpectrogramShown) {
        // No replay tick comes to draw the panels and name the file: they
        // would go on showing the recording just replaced.
        ClearCoherenceRings();
        shell::RedrawAllModules();
        shell::SetStatusText(session::kTxtReplayStopped, ": " + path);
    } else {
        shell::StartReplay();
    }

    session::TellSessionChanged();
    Evaluation.EvaluationMode = evaluation::kEvaluationRecording;
    Session.SessionFolder = Session.LoadFolder;
}

session::StoredScores ScoreRecordingForSave() {
    Evaluation.ActiveSessionSlot = 0;
    evaluation::ScoreQuickScanBothChannels(0);
    session::StoredScores scores{};
    for (int channel = 1; channel <= 2; ++channel)
        for (int measure = 1; measure <= 7; ++measure)
            scores[static_cast<std::size_t>(session::StoredScoreIndex(channel, measure))] =
                Evaluation.SignedScores(0, channel, measure);
    return scores;
}

void SaveRecording(bool withVectors) {
    if (saveRunning || (loadRunning && !loadAsksToSave) || session::ProgramEnded()) {
        Session.SaveResult = 0;
        return;
    }
    platform::ReentryGuard guard(saveRunning);

    if (Session.SessionSeconds < kMinSavedSeconds) {
        session::ShowMessage(session::kMsgNotEnoughData, session::MsgOk);
        Session.SaveResult = 0;
        return;
    }

    // A text the file's code page cannot hold is refused before the dialog,
    // and stays in its box to be changed.
    if (const std::string refusal = reports::UnwritableDocumentTexts(); !refusal.empty()) {
        session::ShowMessageText(refusal, session::MsgOk);
        Session.SaveResult = 0;
        return;
    }

    std::string path;
    // Every failure names its reason below the message, as a load does.
    auto fail = [&path](int number, const std::string& reason) {
        Session.SaveResult = static_cast<std::int16_t>(number);
        session::ShowMessageDetail(session::kMsgSaveFailed, session::ReasonShown(reason, path), session::MsgOk);
        shell::SetStatusText(session::kTxtStatusError);
        Session.SavingSession = false;
    };

    try {
        path = AskForFile(true, withVectors ? kDemoFilter : kChannelDataFilter, Session.SaveFolder);
    } catch (const platform::Error& e) {
        fail(e.number(), session::ReasonText(e));
        return;
    }
    if (path.empty()) {
        Session.SaveResult = platform::ErrCancelled;
        Session.SavingSession = false;
        return;
    }

    Session.SaveFolder = Session.SessionFolder = session::GetFolderOfPath(path);
    shell::ClearPopUps(session::kCloseAll);
    reports::StoreSessionDocument();
    Document.SessionDocument[session::kDocumentLockItem] = "1";

    Session.SavingSession = true;
    shell::SetStatusText(session::kTxtSaving, ": " + path);
    // A kill from here on leaves a temporary file there: it is noted before
    // it is made, and the next start clears it.
    const session::SaveLeftoverNote leftoverNote;
    // The folder is resolved once: the recording, the count of its
    // recordings and the marker all go to the folder the user picked, even
    // when a name on the way to it is exchanged for a link meanwhile.
    // A path from the root is split at its last "/", as the file system
    // splits it ("/x.zri" is in "/").
    const std::size_t slash = path.starts_with('/') ? path.find_last_of('/') : std::string::npos;
    const platform::Folder folder(slash == std::string::npos ? Session.SessionFolder : path.substr(0, slash + 1));
    const std::string fileName = slash == std::string::npos ? session::GetFileNameOfPath(path) : path.substr(slash + 1);

    try {
        const session::StoredScores scores = ScoreRecordingForSave();
        // A calibration test signal in the buffers is never saved as EEG.
        const feedback::RecordingSamplesForSave recordingSamples;
        session::WriteRecording(folder, fileName, Session, scores, Document.SessionDocument, withVectors);
    } catch (const platform::Error& e) {
        fail(e.number(), session::ReasonText(e));
        return;
    } catch (const std::exception& e) {
        fail(platform::ErrPathFileAccess, session::ReasonText(e));
        return;
    }

    // The recording is complete on disk; the folder marker is extra, and a
    // marker that cannot be written (or a folder that cannot be listed) does
    // not undo the save. The user is told the session is safe, so that it is
    // neither saved again nor given up for lost.
    std::string markerReason;
    bool markerWritten = false;
    try {
        int count = 0;
        for (const std::string& name : platform::ListFiles(folder))
            if (session::GetExtension3(name) == "zri") ++count;
        markerWritten = reports::WriteLongScanAnchor(count, fileName, folder, &markerReason);
    } catch (const std::exception& e) {
        markerReason = session::ReasonText(e);
    }
    if (!markerWritten) {
        std::string shown = session::SentenceText(session::Sentence::MarkerNotWritten);
        if (!markerReason.empty()) shown += "\n" + session::ReasonShown(markerReason, Session.SessionFolder + reports::kLongScanAnchorName);
        session::ShowMessageText(shown, session::MsgOk);
    }

    Session.SavingSession = false;
    Session.SessionUnsaved = false;
    Session.SaveResult = session::kSaved;
    Session.SessionFilePath = path;
    shell::SetStatusText(session::kTxtSaved, ": " + path);
}

}  // namespace commands
