// The sampling session: its start with the save question, the reset it
// makes, the pause, and its end through the stop button.
#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/reports/frm_report.h"
#include "app/session/session_document.h"
#include "platform/forms/timer.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ReplayEnv;

// Seeds the session with values a start must clear, so each reset shows as a change: seconds 30 to
// 0, the path to empty, sample 5 from 12.5 to 0 and the replay position from 17 to 1.
class SamplingTest : public ReplayEnv {
protected:
    void SetUp() override {
        ReplayEnv::SetUp();
        Session.SessionSeconds = 30;
        Session.SessionFilePath = "/rec/old.zrd";
        Session.SampleA[5] = 12.5f;
        Session.ReplayPos = 17;
    }
    // Ends sampling first, so that a test which leaves it running, with its process timer enabled,
    // is stopped before the base environment is torn down.
    void TearDown() override {
        shell::EndSampling();
        ReplayEnv::TearDown();
    }
};

TEST_F(SamplingTest, StartResetsTheSessionAndLocksTheReplay) {
    // The page is drawn a moment after it is asked for; here only the asking counts.
    frmSpectrogram().timDrawSG.SetInterval(fixtures::kNeverMs);
    // The start goes through the button's mouse-up handler, as a click would, rather than calling
    // StartSampling directly.
    shell::StartSmp_MouseUp(1, 0);
    EXPECT_TRUE(Shell.Sampling);
    EXPECT_TRUE(Messages().empty());  // nothing unsaved, no question
    EXPECT_EQ(Session.SessionSeconds, 0);
    EXPECT_EQ(Session.SessionFilePath, "");
    EXPECT_EQ(Session.SampleA[5], 0.0f);
    EXPECT_EQ(Session.ReplayPos, 1);
    // Starting enables the process timer with an interval of 20; the stop test below shows it
    // disabled again once the session ends.
    EXPECT_TRUE(SamplingEntry.ProcessTimerEnabled);
    EXPECT_TRUE(shell::ProcessTimer().Enabled());
    EXPECT_EQ(shell::ProcessTimer().Interval(), 20);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(470));
    // While sampling, the replay and stop buttons show cells 4 and 5; after an end, the replay
    // button goes back to cell 1.
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 4);
    EXPECT_EQ(ReplayEntry.StopButtonCell, 5);
    EXPECT_TRUE(frmSpectrogram().timDrawSG.Enabled());
    EXPECT_FALSE(frmReport().tbSD(3).Text().isEmpty());
    EXPECT_EQ(evaluation::QuickScanMenuCaption(0), session::Txt(203));
    // An empty session has nothing to save.
    EXPECT_FALSE(Session.SessionUnsaved);
    // The replay buttons are refused while it runs.
    shell::ReplayButton_MouseUp(1, 0);
    // The refusal shows as the replay timer staying disabled after the press.
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
}

TEST_F(SamplingTest, AnUnsavedSessionIsOfferedFirstAndCancelChangesNothing) {
    Session.SessionUnsaved = true;
    // Each queued answer replies to the next message box. Cancel to message 263 aborts the start
    // before any reset, so the seeded values stay.
    answers = {session::MsgCancel};
    shell::StartSampling();
    EXPECT_EQ(Messages(), std::vector<int>{263});
    EXPECT_FALSE(Shell.Sampling);
    EXPECT_EQ(Session.SessionSeconds, 30);
    EXPECT_EQ(Session.SampleA[5], 12.5f);

    // No declines the save and the start goes ahead.
    answers = {session::MsgNo};
    shell::StartSampling();
    EXPECT_TRUE(Shell.Sampling);
}

TEST_F(SamplingTest, StopEndsTheSessionAtOnceOrAfterNoToTheQuestionWhenPaused) {
    struct Case {
        bool multi;
        int answer;  // to message 271, 0 for none asked
        bool endsNow;
    };
    // With one session allowed, the second press does not pause and stop ends at once without a
    // question. With several allowed and paused, stop asks message 271: Yes keeps sampling but
    // unpaused, and No ends it.
    for (const Case c : {Case{false, 0, true}, Case{true, session::MsgYes, false}, Case{true, session::MsgNo, true}}) {
        SCOPED_TRACE(c.answer);
        // Cleared per case so that Messages holds only this case's questions.
        session::RecordedMessages().clear();
        Shell.AllowMultiSessions = c.multi;
        shell::StartSampling();
        // A second press while sampling pauses (with several sessions allowed).
        shell::StartSmp_MouseUp(1, 0);
        EXPECT_EQ(Shell.SamplingPaused, c.multi);
        if (c.answer) answers = {c.answer};
        shell::StopSmp_MouseUp(1, 0);
        EXPECT_EQ(Messages(), c.answer ? std::vector<int>{271} : std::vector<int>{});
        EXPECT_EQ(Shell.Sampling, !c.endsNow);
        EXPECT_FALSE(Shell.SamplingPaused);
        EXPECT_EQ(shell::ProcessTimer().Enabled(), !c.endsNow);
        if (c.endsNow) { EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1); }
        // Ends the session that the Yes case leaves running, so every case starts from a stopped
        // state.
        shell::EndSampling();
    }
}

// Hover and press change the button faces, and the cells differ once sampling runs: start shows 9
// on hover and 5 on press before, then 12 and 8 after. Hovering stop over a pressed start leaves
// the start face as it was.
TEST_F(SamplingTest, ButtonFacesFollowTheSession) {
    shell::StartSmp_MouseMove(0, 0);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 9);
    EXPECT_EQ(SamplingEntry.StopButtonCell, 6);
    shell::StartSmp_MouseDown(1, 0);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 5);
    shell::StopSmp_MouseMove(0, 0);
    EXPECT_EQ(SamplingEntry.StopButtonCell, 10);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 5);
    shell::StartSampling();
    shell::StartSmp_MouseMove(0, 0);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 12);
    shell::StartSmp_MouseDown(1, 0);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 8);
    shell::StopSmp_MouseMove(0, 0);
    EXPECT_EQ(SamplingEntry.StartButtonCell, 8);
    shell::StopSmp_MouseDown(1, 0);
    // Pressing stop while sampling shows cell 6, the same face stop had when idle.
    EXPECT_EQ(SamplingEntry.StopButtonCell, 6);
}

}  // namespace
