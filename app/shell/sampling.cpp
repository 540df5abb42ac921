#include "app/shell/sampling.h"

#include <QLocale>
#include <QTime>

#include <cmath>
#include <ctime>

#include "app/analysis/recording_analysis.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/reports/frm_report.h"
#include "app/reports/reports.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/replay_control.h"
#include "app/session/hooks.h"
#include "app/session/save_question.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/shell/lent_timer.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/shell/skins.h"
#include "app/shell/state.h"
#include "platform/filesys.h"
#include "platform/forms/timer.h"

namespace shell {

namespace {

constexpr int kProcessIntervalMs = 20;

shell::LentTimer g_timer(kProcessIntervalMs, [] { ProcessTick(); });

void SetProcessTimer(bool on) {
    SamplingEntry.ProcessTimerEnabled = on;
    ProcessTimer().SetEnabled(on);
}

void PaintStart(int cell) {
    SamplingEntry.StartButtonCell = cell;
    PaintButtonFace(session::kStartSamplingButton, cell);
}

void PaintStop(int cell) {
    SamplingEntry.StopButtonCell = cell;
    PaintButtonFace(session::kStopSamplingButton, cell);
}

QString FormatToday(bool monthFirst) {
    const QDate today = QDate::currentDate();
    // Month names in English whatever the system's locale, as the classic
    // "mmm" format gave them on the machines the files come from.
    const QLocale c = QLocale::c();
    return monthFirst ? c.toString(today, "MMM dd yyyy") : c.toString(today, "dd MMM yyyy");
}

void ResetQuickScanMenu() {
    Evaluation.QuickScanShown = false;
    evaluation::SetQuickScanMenuCaption(0, session::Txt(session::kTxtQuickScanMenu));
}

}  // namespace

platform::Timer& ProcessTimer() { return g_timer.Current(); }

void UseProcessTimer(platform::Timer* timer) {
    if (!g_timer.Use(timer)) return;
    if (timer) timer->SetInterval(kProcessIntervalMs);
    ProcessTimer().SetEnabled(SamplingEntry.ProcessTimerEnabled);
}

void ResetSampling() {
    SamplingEntry = SamplingEntryState{};
    ProcessTimer().SetEnabled(false);
}

void ProcessTick() {}

void ResetViewsForNewSession() {
    reports::HideLongScan();
    reports::ClearLongScan();
    Evaluation.EvaluationMode = evaluation::kEvaluationNone;
}

void StartSampling() {
    if (!session::OfferToSaveSession()) return;
    const double now = platform::NowSerial();
    Session.SessionDate = std::floor(now);
    Session.SessionTime = now - std::floor(now);

    reports::ClearSessionDocument();
    FrmReport& report = frmReport();
    report.tbSD(session::kDocumentDate).SetText(FormatToday(Feedback.DateFormatMonthFirst));
    report.tbSD(session::kDocumentTime).SetText(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));

    session::RunClearMainBuffers();
    Session.SessionFilePath = "";
    Session.SessionSeconds = 0;
    // The session the user chose not to save is gone, and the new one holds
    // no sample yet: the exit has nothing to offer (its Yes would only be
    // refused for want of data).
    Session.SessionUnsaved = false;
    // Nor may a view show a second of the recording before: its rings,
    // smoothed curves and suite scores go, and no second is current.
    analysis::ForgetRecordingAnalysis();
    Session.CurrentSecond = 0;

    evaluation::ArmSpectrogramDrawing();
    ResetViewsForNewSession();
    session::TellSessionChanged();

    SetProcessTimer(true);
    SetStatusText(session::kTxtSampling);
    PaintButtonFace(session::kReplayButton, session::kReplayDisabledCell);
    PaintButtonFace(session::kStopButton, session::kStopDisabledCell);
    Shell.Sampling = true;
    Session.ReplayPos = 1;
}

void EndSampling() {
    if (!Shell.Sampling) return;
    Shell.Sampling = false;
    Shell.SamplingPaused = false;
    SetProcessTimer(false);
    PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
    PaintButtonFace(session::kStopButton, session::kStopDisabledCell);
    ClearPopUps(session::kCloseAll);
}

// A pointer can come onto the sampling buttons without crossing the bar
// around them, whose own move lights it: each lights the bar itself.
void StartSmp_MouseMove(int button, int) {
    RestoreTopBarColor();
    if (button != 0) return;
    PaintStart(Shell.Sampling ? 12 : 9);
    PaintStop(6);
}

void StartSmp_MouseDown(int, int) { PaintStart(Shell.Sampling ? 8 : 5); }

void StartSmp_MouseUp(int, int) {
    if (Shell.Sampling) {
        if (Shell.AllowMultiSessions) Shell.SamplingPaused = true;
    } else {
        StartSampling();
    }
    ResetQuickScanMenu();
}

void StopSmp_MouseMove(int, int) {
    RestoreTopBarColor();
    PaintStop(10);
    PaintStart(Shell.Sampling ? 8 : 5);
}

void StopSmp_MouseDown(int, int) { PaintStop(6); }

void StopSmp_MouseUp(int, int) {
    if (Shell.SamplingPaused) {
        if (session::ShowMessage(session::kMsgContinueSampling, session::MsgYes | session::MsgNo) == session::MsgYes)
            Shell.SamplingPaused = false;
        else
            EndSampling();
    } else {
        EndSampling();
    }
    ResetQuickScanMenu();
}

}  // namespace shell
