// The panels' stacking on a real X server, bare and under a window manager,
// read back from what the server shows: the input panel dragged onto the
// spectrum panel with the real pointer, the spectrum panel then clicked in
// front, keeps its title bar and replay buttons on the screen and in reach
// of the pointer after the View browser's set of that layout, and after it
// is hidden and shown again through View. The panels are drawn inside the
// main window, so the server's screen, not its window stack, tells which
// panel is in front.
#include "x11_desk_env.h"

#include <QImage>
#include <QProcess>

#include <filesystem>

#include "app/session/state.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "fixtures/recording_maker.h"
#include "fixtures/screen.h"
#include "platform/paths.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

// Whether the screen shows the control's own face at its place.
bool ScreenShows(platform::ControlBase& c) {
    QWidget* w = c.widget();
    const QImage face = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        fixtures::ScreenImage().copy(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())).convertToFormat(QImage::Format_RGB32);
    return !face.isNull() && face == shown;
}

class X11PanelStack : public X11Desk {
protected:
    void SetUp() override {
        // The drag's release and the browser's set write the previous
        // layout: into a program folder of the test's own.
        folder = platform::ProgramFolder();
        const std::string program = fixtures::TempDir() + "/stack";
        std::filesystem::create_directories(program + "/config");
        platform::SetProgramFolder(program);
        X11Desk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FrmMain& f = M();
        f.fileList.SetPattern("*.zrc");
        f.fileList.SetPath(platform::ConfigFolder());
        if (!f.ModulesRevealed()) f.timShowModules_Tick();
        ASSERT_TRUE(WaitForServer([&] { return !f.timPrintFirst.Enabled(); }));
    }
    void TearDown() override {
        shell::StopReplayTimer();
        platform::FormRegistry::UnloadForms({"frmViewMenu"});
        X11Desk::TearDown();
        platform::SetProgramFolder(folder);
    }

    // The title bar of panel m dragged down by dy pixels with the real
    // pointer, from a point left of its buttons.
    void XDragTitleBar(int m, int dy) {
        FrmMain& f = M();
        QWidget* bar = f.picTopBar(m).widget();
        const double top0 = f.picModule(m).Top();
        XMoveTo(bar, QPoint(40, 8));
        if (HasFatalFailure()) return;
        // The press starts from the point the last move without a button
        // left, as a hand's does.
        ASSERT_TRUE(WaitForServer([] { return ModuleDrag.PressX == 40 * platform::TwipsPerPixelX(); }));
        const QPoint start = bar->mapToGlobal(QPoint(40, 8));
        QStringList args{"mousedown", "1"};
        for (int i = 1; i <= 8; ++i) args << "mousemove" << QString::number(start.x()) << QString::number(start.y() + dy * i / 8);
        args << "mouseup" << "1";
        QProcess drag;
        drag.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(drag.waitForStarted());
        ASSERT_TRUE(WaitForServer([&] {
            return drag.state() == QProcess::NotRunning && f.picModule(m).Top() != top0 && !frmFrame().isVisible();
        })) << "the drag did not move the panel";
    }
    // A click on the part of panel m's title bar left of its buttons.
    void XClickTitleBar(int m) { XClickAt(M().picTopBar(m).widget(), QPoint(40, 8)); }
    FrmViewMenu* XOpenView() { return static_cast<FrmViewMenu*>(XHoverMenuLabel(M().labMainMenu(3), 3)); }

    // The input panel's title bar and replay buttons on the screen, and ▶
    // answering the real pointer.
    void ExpectReplayButtonsInFront() {
        FrmMain& f = M();
        EXPECT_TRUE(WaitForServer([&] { return ScreenShows(f.picReplay) && ScreenShows(f.picStop); }))
            << "the replay buttons are not on the screen";
        Session.SessionSeconds = 8;
        Session.ReplayPos = 1;
        XClick(f.picReplay);
        EXPECT_TRUE(WaitForServer([&] { return f.timReplay.Enabled(); })) << "▶ did not take the click";
        shell::StopReplayTimer();
    }

    std::string folder;
};

TEST_F(X11PanelStack, TheInputPanelDraggedOntoTheSpectrumPanelKeepsItsReplayButtonsInFront) {
    FrmMain& f = M();
    const int down = int((f.picModule(1).Top() - f.picModule(0).Top()) / platform::TwipsPerPixelY()) + 40;
    XDragTitleBar(0, down);
    if (HasFatalFailure()) return;
    ASSERT_GT(f.picModule(0).Top(), f.picModule(1).Top());
    std::filesystem::copy_file(platform::JoinPath(platform::ConfigFolder(), "prevConfig.zrc"),
                               platform::JoinPath(platform::ConfigFolder(), "a_dragged.zrc"));
    f.fileList.Refresh();
    ExpectReplayButtonsInFront();

    // The spectrum panel clicked in front hides the input panel's title bar.
    XClickTitleBar(1);
    ASSERT_TRUE(WaitForServer([&] { return !ScreenShows(f.picReplay); })) << "the case needs the buttons covered";

    // The browser's set of the layout saved by the drag.
    FrmViewMenu* view = XOpenView();
    ASSERT_NE(view, nullptr);
    XClick(view->labM(6));
    ASSERT_TRUE(WaitForServer([&] { return view->BrowserState == 3 && view->CurrentEntry == 1; }));
    ASSERT_NE(XOpenView(), nullptr);
    XClick(view->picConfigSet);
    shell::ClearPopUps(0);
    ASSERT_TRUE(WaitForServer([&] { return !Viewable(view); }));
    ExpectReplayButtonsInFront();

    // Hidden and shown again through View.
    XClickTitleBar(1);
    ASSERT_TRUE(WaitForServer([&] { return !ScreenShows(f.picReplay); }));
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        ASSERT_NE(XOpenView(), nullptr);
        // The second click lands apart from the first, so that it is not
        // taken for a double click.
        QWidget* item = view->labM(0).widget();
        XClickAt(item, QPoint(shown ? 3 : item->width() - 3, item->height() / 2));
        ASSERT_TRUE(WaitForServer([&] { return f.picModule(0).isVisible() == shown; }));
    }
    shell::ClearPopUps(0);
    ASSERT_TRUE(WaitForServer([&] { return !Viewable(view); }));
    ExpectReplayButtonsInFront();
}

}  // namespace
