// The quick-scan page through the empirical suite on a real X server, bare
// and under a window manager, as a user goes: the program started through
// its own start-up, the demo loaded and scanned with the panel's own label,
// the page dragged up with the real pointer until its logo is hidden, then
// Evaluate > empirical suite opened and closed with its ×. The suite leaves
// the canvas at its own 1024 x 768, so the panel is laid out taller: the
// page keeps the place the drag gave it as far as the taller panel's drag
// limits let it. With the shipped layout the panel grows by about as much
// as the page could be dragged, so the page shows whole, under its strip,
// logo and all; with a shorter panel it stays where it was dragged.
#include <QProcess>

#include <algorithm>
#include <memory>

#include "app/commands/recording_io.h"
#include "app/evaluation/state.h"
#include "app/shell/frm_tools_menu.h"
#include "desktop/x11_desk_env.h"
#include "fixtures/desk_ready.h"
#include "fixtures/screen.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/stepped_time.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"
#include "startup/startup_env.h"

namespace {

using deskx11::ServerRect;
using deskx11::Viewable;
using deskx11::XClick;
using deskx11::XHoverMenuLabel;
using deskx11::XMoveTo;
using fixtures::WaitForServer;

constexpr int kQuickScan = 4;
constexpr int kEvaluateLabel = 4;
constexpr int kSuiteItem = 5;
constexpr int kPageTopPx = 30;  // the logo and the file and date lines

class X11QuickScanSuite : public startup_test::StartupTest {
protected:
    void SetUp() override {
        if (!std::getenv("DESK_X11")) GTEST_SKIP() << "set DESK_X11 and run under Xvfb with the xcb platform";
        StartupTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
        for (const char* name : {"langpack.zrl", "langsentences.zrl", "defConfig.zrc", "prevConfig.zrc"})
            startup_test::fs::copy_file(startup_test::BuildFolder() + "/config/" + name,
                                        program + "/config/" + name);
        startup_test::fs::copy_file(startup_test::BuildFolder() + "/Sessions/demo.zrd", program + "/Sessions/demo.zrd");
        Shell.ShowAboutAtStartup = false;
        commands::WriteAppSettings(session::AppSettingsFile());
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
    }
    void TearDown() override {
        platform::SetFileDialogProvider(nullptr);
        StartupTest::TearDown();
    }

    // The start-up's own timers on stepped time, the rest in real time.
    static void StartUp() {
        ResetProgramState();
        session::RecordedMessages().clear();
        {
            platform::SteppedClock clock;
            frmAbout();
            ASSERT_TRUE(fixtures::StepUntil(clock, fixtures::DeskReady));
        }
        QWidget* main = &frmMain();
        ASSERT_TRUE(WaitForServer([&] {
            return Viewable(main) && ServerRect(main) == main->geometry() &&
                   main->mapToGlobal(QPoint(0, 0)) == ServerRect(main).topLeft() && fixtures::DeskReady();
        }));
    }
    // The top the page has right under the panel's command strip.
    static double Home() { return frmMain().picTopCover.Top() + frmMain().picTopCover.Height(); }
    // The page's highest top: its bottom on the bottom sizer.
    static double HighestTop() {
        FrmMain& m = frmMain();
        return m.picModule(kQuickScan).ScaleHeight() - m.picBSizer(kQuickScan).Height() - m.picQS.Height();
    }
    // A left-button drag of the page by dy pixels with the real pointer,
    // from a point 20 pixels under the strip, in steps as a hand moves.
    static void XDragPage(int dy) {
        QWidget* page = frmMain().picQS.widget();
        const QPoint from(page->width() / 2, int((Home() - frmMain().picQS.Top()) / platform::TwipsPerPixelY()) + 20);
        XMoveTo(page, from);
        if (::testing::Test::HasFatalFailure()) return;
        const double top0 = frmMain().picQS.Top();
        const QPoint start = page->mapToGlobal(from);
        QStringList args{"mousedown", "1"};
        for (int i = 1; i <= 8; ++i)
            args << "mousemove" << QString::number(start.x()) << QString::number(start.y() + dy * i / 8);
        args << "mouseup" << "1";
        QProcess drag;
        drag.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(drag.waitForStarted());
        ASSERT_TRUE(WaitForServer([&] { return drag.state() == QProcess::NotRunning && frmMain().picQS.Top() != top0; }))
            << "the drag did not move the page";
    }

    // Whether the screen shows the page's top rows, its logo and its file
    // and date lines, as the page has them drawn.
    static bool ScreenShowsPageTop() {
        QWidget* page = frmMain().picQS.widget();
        const QRect top(0, 0, page->width(), kPageTopPx);
        const QImage drawn = frmMain().picQS.Image().convertToFormat(QImage::Format_RGB32).copy(top);
        const QImage shown = fixtures::ScreenImage()
                                 .copy(top.translated(page->mapToGlobal(QPoint(0, 0))))
                                 .convertToFormat(QImage::Format_RGB32);
        return !drawn.isNull() && drawn == shown;
    }

    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs;
};

TEST_F(X11QuickScanSuite, ThePageKeepsItsDraggedPlaceThroughTheSuiteAsFarAsTheTallerPanelLetsIt) {
    struct Case {
        const char* name;
        float panelHeight;  // the quick-scan panel's in the stored layout, 0 for the shipped one
        bool showsWholeAfter;  // whether the suite's taller panel shows the whole page
    };
    for (const Case& c : {Case{"shipped layout", 0, true}, Case{"short panel", 5400, false}}) {
        SCOPED_TRACE(c.name);
        shell::LayoutTable layout = shell::ReadLayoutFile(startup_test::BuildFolder() + "/config/prevConfig.zrc");
        if (c.panelHeight > 0) layout[kQuickScan].Height = c.panelHeight;
        shell::WriteLayoutFile(program + "/config/prevConfig.zrc", layout);
        ASSERT_NO_FATAL_FAILURE(StartUp());
        FrmMain& f = frmMain();
        dialogs->Answer(platform::JoinPath(platform::ProgramFolder(), "Sessions/demo.zrd"));
        commands::LoadRecording();
        ASSERT_GT(Session.SessionSeconds, 15);
        ASSERT_TRUE(WaitForServer(fixtures::DeskReady));

        XClick(f.labQSMenu(0));
        ASSERT_TRUE(WaitForServer([] { return Evaluation.QuickScanShown; })) << "the scan label did not scan";
        const double home = Home();
        ASSERT_EQ(f.picQS.Top(), home);
        ASSERT_LT(HighestTop(), home) << "the page shows whole: it would not drag";

        // Up until the logo, in the page's top fifth, is above the strip.
        const int up = int(std::max(HighestTop() - home, -0.2 * f.picQS.Height()) / platform::TwipsPerPixelY());
        ASSERT_NO_FATAL_FAILURE(XDragPage(up));
        const double dragged = f.picQS.Top();
        ASSERT_LT(dragged, home);

        platform::Form* menu = XHoverMenuLabel(f.labMainMenu(kEvaluateLabel), kEvaluateLabel);
        ASSERT_EQ(menu, &frmToolsMenu()) << "hovering Evaluate did not open its drop-down";
        XClick(frmToolsMenu().labM(kSuiteItem));
        ASSERT_TRUE(WaitForServer([&] { return Evaluation.EmpiricalSuiteShown && Viewable(&frmMain()); }));
        XClick(f.picCloseES);
        ASSERT_TRUE(WaitForServer([] { return !Evaluation.EmpiricalSuiteShown; })) << "× did not close the suite";
        ASSERT_TRUE(WaitForServer(fixtures::DeskReady));

        ASSERT_EQ(HighestTop() >= home, c.showsWholeAfter) << "the case does not show what it is for";
        // Where the drag left it, or as near as the taller panel's limits let it.
        const double want = std::clamp(dragged, std::min(home, HighestTop()), home);
        EXPECT_EQ(f.picQS.Top(), want) << "dragged to " << dragged << ", home " << home << ", highest "
                                       << HighestTop();
        if (c.showsWholeAfter) {
            EXPECT_TRUE(WaitForServer(ScreenShowsPageTop)) << "the page shows whole, but not its top on the screen";
        }
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
    }
}

}  // namespace
