// The desk on a real X server, read back from the server's own stacking
// order: with a window manager (DeskWithWindowManager, e.g. openbox beside
// Xvfb) the main window stays in front of a maximised canvas and a drop-down
// in front of the main window after a click on its label; without one
// (BareDesk) the minimise button leaves no state the buttons cannot undo.
// Opt-in: runs when DESK_X11 is set and the platform is xcb; scripts/test.sh
// runs it both ways, each under a private Xvfb. Clicks that the window
// manager must see go through xdotool, as a user's pointer would.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/shell/layout.h"
#include "app/shell/shell_entry.h"
#include "app/shell/windows_entry.h"
#include "shell/desk_env.h"

namespace {

using desktest::Desk;

xcb_connection_t* Conn() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }
xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Conn())).data->root; }

std::vector<xcb_window_t> Children(xcb_window_t w, xcb_window_t* parent = nullptr) {
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(Conn(), xcb_query_tree(Conn(), w), nullptr);
    if (!r) return out;
    const xcb_window_t* c = xcb_query_tree_children(r);
    out.assign(c, c + xcb_query_tree_children_length(r));
    if (parent) *parent = r->parent;
    std::free(r);
    return out;
}

// The child of the root that holds the window: the window manager's frame
// where one runs, the window itself on a bare server.
xcb_window_t TopOf(xcb_window_t w) {
    for (;;) {
        xcb_window_t parent = XCB_WINDOW_NONE;
        Children(w, &parent);
        if (parent == XCB_WINDOW_NONE || parent == Root()) return w;
        w = parent;
    }
}

// Bottom to top, as the server stacks the root's children.
int StackIndex(QWidget* w) {
    const std::vector<xcb_window_t> stack = Children(Root());
    const auto it = std::find(stack.begin(), stack.end(), TopOf(static_cast<xcb_window_t>(w->winId())));
    return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
}

bool Viewable(QWidget* w) {
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(
        Conn(), xcb_get_window_attributes(Conn(), static_cast<xcb_window_t>(w->winId())), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

// Shown on the screen and stacked above `below`.
bool InFront(QWidget* above, QWidget* below) {
    return Viewable(above) && Viewable(below) && StackIndex(above) > StackIndex(below);
}

// The rectangle the server has for the window, in root coordinates.
QRect ServerRect(QWidget* w) {
    const auto id = static_cast<xcb_window_t>(w->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), id), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(Conn(), xcb_translate_coordinates(Conn(), id, Root(), 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

using fixtures::WaitFor;

// A real pointer action on the server, seen by the window manager too.
void XDo(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString(); }
void XMoveTo(QWidget* w, QPoint at) {
    const QPoint global = w->mapToGlobal(at);
    XDo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}
void XClickAt(QWidget* w, QPoint at) {
    XMoveTo(w, at);
    XDo({"click", "1"});
}
// Rests the pointer on a main-menu label until its drop-down shows, moving
// it by a pixel now and then, as a user's hand does.
platform::Form* XHoverMenuLabel(platform::ControlBase& label, int index) {
    platform::Form* menu = nullptr;
    QPoint at = label.widget()->rect().center();
    for (int attempt = 0; attempt < 10; ++attempt) {
        XMoveTo(label.widget(), at);
        if (WaitFor([&] { return (menu = shell::DropDownMenu(index, false)) && Viewable(menu); }, 1500)) return menu;
        at.rx() += attempt % 2 ? -1 : 1;
    }
    return nullptr;
}
void XClick(platform::ControlBase& c) { XClickAt(c.widget(), c.widget()->rect().center()); }

class X11Desk : public Desk {
protected:
    void SetUp() override {
        if (!std::getenv("DESK_X11")) GTEST_SKIP() << "set DESK_X11 and run under Xvfb with the xcb platform";
        Desk::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
        ShowDesk();
        // A window manager may place a new window by its own rules first;
        // the desk is arranged again until the server has it where asked.
        const QRect want(platform::TwipsToPixelsX(1500), platform::TwipsToPixelsY(750), platform::TwipsToPixelsX(9000),
                         platform::TwipsToPixelsY(6750));
        for (int attempt = 0; attempt < 10 && !WaitFor([&] { return ServerRect(&C()) == want; }, 2000); ++attempt) {
            frmFrame().Move(1500, 750, 9000, 6750);
            ArrangeCanvas();
        }
        ASSERT_EQ(ServerRect(&C()), want);
        ASSERT_TRUE(WaitFor([&] { return C().geometry() == want && InFront(&M(), &C()); }));
    }
    FrmCanvas& C() { return frmCanvas(); }
    FrmMain& M() { return frmMain(); }
    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }
};

class DeskWithWindowManager : public X11Desk {
protected:
    void SetUp() override {
        X11Desk::SetUp();
        if (!IsSkipped() && !platform::WindowManagerRunning()) GTEST_SKIP() << "needs a window manager";
    }
};

class BareDesk : public X11Desk {
protected:
    void SetUp() override {
        X11Desk::SetUp();
        if (!IsSkipped() && platform::WindowManagerRunning()) GTEST_SKIP() << "runs without a window manager";
    }
};

TEST_F(DeskWithWindowManager, TheMaximisedCanvasKeepsTheMainWindowInFront) {
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitFor([&] { return ServerRect(&C()) == Screen(); })) << "the canvas did not fill the screen";
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); })) << "main window under the maximised canvas";
    EXPECT_EQ(shell::ModuleState(10), 2);

    // A click on the canvas background activates the canvas: the main
    // window comes back in front, and stays there.
    XClickAt(&C(), QPoint(C().width() - 4, C().height() / 2));
    EXPECT_TRUE(WaitFor([&] { return C().isActiveWindow() || M().isActiveWindow(); }));
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); })) << "main window under the canvas after a click";

    // + again restores the canvas, with the main window in front.
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitFor([&] { return ServerRect(&C()) != Screen() && shell::ModuleState(10) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); }));
}

TEST_F(DeskWithWindowManager, AClickOnAnOpenMenusLabelKeepsItsDropDownInFront) {
    XClick(C().picCtrl(1));  // the worst case: a canvas that counts as full screen
    ASSERT_TRUE(WaitFor([&] { return ServerRect(&C()) == Screen(); }));
    for (int label : {1, 3, 4}) {
        SCOPED_TRACE(label);
        platform::Form* menu = XHoverMenuLabel(M().labMainMenu(label), label);
        ASSERT_NE(menu, nullptr) << "hovering the label did not open its drop-down";
        XDo({"click", "1"});
        ASSERT_TRUE(WaitFor([&] { return M().isActiveWindow(); })) << "the click did not reach the main window";
        EXPECT_TRUE(WaitFor([&] { return InFront(menu, &M()) && InFront(&M(), &C()); }))
            << "the drop-down went behind the main window: menu " << Viewable(menu) << " at " << StackIndex(menu)
            << ", main at " << StackIndex(&M()) << ", canvas at " << StackIndex(&C());
        ClearPopUps(0);
        ASSERT_TRUE(WaitFor([&] { return !Viewable(menu); }));
    }
}

TEST_F(DeskWithWindowManager, MinimiseAndRestoreFromOutsideThenPlusReturnsToTheUsersRectangle) {
    const QRect before = ServerRect(&C());
    XClick(C().picCtrl(2));
    ASSERT_TRUE(WaitFor([&] { return !Viewable(&C()) && !M().isVisible() && Shell.CanvasMinimized; }));
    EXPECT_EQ(shell::ModuleState(10), 0);

    // The task bar's restore: the window manager is asked to activate it.
    XDo({"windowactivate", QString::number(C().winId())});
    ASSERT_TRUE(WaitFor([&] { return Viewable(&C()) && !Shell.CanvasMinimized; }));
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); }));

    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitFor([&] { return shell::ModuleState(10) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return ServerRect(&C()) == before && InFront(&M(), &C()); }))
        << "restored to a rectangle the user never had";
}

TEST_F(BareDesk, MinimiseLeavesTheDeskReachableAndPlusStillWorks) {
    const QRect before = ServerRect(&C());
    XClick(C().picCtrl(2));
    // Nothing can iconify here: the next control still works, and the main
    // window comes with the canvas.
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitFor([&] { return ServerRect(&C()) == Screen(); })) << "+ after minimise did nothing";
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); })) << "main window hidden or under the canvas";
    EXPECT_FALSE(Shell.CanvasMinimized);
    XClick(C().picCtrl(1));
    EXPECT_TRUE(WaitFor([&] { return ServerRect(&C()) == before && InFront(&M(), &C()); }));
}

TEST_F(BareDesk, ADropDownStaysInFrontOfTheMainWindowAfterALabelClick) {
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitFor([&] { return ServerRect(&C()) == Screen(); }));
    platform::Form* menu = XHoverMenuLabel(M().labMainMenu(1), 1);
    ASSERT_NE(menu, nullptr);
    XDo({"click", "1"});
    EXPECT_TRUE(WaitFor([&] { return InFront(menu, &M()) && InFront(&M(), &C()); }));
    // A click on the canvas background raises the main window, and its
    // drop-down with it.
    XClickAt(&C(), QPoint(C().width() - 4, C().height() / 2));
    EXPECT_TRUE(WaitFor([&] { return InFront(&M(), &C()); }));
}

}  // namespace
