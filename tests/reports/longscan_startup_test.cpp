// The long-scan window as the program builds it: created hidden by the
// start-up's first language pass, opened from the Evaluate menu, and loading
// a folder from its "file" label.
#include "fixtures/scripted_dialogs.h"
#include "startup/startup_env.h"

#include "app/look/art.h"
#include "app/look/state.h"
#include "app/panels/panel_controls.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/longscan_anchor.h"
#include "app/commands/settings_table.h"
#include "app/commands/apply_language.h"
#include "app/commands/recording_io.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/replay.h"
#include "fixtures/wait.h"
#include "forms/forms_env.h"
#include "platform/forms/dialogs.h"

namespace {

class LongScanStartup : public startup_test::StartupTest {};

void Click(QWidget* w) {
    const QPoint mid = w->rect().center();
    formstest::Move(w, mid);
    formstest::Press(w, mid);
    formstest::Release(w, mid);
}

TEST_F(LongScanStartup, TheStartCreatesItHiddenWithItsTextsAndTheEvaluateMenuOpensIt) {
    ShipPack();
    frmAbout();
    ASSERT_TRUE(frmLongScanSlot().Loaded());
    FrmLongScan& f = frmLongScan();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.labLSMenu(0).Caption(), session::CaptionText(477));
    EXPECT_EQ(f.labLSMenu(2).Caption(), session::CaptionText(202));
    EXPECT_DOUBLE_EQ(f.Width(), 441.0 * platform::TwipsPerPixelX());

    FrmToolsMenu& menu = frmToolsMenu();
    menu.Show();
    Click(menu.labM(4).widget());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Reports.LongScanShown);
    EXPECT_TRUE(shell::EvaluateTickShown(4));

    const std::string dir = root + "/scans/";
    WriteLongScanFolder(dir, 3);
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    dialogs->Answer(dir + reports::kLongScanAnchorName);
    Click(f.labLSMenu(0).widget());
    platform::SetFileDialogProvider(nullptr);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    // The dialog starts in the recordings folder the start-up set.
    EXPECT_EQ(dialogs->Requests()[0].initDir.rfind(program, 0), 0u) << dialogs->Requests()[0].initDir;
    EXPECT_EQ(Reports.LongScanCount, 3);
    EXPECT_EQ(Evaluation.EvaluationMode, 3);
    EXPECT_TRUE(f.Visible());

    Click(menu.labM(4).widget());
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(shell::EvaluateTickShown(4));
}

// Before the first load the folder is the one the start-up set, kept in the
// classic form: the caption shows it with the platform's separators. The
// selection panel, dragged to the window's right edge (where it narrows) and
// back, shows its header band and row lines over its whole width again.
TEST_F(LongScanStartup, TheFolderCaptionIsNativeAndANarrowedPanelWidensWhole) {
    ShipPack();
    frmAbout();
    FrmToolsMenu& menu = frmToolsMenu();
    menu.Show();
    Click(menu.labM(4).widget());
    FrmLongScan& f = frmLongScan();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Pictures().folder.toStdString(), program + "/Sessions/");

    Click(f.labLSMenu(1).widget());
    ASSERT_TRUE(f.picSelect.Visible());
    const double fullWidth = f.picSelect.Width();
    const QImage full = f.picSelect.Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(f.picSelect.Image().convertToFormat(QImage::Format_RGB32), full);
    QWidget* panel = f.picSelect.widget();
    const QPoint grip(60, 8);
    auto drag = [&](int dx) {
        formstest::Move(panel, grip);
        formstest::Press(panel, grip);
        formstest::Move(panel, grip + QPoint(dx, 0), Qt::LeftButton);
        formstest::Release(panel, grip + QPoint(dx, 0));
    };
    drag(150);
    ASSERT_LT(f.picSelect.Width(), fullWidth);
    drag(-150);
    ASSERT_EQ(f.picSelect.Width(), fullWidth);
    EXPECT_EQ(f.picSelect.Image().convertToFormat(QImage::Format_RGB32), full);
}

// The long scan clears the recording in memory, and with it what the
// panels showed of it: the four analysis panels show what a fresh start
// shows (no recording), the replay and stop buttons rest on their disabled
// faces, and neither a click on the replay button nor a press on a trace
// brings anything of the old recording back.
// Whether a replay button shows cell `cell` of the skin's strip.
bool Shows(const platform::PictureBox& face, int cell) {
    const QImage& strip = look::Art(look::ArtKind::ReplayButtons, Look.SkinIndex).Picture();
    const int w = face.widthPx(), h = face.heightPx();
    return strip.copy(0, (cell - 1) * h, w, h) == face.screenImage().convertToFormat(strip.format());
}

TEST_F(LongScanStartup, TheClearedRecordingLeavesThePanelsAsAFreshStartShowsThem) {
    ShipPack();
    Shell.ShowAboutAtStartup = false;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    frmAbout();
    ASSERT_TRUE(fixtures::WaitFor([] {
        return frmMainSlot().Loaded() && frmMain().ModulesRevealed() && !frmMain().timPrintFirst.Enabled() &&
               !frmMain().timLoadingProgress.Enabled();
    }));
    panels::PanelControls& p = panels::Panels();
    const std::vector<std::pair<const char*, platform::PictureBox*>> panels = {
        {"input A", p.picIA}, {"input B", p.picIB},       {"spectrum A", p.picSA}, {"spectrum B", p.picSB},
        {"coherence A", p.picGCA}, {"coherence B", p.picGCB}, {"history A", p.picHisA}, {"history B", p.picHisB},
    };
    auto shown = [&] {
        std::vector<QImage> images;
        for (const auto& [name, pic] : panels) images.push_back(pic->screenImage().convertToFormat(QImage::Format_RGB32));
        return images;
    };
    const std::vector<QImage> fresh = shown();
    const QString freshClock = p.labPTime->Caption();

    // A recording replayed for a few seconds.
    const std::string dir = root + "/scans/";
    std::filesystem::create_directories(dir);
    fixtures::RecordingSpec demo;
    demo.seconds = 30;
    demo.demo = true;
    fixtures::WriteRecording(root + "/demo.zrd", demo);
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    dialogs->Answer(root + "/demo.zrd");
    commands::LoadRecording();
    ASSERT_EQ(Session.SessionSeconds, 30);
    shell::PauseReplay();
    for (int i = 0; i < 6; ++i) shell::ReplayTick();
    ASSERT_GE(Session.ReplayPos, 6);
    const std::vector<QImage> replayed = shown();
    for (std::size_t i = 0; i < panels.size(); ++i)
        ASSERT_NE(replayed[i], fresh[i]) << panels[i].first << ": the case needs a drawn panel";

    // The long scan of a folder.
    for (int i = 1; i <= 2; ++i) {
        fixtures::RecordingSpec s;
        s.seconds = 2;
        s.date = 45000 + i;
        fixtures::WriteRecording(dir + "r" + std::to_string(i) + ".zri", s);
    }
    reports::WriteLongScanAnchor(2, "r2.zri", dir);
    FrmToolsMenu& menu = frmToolsMenu();
    menu.Show();
    Click(menu.labM(4).widget());
    FrmLongScan& f = frmLongScan();
    ASSERT_TRUE(f.Visible());
    dialogs->Answer(dir + reports::kLongScanAnchorName);
    Click(f.labLSMenu(0).widget());
    ASSERT_EQ(Reports.LongScanCount, 2);
    ASSERT_EQ(Session.SessionSeconds, 0);

    auto expectFresh = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<QImage> now = shown();
        for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(now[i], fresh[i]) << panels[i].first;
        EXPECT_EQ(p.labPTime->Caption(), freshClock);
        EXPECT_TRUE(Shows(frmMain().picReplay, 4));
        EXPECT_TRUE(Shows(frmMain().picStop, 5));
    };
    expectFresh("after the long scan");

    FrmMain& m = frmMain();
    Click(m.picReplay.widget());
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    QWidget* trace = p.picIA->widget();
    const QPoint at = trace->rect().center();
    formstest::Move(trace, at);
    formstest::Press(trace, at);
    formstest::Release(trace, at);
    expectFresh("after a click on the replay button and a press on a trace");
    platform::SetFileDialogProvider(nullptr);
}

}  // namespace
