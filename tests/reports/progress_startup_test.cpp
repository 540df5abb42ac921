// The progress report as the start-up leaves it: loaded hidden with the
// texts of the language, opened from the Evaluate menu, and a session picked
// from the program's own Sessions folder.
#include <QPrinter>

#include "app/look/state.h"
#include "app/reports/frm_progress_report.h"
#include "app/commands/apply_language.h"
#include "app/shell/frm_tools_menu.h"
#include "forms/forms_env.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "startup/started_desk.h"

namespace startup_test {
namespace {

class ProgressAtStartUp : public StartedDesk {
protected:
    static void Click(QWidget* w) {
        const QPoint mid = w->rect().center();
        formstest::Move(w, mid);
        formstest::Press(w, mid);
        formstest::Release(w, mid);
    }
};

TEST_F(ProgressAtStartUp, TheWindowWaitsHiddenInTheLanguageAndOpensFromTheEvaluateMenu) {
    ShipPack();
    frmAbout();
    ASSERT_TRUE(frmProgressReportSlot().Loaded());
    FrmProgressReport& f = frmProgressReport();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.TopMost());
    const QString mark = QStringLiteral("[") + session::CaptionText(240) + QStringLiteral("]");
    EXPECT_NE(session::CaptionText(240), QString());
    EXPECT_EQ(f.labSession(1).Caption(), mark);
    EXPECT_EQ(f.labSession(2).Caption(), mark);
    EXPECT_EQ(f.tbLabel(1).Text(), QStringLiteral("[") + session::CaptionText(241) + QStringLiteral("]"));
    EXPECT_EQ(f.labPrint.Caption(), session::CaptionText(202));
    // The title bar in the skin's title colour.
    const std::uint32_t title = Look.SkinTable[0].Color[2];
    const QRgb bar = f.picTopBar.Image().pixel(f.picTopBar.widthPx() - 2, 12);
    EXPECT_EQ(bar & 0xFFFFFF, qRgb(title & 0xFF, (title >> 8) & 0xFF, (title >> 16) & 0xFF) & 0xFFFFFF);
    // Width: the page and its margins; height: half the page.
    EXPECT_EQ(f.Width(), f.picPR.Width() + 16 * platform::TwipsPerPixelX());

    FrmToolsMenu& menu = frmToolsMenu();
    menu.Show();
    Click(menu.labM(3).widget());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Reports.ProgressReportShown);

    fixtures::RecordingSpec spec;
    spec.scores[0] = 61.5;
    spec.document[3] = "01.02.2026";
    fixtures::WriteRecording(program + "/Sessions/first.zri", spec);
    dialogs->Answer(program + "/Sessions/first.zri");
    Click(f.labSession(1).widget());
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].initDir, platform::NativePath(program + "/Sessions/"));
    EXPECT_EQ(f.labSession(1).Caption(), QStringLiteral("first.zri"));
    EXPECT_EQ(Evaluation.AbsScores(1, 1, 1), 61.5);
    EXPECT_EQ(Evaluation.EvaluationMode, 2);
    EXPECT_TRUE(f.Visible());

    Click(menu.labM(3).widget());
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(Reports.ProgressReportShown);
}

}  // namespace
}  // namespace startup_test
