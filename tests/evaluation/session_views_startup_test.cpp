// Every view of the session in a started program after each path that
// replaces or clears the session: the spectrogram, the quick-scan panel, the
// progress report and the suite show the session now in memory (the new
// recording, or the empty session of a long-scan load or a sampling start),
// none of them the recording that was open before.
#include <QImage>

#include <cmath>
#include <functional>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_overlay.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/state.h"
#include "app/session/language_pack.h"
#include "app/session/text_numbers.h"
#include "app/shell/frm_main.h"
#include "app/shell/state.h"
#include "fixtures/stepped_time.h"
#include "startup/started_desk.h"

namespace {

using startup_test::StartedDesk;

class SessionViewsOnTheDesk : public StartedDesk {
protected:
    // Writes a demo recording of `seconds` in which channel 1 is a sine stepping 0.05 rad per
    // sample and the other channel 0.08 rad, scaled by `amplitude`, and returns the path so it can
    // be used inline.
    static std::string Recording(const std::string& path, int seconds, double amplitude) {
        fixtures::RecordingSpec spec;
        spec.seconds = seconds;
        spec.demo = true;
        spec.sample = [amplitude](int channel, int i) {
            return static_cast<float>(amplitude * std::sin(i * (channel == 1 ? 0.05 : 0.08)));
        };
        fixtures::WriteRecording(path, spec);
        return path;
    }
    // Hover comes before the click, so the control has the pointer over it when it is pressed.
    static void Click(platform::ControlBase& c) {
        Hover(c);
        fixtures::ClickOn(c.widget());
    }
    // Demo loaded and replayed a while, every view of it open: the
    // spectrogram with its page, the quick scan shown, the progress report
    // and the suite with its current scores.
    void OpenEveryViewOf(const std::string& demo) {
        // The load starts the replay; stepping timers to second 20 leaves a session with content,
        // and the click on picReplay stops it so later views see a still session.
        LoadThroughTheFileMenu(demo);
        ASSERT_EQ(Session.SessionFilePath, demo);
        ASSERT_TRUE(Shell.ReplayRunning);
        ASSERT_TRUE(fixtures::StepTimersUntil([] { return Session.CurrentSecond >= 20; }));
        Click(frmMain().picReplay);
        ASSERT_FALSE(Shell.ReplayRunning);
        Click(frmMain().labQSMenu(0));
        ASSERT_TRUE(Evaluation.QuickScanShown);
        ChooseEvaluateItem(1);
        FrmSpectrogram& w = frmSpectrogram();
        // A disabled draw timer means the spectrogram has finished drawing its page.
        ASSERT_TRUE(fixtures::WaitFor([&] { return w.isVisible() && !w.timDrawSG.Enabled(); }));
        ASSERT_EQ(w.labFile.Caption().toStdString(), demo);
        ChooseEvaluateItem(3);
        ASSERT_TRUE(fixtures::WaitFor([] { return frmProgressReport().isVisible(); }));
        ChooseEvaluateItem(5);
        // The suite counts as filled only once panel 0's current caption starts with "current",
        // which means scores of the demo are shown.
        ASSERT_TRUE(fixtures::WaitFor([] {
            return Evaluation.EmpiricalSuiteShown &&
                   evaluation::SuiteControls().labESCurrent(0).Caption().startsWith("current");
        }));
    }
    // The views a case opened are closed again through the Evaluate menu.
    void CloseViews() {
        // Choosing an open view's Evaluate item again closes it, so each choice is guarded by that
        // view's flag and a closed view is never reopened.
        if (Evaluation.EmpiricalSuiteShown) ChooseEvaluateItem(5);
        if (Evaluation.SpectrogramShown) ChooseEvaluateItem(1);
        if (Reports.LongScanShown) ChooseEvaluateItem(4);
        if (Reports.ProgressReportShown) ChooseEvaluateItem(3);
    }
};

TEST_F(SessionViewsOnTheDesk, EveryViewShowsTheSessionLeftByEveryPathThatReplacesIt) {
    StartProgram();
    const std::string folder = fixtures::TempDir() + "/";
    const std::string demo = Recording(folder + "demo.zrd", 40, 20);
    const std::string other = Recording(folder + "other.zrd", 16, 8);
    const std::string scans = root + "/scans/";
    WriteLongScanFolder(scans, 2);

    // An empty `file` marks a path that leaves an empty session and not a recording.
    const struct Path {
        const char* name;
        std::function<void()> run;
        // The session the path leaves: its file ("" for none).
        std::string file;
    } paths[] = {
        {"the File menu's load", [&] { LoadThroughTheFileMenu(other); },
         other},
        {"a long-scan load",
         [&] {
             // Item 4 is chosen only when the long scan is hidden, because choosing it again would
             // close it. The dialog answer is queued before the menu click so the load picks the
             // anchor in the folder that holds two scans.
             if (!Reports.LongScanShown) ChooseEvaluateItem(4);
             ASSERT_TRUE(fixtures::WaitFor([] { return frmLongScan().isVisible(); }));
             dialogs->Answer(scans + reports::kLongScanAnchorName);
             Click(frmLongScan().labLSMenu(0));
             ASSERT_EQ(Reports.LongScanCount, 2);
         },
         ""},
        {"a sampling start", [] { Click(frmMain().picStartSmp); }, ""},
    };
    // Every path starts from the demo with every view open. HasFatalFailure is checked because an
    // ASSERT inside a helper or lambda returns only from that function.
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        OpenEveryViewOf(demo);
        if (HasFatalFailure()) return;
        path.run();
        if (HasFatalFailure()) return;
        const bool cleared = path.file.empty();
        if (cleared) {
            // A cleared session must report no seconds before any view is checked against it.
            ASSERT_EQ(Session.SessionSeconds, 0);
        }

        {
            SCOPED_TRACE("spectrogram");
            FrmSpectrogram& w = frmSpectrogram();
            ASSERT_TRUE(w.isVisible());
            EXPECT_TRUE(fixtures::StepTimersUntil([&] { return !w.timDrawSG.Enabled(); }));
            EXPECT_EQ(w.labFile.Caption().toStdString(), path.file);
            const QString pageLabel = w.labPage.Caption();
            const QImage page = w.picSG.Image();
            // What the window draws of the session in memory, here and now.
            w.timDrawSG_Timer();
            EXPECT_EQ(pageLabel, w.labPage.Caption());
            EXPECT_TRUE(page == w.picSG.Image()) << "the page is not the session in memory";
            if (cleared) {
                EXPECT_TRUE(pageLabel.endsWith(QStringLiteral(" 1"))) << pageLabel.toStdString();
            }
        }
        {
            SCOPED_TRACE("quick-scan panel");
            // The quick scan must be hidden, with its menu caption back to the plain text, and a
            // redraw must not change the panel.
            EXPECT_FALSE(Evaluation.QuickScanShown);
            EXPECT_EQ(evaluation::QuickScanMenuCaption(0), session::Txt(session::kTxtQuickScanMenu));
            const QImage shown = frmMain().picQS.Image();
            evaluation::DrawQuickScanPanel();
            EXPECT_TRUE(shown == frmMain().picQS.Image()) << "the page still shows a scan";
        }
        {
            SCOPED_TRACE("progress report");
            FrmProgressReport& r = frmProgressReport();
            // The progress report must be closed and hold no session in slot 1 or slot 2.
            EXPECT_FALSE(Reports.ProgressReportShown);
            EXPECT_FALSE(r.isVisible());
            EXPECT_FALSE(r.SlotHoldsSession(1));
            EXPECT_FALSE(r.SlotHoldsSession(2));
        }
        {
            SCOPED_TRACE("suite");
            ASSERT_TRUE(Evaluation.EmpiricalSuiteShown);
            evaluation::SuiteOverlayControls& c = evaluation::SuiteControls();
            std::vector<QString> current;
            std::vector<QImage> panels;
            // The four suite panels are captured before the redraw and compared after it. A
            // cleared session must leave their current captions empty.
            for (int p = 0; p < 4; ++p) {
                current.push_back(c.labESCurrent(p).Caption());
                panels.push_back(c.picES(p).screenImage());
            }
            evaluation::DrawSuiteOverlay();
            for (int p = 0; p < 4; ++p) {
                SCOPED_TRACE(p);
                EXPECT_EQ(current[static_cast<std::size_t>(p)], c.labESCurrent(p).Caption());
                EXPECT_TRUE(panels[static_cast<std::size_t>(p)] == c.picES(p).screenImage());
                if (cleared) {
                    EXPECT_EQ(current[static_cast<std::size_t>(p)], QString());
                }
            }
        }
        // A sampling start leaves sampling running, so it is stopped here. The views are then
        // closed so the next OpenEveryViewOf, whose menu choices toggle, opens them again.
        if (Shell.Sampling) Click(frmMain().picStopSmp);
        ASSERT_FALSE(Shell.Sampling);
        CloseViews();
    }
}

}  // namespace
