// A look at the desk on a real X server: the canvas and the main window with
// the panels' places in each of the five skins, and the File drop-down under
// its label. Runs only when DESK_SCREENSHOTS names a folder for the pictures
// (under Xvfb with the xcb platform); besides the pictures for the eye it
// checks colours it can know on the screen.
#include "desk_env.h"
#include "fixtures/screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

#include "app/commands/apply_language.h"
#include "app/look/state.h"
#include "app/session/language_pack.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "platform/paths.h"

namespace {

using fixtures::SettledScreen;
using fixtures::WaitFor;

TEST(DeskLook, CanvasAndMainWindowInEverySkinAndADropDown) {
    const char* dir = std::getenv("DESK_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set DESK_SCREENSHOTS to a folder to take the pictures";
    formstest::EnsureApp();
    QDir().mkpath(dir);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    session::LoadLanguagePack();
    const int tx = platform::TwipsPerPixelX(), ty = platform::TwipsPerPixelY();
    for (int skin = 0; skin <= 4; ++skin) {
        SCOPED_TRACE(skin);
        desktest::ResetToDesk();
        Look.SkinIndex = static_cast<std::int16_t>(skin);
        Shell.StartingUp = true;
        shell::LayoutTable layout = shell::DefaultLayout();
        layout[4].Visible = skin % 2 == 0;
        shell::SetCurrentLayout(layout);
        frmFrame().Move(40 * tx, 30 * ty, 1240 * tx, 860 * ty);
        shell::ArrangeCanvas();
        shell::LayoutAllModules(false);
        commands::ApplyFileMenuTexts();
        frmMain().timStartUp.SetEnabled(true);
        // The start-up's timers have shown the windows, the panels and their
        // first drawing.
        ASSERT_TRUE(WaitFor([] {
            const FrmMain& m = frmMain();
            return m.ModulesRevealed() && !m.timPrintFirst.Enabled() && !m.timLoadingProgress.Enabled();
        }));
        shell::SetStatusText("replay: /home/user/Sessions/demo session.zrd");
        const QImage shot = SettledScreen();
        shot.save(QString("%1/skin-%2.png").arg(dir).arg(skin));
        // The title bar of the coherence panel shows the skin's colour 2.
        FrmMain& m = frmMain();
        const QPoint title = m.picTopBar(2).widget()->mapToGlobal(QPoint(m.picTopBar(2).widget()->width() / 3, 12));
        EXPECT_EQ(platform::FromQRgb(shot.pixel(title)), Look.SkinTable[skin].Color[2]);
        if (skin == 0) {
            formstest::Move(m.labMainMenu(1).widget(), m.labMainMenu(1).widget()->rect().center());
            EXPECT_TRUE(WaitFor([] { return frmFileMenu().Visible(); }));
            SettledScreen().save(QString("%1/file-menu.png").arg(dir));
            formstest::Move(m.labMainMenu(4).widget(), m.labMainMenu(4).widget()->rect().center());
            formstest::Move(m.imBG.widget(), QPoint(5, 5));
        }
        desktest::UnloadDesk();
    }
}

}  // namespace
