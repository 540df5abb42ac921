// The replay, panel, View and Evaluate controls driven with real mouse
// events over the windows, as a user would.

#include <fstream>

#include "app/panels/panel_controls.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/frm_report.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/look/skin_table.h"
#include "app/feedback/frm_calibrate.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/frm_spectrogram.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ClickOn;
using replay_test::MouseAt;
using replay_test::MoveOver;
using replay_test::ReplayEnv;

class DeskUiTest : public ReplayEnv {
protected:
    void SetUp() override {
        ReplayEnv::SetUp();
        shell::InstallPanelHost(nullptr);
        look::FillSkinTable();
        FrmMain& f = frmMain();  // installs the live panels as the host
        // The layout list as the start-up sets it.
        f.fileList.SetPattern("*.zrc");
        f.fileList.SetPath(platform::ConfigFolder());
        frmFrame().Move(0, 0, 15360, 11070);
        frmCanvas().Show();
        f.Show();
        shell::ArrangeCanvas();
        shell::SetDefaultLayout();
        f.timShowModules.SetEnabled(false);
        if (!f.ModulesRevealed()) {
            f.timShowModules_Tick();
            f.timPrintFirst.SetEnabled(false);
        }
        for (int m = 0; m <= 4; ++m) shell::Panels().SetPanelVisible(m, true);
        platform::DoEvents();
        // The canvas's resize arms its 100 ms arrangement, which hides the
        // outline and moves the canvas to it: were it to fire in the middle
        // of a test's drag (a busy machine), it would take the panel's outline
        // for the canvas. Let it run first, on stepped time.
        ASSERT_TRUE(fixtures::StepTimersUntil([] { return !frmCanvas().timMiniMaxi.Enabled(); }));
    }
    // A left-button drag inside widget w from `from` by (dx, dy) pixels.
    static void Drag(QWidget* w, QPoint from, int dx, int dy, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        MouseAt(QEvent::MouseMove, w, from, Qt::NoButton, Qt::NoButton, mods);
        MouseAt(QEvent::MouseButtonPress, w, from, Qt::LeftButton, Qt::LeftButton, mods);
        MouseAt(QEvent::MouseMove, w, from + QPoint(dx / 2, dy / 2), Qt::NoButton, Qt::LeftButton, mods);
        MouseAt(QEvent::MouseMove, w, from + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton, mods);
        platform::DoEvents();
        MouseAt(QEvent::MouseButtonRelease, w, from + QPoint(dx, dy), Qt::LeftButton, Qt::NoButton, mods);
        platform::DoEvents();
    }
};

TEST_F(DeskUiTest, APanelDraggedSevenPixelsSnapsToTheGridAndIsSaved) {
    FrmMain& f = frmMain();
    Shell.AlignToGrid = true;
    shell::SnapModulesToGrid();
    const double left0 = f.picModule(2).Left(), top0 = f.picModule(2).Top();
    Drag(&f.picTopBar(2), QPoint(40, 8), 7, 7);
    EXPECT_EQ(f.picModule(2).Left(), left0 + 150);
    EXPECT_EQ(f.picModule(2).Top(), top0 + 150);
    EXPECT_FALSE(frmFrame().isVisible());
    EXPECT_EQ(shell::ReadLayoutFile(Config("prevConfig.zrc"))[2].Left, left0 + 150);

    // A resize through the corner sizer, without the grid.
    Shell.AlignToGrid = false;
    const double w0 = f.picModule(2).Width();
    Drag(&f.picESizer(2), QPoint(5, 5), 30, 0);
    EXPECT_EQ(f.picModule(2).Width(), w0 + 30 * 15);
}

// The face after a click, with the pointer still on the button, offers what
// the next click does; a start or stop from elsewhere leaves the rest face of
// the new state.
TEST_F(DeskUiTest, TheReplayButtonsRunAndStopTheReplay) {
    FrmMain& f = frmMain();
    Session.SessionSeconds = 8;
    Session.ReplayPos = 1;
    ClickOn(&f.picReplay);
    EXPECT_TRUE(f.timReplay.Enabled());
    EXPECT_EQ(f.timReplay.Interval(), 1000);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 9);
    ClickOn(&f.picReplay);
    EXPECT_FALSE(f.timReplay.Enabled());
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 7);

    shell::StartReplay();  // as a load starts it
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 3);
    QWidget* trace = panels::Panels().picIA->widget();
    MouseAt(QEvent::MouseButtonPress, trace, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(f.timReplay.Enabled());
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1);
    MouseAt(QEvent::MouseButtonRelease, trace, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);

    // Ctrl held at the release: the fast replay runs to the end.
    Session.ReplayPos = 1;
    ClickOn(&f.picReplay, Qt::ControlModifier);
    EXPECT_EQ(f.timReplay.Interval(), 1);
    EXPECT_TRUE(fixtures::StepTimersUntil([&] { return !f.timReplay.Enabled(); }));
    EXPECT_EQ(Session.ReplayPos, 8);  // ends on the last second
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1);
    ClickOn(&f.picStop);
    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1);
}

TEST_F(DeskUiTest, TitleBarButtonsMaximiseAndRestoreAPanel) {
    FrmMain& f = frmMain();
    const double w0 = f.picModule(3).Width();
    ClickOn(&f.picCM(3 * 3 + 1));
    EXPECT_EQ(shell::ModuleState(3), 2);
    EXPECT_GT(f.picModule(3).Width(), w0);
    ClickOn(&f.picCM(3 * 3 + 1));
    EXPECT_EQ(shell::ModuleState(3), 1);
    EXPECT_EQ(f.picModule(3).Width(), w0);
    ClickOn(&f.picCM(3 * 3));  // close
    EXPECT_FALSE(f.picModule(3).Visible());
    EXPECT_FALSE(frmViewMenu().imOK(3).Visible());
}

TEST_F(DeskUiTest, TheViewMenuTogglesPanelsAndBrowsesTheLayouts) {
    FrmMain& f = frmMain();
    FrmViewMenu& v = frmViewMenu();
    v.Show();
    platform::DoEvents();
    ASSERT_TRUE(v.imOK(1).Visible());
    ClickOn(&v.labM(1));
    EXPECT_FALSE(v.imOK(1).Visible());
    EXPECT_FALSE(f.picModule(1).Visible());
    ClickOn(&v.labM(1));
    EXPECT_TRUE(f.picModule(1).Visible());
    EXPECT_EQ(shell::ModuleState(1), 1);

    // Three layouts in the list: moved panels in each.
    for (int n = 0; n < 3; ++n) {
        shell::LayoutTable t = shell::DefaultLayout();
        t[0].Left = 150.0f + 1500 * n;
        t[3].State = n == 2 ? 2 : 1;
        shell::WriteLayoutFile(Config("lay" + std::to_string(n) + ".zrc"), t);
    }
    // Files added from outside join the list at its next refresh (a layout
    // save, the View menu's load).
    shell::Panels().RefreshConfigurationList();
    v.picConfig.widget()->show();
    ClickOn(&v.labM(6));  // opens the browser
    EXPECT_EQ(v.BrowserState, 3);
    EXPECT_EQ(v.Height(), FrmViewMenu::kOpenHeight);
    EXPECT_EQ(Layout.ConfigPreview[0].Left, 150);
    const int drawn = v.PreviewDrawCount;
    QWidget* box = v.picConfig.widget();
    const QPoint p0(20, box->height() / 2);
    MouseAt(QEvent::MouseMove, box, p0, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, box, p0, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, box, p0 + QPoint(9, 0), Qt::NoButton, Qt::LeftButton);  // within half a step
    EXPECT_EQ(v.PreviewDrawCount, drawn);
    MouseAt(QEvent::MouseMove, box, p0 + QPoint(18, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(v.CurrentEntry, 2);
    EXPECT_EQ(v.labConfig.Caption(), "lay1");
    EXPECT_EQ(Layout.ConfigPreview[0].Left, 1650);
    MouseAt(QEvent::MouseMove, box, p0 + QPoint(36, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(v.CurrentEntry, 3);
    EXPECT_EQ(Layout.ConfigPreview[3].State, 2);
    MouseAt(QEvent::MouseMove, box, p0 + QPoint(54, 0), Qt::NoButton, Qt::LeftButton);  // wraps
    EXPECT_EQ(v.CurrentEntry, 1);
    EXPECT_EQ(v.PreviewDrawCount, drawn + 3);
    MouseAt(QEvent::MouseMove, box, p0 + QPoint(54 + 18, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(v.CurrentEntry, 2);
    MouseAt(QEvent::MouseButtonRelease, box, p0 + QPoint(72, 0), Qt::LeftButton, Qt::NoButton);

    // Set: the chosen layout applies and becomes the previous one.
    fixtures::ClickAt(v.picConfigSet.widget(), QPoint(3, 3));
    EXPECT_EQ(f.picModule(0).Left(), 1650);
    EXPECT_EQ(shell::ReadLayoutFile(Config("prevConfig.zrc"))[0].Left, 1650);
}

TEST_F(DeskUiTest, AnEmptyLayoutListMakesTheBrowserDoNothing) {
    FrmViewMenu& v = frmViewMenu();
    v.Show();
    v.CurrentEntry = 1;
    if (v.BrowserState == 1) ClickOn(&v.labM(6));
    const int drawn = v.PreviewDrawCount;
    QWidget* box = v.picConfig.widget();
    MouseAt(QEvent::MouseMove, box, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, box, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, box, QPoint(60, 10), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, box, QPoint(60, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(v.PreviewDrawCount, drawn);
    v.SetLayout();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(Config("prevConfig.zrc")));
}

TEST_F(DeskUiTest, AFailedSetFromTheViewMenuWritesNothing) {
    FrmViewMenu& v = frmViewMenu();
    std::ofstream(Config("broken.zrc")) << "1\r\n2\r\n";
    shell::Panels().RefreshConfigurationList();
    v.CurrentEntry = 1;
    v.SetLayout();
    EXPECT_EQ(Messages(), std::vector<int>{257});
    EXPECT_FALSE(std::filesystem::exists(Config("prevConfig.zrc")));
}

TEST_F(DeskUiTest, EvaluateTicksFollowTheViewsTheyOpen) {
    FrmMain& f = frmMain();
    FrmToolsMenu& t = frmToolsMenu();
    struct Case {
        int item;
        std::function<bool()> open;
    };
    const std::vector<Case> cases = {
        {0, [] { return frmReport().isVisible(); }},
        {1, [] { return frmSpectrogram().isVisible(); }},
        {2, [&f] { return f.picModule(4).Visible(); }},
        {3, [] { return Reports.ProgressReportShown; }},
        {4, [] { return Reports.LongScanShown; }},
        {5, [] { return frmMain().picQZES.Visible() && Evaluation.EmpiricalSuiteShown; }},
    };
    shell::SetQuickScanPanelTick(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (int round = 0; round < 2; ++round) {
            const bool wasOpen = shell::EvaluateTickShown(c.item);
            t.Show();
            ClickOn(&t.labM(c.item));
            EXPECT_FALSE(t.isVisible());
            EXPECT_EQ(shell::EvaluateTickShown(c.item), !wasOpen);
            EXPECT_EQ(t.imOK(c.item).Visible(), !wasOpen);
            EXPECT_EQ(c.open(), !wasOpen);
        }
    }
    // A modifier at the last move over the first item opens the calibration.
    ASSERT_FALSE(frmCalibrateSlot().Loaded());
    t.Show();
    ClickOn(&t.labM(0), Qt::ShiftModifier);
    ASSERT_TRUE(frmCalibrateSlot().Loaded());
    EXPECT_TRUE(frmCalibrate().isVisible());
    frmCalibrate().labClose.Click();
    EXPECT_FALSE(shell::EvaluateTickShown(0));
    t.Show();
    ClickOn(&t.labM(0));
    EXPECT_TRUE(shell::EvaluateTickShown(0));
    frmReport().Hide();
    Reports.SessionReportShown = false;
}

// A view closed by its own button clears its tick at once, in the open
// menu too; a flag that changed while the menu was hidden shows when it opens.
TEST_F(DeskUiTest, EvaluateTicksFollowAViewClosedByItsOwnButton) {
    FrmToolsMenu& t = frmToolsMenu();
    struct Case {
        int item;
        std::function<QWidget*()> closeButton;
    };
    const std::vector<Case> cases = {
        {0, [] { return static_cast<QWidget*>(&frmReport().LabClose); }},
        {1, [] { return static_cast<QWidget*>(&frmSpectrogram().picClose); }},
        {3, [] { return static_cast<QWidget*>(&frmProgressReport().picClose); }},
        {4, [] { return static_cast<QWidget*>(&frmLongScan().picClose); }},
        {5, [] { return static_cast<QWidget*>(&frmMain().picCloseES); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_FALSE(shell::EvaluateTickShown(c.item));
        t.Show();
        ClickOn(&t.labM(c.item));
        ASSERT_TRUE(shell::EvaluateTickShown(c.item));
        t.Show();
        EXPECT_TRUE(t.imOK(c.item).Visible());
        ClickOn(c.closeButton());
        EXPECT_FALSE(shell::EvaluateTickShown(c.item));
        EXPECT_FALSE(t.imOK(c.item).Visible());
        t.Hide();
    }
    Reports.LongScanShown = true;
    EXPECT_FALSE(t.imOK(4).Visible());
    t.Show();
    EXPECT_TRUE(t.imOK(4).Visible());
    t.Hide();
    Reports.LongScanShown = false;
}

// The canvas's window buttons hide the suite and clear its flag, but its
// tick stays until the suite's item next starts or closes it.
TEST_F(DeskUiTest, ACanvasButtonHidesTheSuiteAndLeavesItsTick) {
    FrmToolsMenu& t = frmToolsMenu();
    t.Show();
    ClickOn(&t.labM(5));
    ASSERT_TRUE(Evaluation.EmpiricalSuiteShown);
    ClickOn(&frmCanvas().picCtrl(2));  // minimise, which a bare server refuses
    EXPECT_FALSE(frmMain().picQZES.Visible());
    EXPECT_FALSE(Evaluation.EmpiricalSuiteShown);
    EXPECT_TRUE(shell::EvaluateTickShown(5));
    t.Show();
    EXPECT_TRUE(t.imOK(5).Visible());
    ClickOn(&t.labM(5));  // the flag is clear: the suite starts again
    EXPECT_TRUE(Evaluation.EmpiricalSuiteShown);
    EXPECT_TRUE(frmMain().picQZES.Visible());
    t.Show();
    ClickOn(&t.labM(5));
    EXPECT_FALSE(Evaluation.EmpiricalSuiteShown);
    EXPECT_FALSE(shell::EvaluateTickShown(5));
    EXPECT_FALSE(t.imOK(5).Visible());
}

TEST_F(DeskUiTest, TheSuiteStartMovesTheCanvasWithoutArmingItsMinimiseTimer) {
    FrmCanvas& c = frmCanvas();
    ASSERT_NE(c.Height(), 768.0 * platform::TwipsPerPixelY());
    int minimiseTicks = 0;
    c.timMiniMaxi.Tick = [&c, &minimiseTicks, tick = c.timMiniMaxi.Tick] {
        ++minimiseTicks;
        tick();
    };
    FrmToolsMenu& t = frmToolsMenu();
    t.Show();
    ClickOn(&t.labM(5));
    ASSERT_TRUE(Evaluation.EmpiricalSuiteShown);
    // The canvas was resized onto the suite's 1024 x 768 frame by the suite
    // itself: that is no minimise or restore of the user's.
    EXPECT_EQ(c.Width(), 1024.0 * platform::TwipsPerPixelX());
    EXPECT_EQ(c.Height(), 768.0 * platform::TwipsPerPixelY());
    EXPECT_FALSE(c.timMiniMaxi.Enabled());
    EXPECT_EQ(minimiseTicks, 0);
    EXPECT_FALSE(Shell.SuiteStarting);
}

}  // namespace

namespace {

TEST_F(DeskUiTest, ALayoutSavedThroughTheDialogLoadsBackOntoThePanels) {
    FrmMain& f = frmMain();
    f.picModule(1).Move(600, 1200, 4500, 4000);
    const std::string path = Config("mine.zrc");
    dialogs->Answer(path);
    shell::SaveConfiguration(shell::kLayoutFromDialog);
    ASSERT_EQ(fixtures::CountLines(path), 42);
    shell::SetDefaultLayout();
    EXPECT_EQ(f.picModule(1).Left(), 150);
    dialogs->Answer(path);
    ASSERT_TRUE(shell::LoadConfiguration(shell::kLayoutFromDialog, true));
    EXPECT_EQ(f.picModule(1).Left(), 600);
    EXPECT_EQ(f.picModule(1).Top(), 1200);
    EXPECT_EQ(f.picModule(1).Width(), 4500);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
