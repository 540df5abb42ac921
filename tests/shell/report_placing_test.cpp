// The session report window as the Evaluate menu opens it: over the main
// window, not over its menu bar at the screen's corner, and with its copy
// and paste commands side by side in every language of the shipped pack.
#include "desk_env.h"

#include <QCoreApplication>

#include "app/reports/frm_report.h"
#include "app/session/language_pack.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "platform/forms/screen_area.h"

namespace {

using desktest::Desk;

class ReportPlacing : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        // A screen the desk fits on (the offscreen one is only 800 x 600).
        platform::SetAvailableScreenAreaOverride(QRect(0, 0, 1280, 1024));
        ShowDesk(1500, 1500, 12000, 9000);
    }
    void TearDown() override {
        platform::SetAvailableScreenAreaOverride(std::nullopt);
        platform::FormRegistry::UnloadForms({"frmReport", "frmSRFrame"});
        Desk::TearDown();
    }
};

TEST_F(ReportPlacing, TheMenuOpensItCentredOnTheMainWindowThenKeepsTheUsersPlace) {
    FrmMain& m = frmMain();
    shell::EvaluateMenuItem(0, 0);
    FrmReport& r = frmReport();
    ASSERT_TRUE(r.Visible());
    EXPECT_NEAR(r.Left() + r.Width() / 2, m.Left() + m.Width() / 2, 30);
    EXPECT_NEAR(r.Top() + r.Height() / 2, m.Top() + m.Height() / 2, 30);
    // Clear of the menu bar, so Evaluate can close it again.
    EXPECT_GT(r.Top(), m.Top() + m.picTopBarMain.Height());

    r.Move(300, 300);  // where the user put it
    shell::EvaluateMenuItem(0, 0);
    EXPECT_FALSE(r.Visible());
    shell::EvaluateMenuItem(0, 0);
    EXPECT_TRUE(r.Visible());
    EXPECT_DOUBLE_EQ(r.Left(), 300);
}

TEST_F(ReportPlacing, CopyAndPasteCaptionsNeverOverlapInAnyLanguage) {
    session::LanguageTable pack;
    session::ReadLanguagePack(QCoreApplication::applicationDirPath().toStdString() + "/config/langpack.zrl", pack);
    FrmReport& r = frmReport();
    int checked = 0;
    for (int language = 0; language <= 30; ++language) {
        const std::string copy = session::DecodeLangText(pack, language, 235);
        const std::string paste = session::DecodeLangText(pack, language, 236);
        if (copy.empty() || paste.empty()) continue;
        SCOPED_TRACE(language);
        r.labCopyDoc.SetCaption(QStringLiteral("> ") + QString::fromStdString(copy));
        r.labPasteDoc.SetCaption(QString::fromStdString(paste) + QStringLiteral(" >"));
        r.FitActionCaptions();
        EXPECT_LT(r.labCopyDoc.Left() + r.labCopyDoc.Width(), r.labPasteDoc.Left());
        EXPECT_LE(r.labPasteDoc.Left() + r.labPasteDoc.Width(), r.imLockDoc.Left());
        ++checked;
    }
    EXPECT_GT(checked, 1);
    // The German one the window was seen with, longer than its place.
    r.labCopyDoc.SetCaption(QStringLiteral("> In Zwischenablage kopieren"));
    r.labPasteDoc.SetCaption(QStringLiteral("Einfügen >"));
    r.FitActionCaptions();
    EXPECT_LT(r.labCopyDoc.Left() + r.labCopyDoc.Width(), r.labPasteDoc.Left());
}

}  // namespace
