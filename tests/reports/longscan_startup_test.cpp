// The long-scan window as the program builds it: created hidden by the
// start-up's first language pass, opened from the Evaluate menu, and loading
// a folder from its "file" label.
#include "startup/startup_env.h"

#include "app/reports/frm_long_scan.h"
#include "app/reports/longscan_anchor.h"
#include "app/session/apply_language.h"
#include "app/shell/evaluate_menu_entry.h"
#include "app/shell/frm_tools_menu.h"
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
    EXPECT_TRUE(EvaluateTickShown(4));

    const std::string dir = root + "/scans/";
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 3; ++i) {
        fixtures::RecordingSpec s;
        s.seconds = 2;
        s.date = 45000 + i;
        fixtures::WriteRecording(dir + "r" + std::to_string(i) + ".zri", s);
    }
    WriteLongScanAnchor(3, "r3.zri", dir);
    auto dialogs = std::make_shared<platform::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    dialogs->Answer(dir + kLongScanAnchorName);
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
    EXPECT_FALSE(EvaluateTickShown(4));
}

}  // namespace
