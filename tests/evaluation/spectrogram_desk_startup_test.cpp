// The spectrogram in a started program, driven through the menus: a load
// while it is open draws its page instead of starting the replay, and
// leaves nothing of the recording it replaced on the status line, in the
// input panel or in the coherence waterfalls; and it opens again with its
// close button at rest, as the progress report and the long scan do,
// however it was closed.
#include <cmath>

#include "app/analysis/state.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/panel_controls.h"
#include "app/session/text_numbers.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "startup/started_desk.h"
#include "fixtures/evaluate_windows.h"
#include "fixtures/stepped_time.h"

namespace {

using startup_test::StartedDesk;

class SpectrogramOnTheDesk : public StartedDesk {
protected:
    // A recording whose traces are a slow wave of `amplitude` µV.
    static std::string Recording(const std::string& name, double amplitude) {
        fixtures::RecordingSpec spec;
        spec.seconds = 30;
        spec.demo = true;
        spec.sample = [amplitude](int channel, int i) {
            return static_cast<float>(amplitude * std::sin(i * (channel == 1 ? 0.05 : 0.08)));
        };
        const std::string path = fixtures::TempDir() + "/" + name;
        fixtures::WriteRecording(path, spec);
        return path;
    }
    struct InputPanel {
        std::string clock;
        QImage left, right;
    };
    static InputPanel Shown() {
        panels::PanelControls& p = panels::Panels();
        return {p.labPTime->Caption().toStdString(), p.picIA->screenImage(), p.picIB->screenImage()};
    }
};

TEST_F(SpectrogramOnTheDesk, ALoadWhileItIsOpenLeavesNothingOfTheReplacedRecording) {
    StartProgram();
    const std::string demo = Recording("demo.zrd", 20), hour = Recording("hour.zrd", 8);
    LoadThroughTheFileMenu(demo);
    ASSERT_EQ(Session.SessionFilePath, demo);
    ASSERT_TRUE(fixtures::StepTimersUntil([] { return Session.ReplayPos >= 6; }));
    const InputPanel demoShown = Shown();

    ChooseEvaluateItem(1);
    FrmSpectrogram& w = frmSpectrogram();
    ASSERT_TRUE(w.isVisible());
    LoadThroughTheFileMenu(hour);
    ASSERT_EQ(Session.SessionFilePath, hour);
    EXPECT_FALSE(Shell.ReplayRunning) << "the open spectrogram takes the load instead of the replay";
    EXPECT_TRUE(fixtures::WaitFor([&] { return !w.timDrawSG.Enabled(); }));
    EXPECT_EQ(shell::LastStatusText(), session::Txt(session::kTxtReplayStopped) + ": " + hour);
    const InputPanel hourShown = Shown();
    EXPECT_NE(hourShown.clock, demoShown.clock);
    {
        // The coherence panels show what empty rings draw: none of the
        // replaced recording's seconds in their waterfalls.
        panels::PanelControls& p = panels::Panels();
        const QImage shownA = p.picGCA->screenImage(), shownB = p.picGCB->screenImage();
        Analysis.GcRingA.clear();
        Analysis.GcRingB.clear();
        panels::DrawCoherencePanelA();
        panels::DrawCoherencePanelB();
        EXPECT_TRUE(shownA == p.picGCA->screenImage()) << "channel A's waterfall holds the replaced recording";
        EXPECT_TRUE(shownB == p.picGCB->screenImage()) << "channel B's waterfall holds the replaced recording";
    }

    // What the input panel shows is the new recording where its replay
    // would start: as the first tick of a load without the spectrogram.
    fixtures::ClickOn(w.picClose.widget());
    ASSERT_FALSE(w.isVisible());
    LoadThroughTheFileMenu(hour);
    ASSERT_TRUE(Shell.ReplayRunning);
    ASSERT_TRUE(fixtures::StepTimersUntil([] { return Session.ReplayPos == 2; }));
    shell::StopReplayTimer();
    const InputPanel replayStart = Shown();
    EXPECT_EQ(hourShown.clock, replayStart.clock);
    EXPECT_TRUE(hourShown.left == replayStart.left) << "the left trace is not the new recording's start";
    EXPECT_TRUE(hourShown.right == replayStart.right) << "the right trace is not the new recording's start";
    EXPECT_FALSE(hourShown.left == demoShown.left);
}

TEST_F(SpectrogramOnTheDesk, ItOpensAgainWithItsCloseButtonAtRestAsTheReportsDo) {
    StartProgram();
    for (const fixtures::EvaluateWindow& c : fixtures::kClosableEvaluateWindows) {
        SCOPED_TRACE(c.name);
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            ChooseEvaluateItem(c.item);
            ASSERT_TRUE(fixtures::WaitFor([&] { return c.form().isVisible(); }));
            platform::PictureBox& close = c.close();
            EXPECT_EQ(CloseCellShown(close), 1) << "opened with the pointer on the menu";
            Hover(close);
            EXPECT_EQ(CloseCellShown(close), 4) << "under the pointer";
            fixtures::ClickOn(close.widget());
            ASSERT_TRUE(fixtures::WaitFor([&] { return !c.form().isVisible(); }));
        }
    }
}

}  // namespace
