// The first drop-down of a start on a real X server, bare and under a window
// manager: the program started through its own start-up, the pointer brought
// onto a main-menu label in two moves 0.3 s apart as soon as the desk shows
// (as a quick flick or a tablet's tap brings it). The drop-down opens with
// its label lit and stays open through the rest of the start-up (the panels'
// reveal and first paint, the canvas's arrangement after its first placing),
// as every later hover's does.
#include "desktop/x11_desk_env.h"
#include "fixtures/desk_ready.h"
#include "startup/startup_env.h"

namespace {

using deskx11::ServerRect;
using deskx11::Viewable;
using deskx11::XDo;
using fixtures::WaitForServer;

class FirstHover : public startup_test::StartupTest {
protected:
    void SetUp() override {
        if (!std::getenv("DESK_X11")) GTEST_SKIP() << "set DESK_X11 and run under Xvfb with the xcb platform";
        StartupTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
        ShipPack();
        Shell.ShowAboutAtStartup = false;
        commands::WriteAppSettings(session::AppSettingsFile());
    }
};

TEST_F(FirstHover, TheFirstDropDownOfAStartOpensAndStaysOpenThroughTheStartUp) {
    const struct {
        const char* name;
        int label;
    } labels[] = {{"File", 1}, {"Settings", 2}, {"Evaluate", 4}};
    for (const auto& c : labels) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        session::RecordedMessages().clear();
        frmAbout();
        // As soon as the desk shows where the server has it.
        ASSERT_TRUE(WaitForServer([] {
            if (!frmMainSlot().Loaded()) return false;
            QWidget* main = &frmMain();
            return Viewable(main) && ServerRect(main) == main->geometry() &&
                   main->mapToGlobal(QPoint(0, 0)) == ServerRect(main).topLeft();
        }));
        const bool startUpRunning = !fixtures::DeskReady();
        QWidget* label = frmMain().labMainMenu(c.label).widget();
        const QPoint near = label->mapToGlobal(QPoint(label->width() / 2, label->height() + 30));
        const QPoint on = label->mapToGlobal(label->rect().center());
        XDo({"mousemove", "--sync", QString::number(near.x()), QString::number(near.y()), "sleep", "0.3", "mousemove",
             "--sync", QString::number(on.x()), QString::number(on.y())});
        platform::Form* menu = nullptr;
        EXPECT_TRUE(WaitForServer([&] { return (menu = shell::DropDownMenu(c.label, false)) && Viewable(menu); }))
            << "the first hover opened nothing";
        // The rest of the start-up runs with the pointer resting there.
        ASSERT_TRUE(WaitForServer(fixtures::DeskReady));
        EXPECT_TRUE(startUpRunning) << "the hover came after the start-up: the case shows nothing";
        EXPECT_TRUE(WaitForServer([&] { return (menu = shell::DropDownMenu(c.label, false)) && Viewable(menu); }))
            << "the start-up closed the drop-down";
        EXPECT_EQ(frmMain().labMainMenu(c.label).ForeColor(), 0xFFFFFFu) << "the label is not lit";
        // Away from the menus for the next start.
        XDo({"mousemove", "--sync", "5", "5"});
    }
}

}  // namespace
