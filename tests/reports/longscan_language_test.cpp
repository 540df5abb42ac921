// The long-scan page after a language change made on the settings window's
// language page: its title, folder caption and legend read in the new
// language at once, the chart otherwise as it was (whole, loaded or cleared).
#include "fixtures/scripted_dialogs.h"
#include "startup/startup_env.h"

#include "app/feedback/frm_settings.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/reports.h"
#include "app/session/caption_text.h"
#include "app/shell/frm_tools_menu.h"
#include "fixtures/mouse_events.h"
#include "fixtures/wait.h"
#include "platform/forms/dialogs.h"

namespace {

namespace fs = std::filesystem;

class LongScanLanguage : public startup_test::StartupTest {
protected:
    // A folder of three recordings loaded through the page's "file" label,
    // one series picked on the selection panel so that ribbons show.
    void LoadFolder(FrmLongScan& f) {
        const std::string dir = root + "/scans/";
        fs::create_directories(dir);
        for (int i = 1; i <= 3; ++i) {
            fixtures::RecordingSpec s;
            s.seconds = 2;
            s.date = 45000 + i;
            s.scores[0] = 20.0 * i;
            fixtures::WriteRecording(dir + "r" + std::to_string(i) + ".zri", s);
        }
        reports::WriteLongScanAnchor(3, "r3.zri", dir);
        auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
        dialogs->Answer(dir + reports::kLongScanAnchorName);
        fixtures::ClickOn(f.labLSMenu(0).widget());
        platform::SetFileDialogProvider(nullptr);
        ASSERT_EQ(Reports.LongScanCount, 3);
        fixtures::ClickOn(f.labLSMenu(1).widget());
        fixtures::ClickOn(f.labSel(9).widget());
        fixtures::ClickOn(f.labSel(2).widget());
    }
};

constexpr int kGerman = 2;

QImage ChartImage(FrmLongScan& f) { return f.picLS.Image().convertToFormat(QImage::Format_RGB32); }

// As a user does it: the pointer onto "Settings" in the menu bar, over the
// general page's label, a click on "select language", a click on the language.
void ChooseLanguageOnTheSettingsWindow(int language) {
    QWidget* label = frmMain().labMainMenu(2).widget();
    fixtures::MoveTo(label, label->rect().center());
    FrmSettings& s = frmSettings();
    ASSERT_TRUE(s.Visible());
    fixtures::MoveTo(s.labM(1).widget(), QPoint(3, 3));
    fixtures::ClickOn(s.labSetting(1).widget());
    ASSERT_EQ(s.FrontPage, 8);
    fixtures::ClickOn(s.labLang(language).widget());
}

TEST_F(LongScanLanguage, TheChartsTextsFollowALanguageChosenOnTheSettingsWindow) {
    enum class Chart { BeforeALoad, Loaded, Cleared };
    const std::pair<const char*, Chart> cases[] = {
        {"the chart before a load", Chart::BeforeALoad},
        {"a loaded folder", Chart::Loaded},
        {"the cleared chart", Chart::Cleared},
    };
    ShipPack();
    for (const auto& [what, chart] : cases) {
        SCOPED_TRACE(what);
        ResetProgramState();
        frmAbout();
        ASSERT_TRUE(fixtures::WaitFor([] { return frmMainSlot().Loaded() && frmMain().ModulesRevealed(); }));
        ASSERT_EQ(Session.LanguageIndex, 0);
        for (int text : {176, 475, 476})
            ASSERT_NE(Session.LangText(kGerman, text), Session.LangText(0, text)) << "the case needs text " << text;

        FrmToolsMenu& menu = frmToolsMenu();
        menu.Show();
        fixtures::ClickOn(menu.labM(4).widget());
        FrmLongScan& f = frmLongScan();
        ASSERT_TRUE(f.Visible());
        if (chart == Chart::Loaded) LoadFolder(f);
        if (chart == Chart::Cleared) reports::ClearLongScan();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fixtures::WaitFor([&] { return !f.timDrawLS.Enabled(); }));
        const QImage english = ChartImage(f);

        ChooseLanguageOnTheSettingsWindow(kGerman);
        ASSERT_EQ(Session.LanguageIndex, kGerman);
        ASSERT_TRUE(fixtures::WaitFor([&] { return !f.timDrawLS.Enabled(); }));
        const QImage shown = ChartImage(f);
        EXPECT_TRUE(shown != english) << "the chart still reads in the language before";
        // What a drawing of the same chart in the new language gives: only
        // the texts changed.
        if (chart == Chart::Cleared)
            f.ClearChart();
        else
            f.DrawLongScan();
        EXPECT_TRUE(shown == ChartImage(f)) << "the chart shows more than its texts changed";
    }
}

}  // namespace
