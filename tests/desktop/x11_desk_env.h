#pragma once
// The desk on a real X server: the server's own stacking order and
// rectangles, real pointer actions through xdotool (seen by the window
// manager too), and the fixtures that show the desk on a bare server
// (BareDesk) or under a window manager (DeskWithWindowManager).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/drop_down_menus.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "fixtures/screen.h"
#include "shell/desk_env.h"

namespace deskx11 {

using desktest::Desk;

inline xcb_connection_t* Conn() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }
inline xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Conn())).data->root; }

// The server's atom of that name (XCB_ATOM_NONE when it cannot say).
inline xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(Conn(), xcb_intern_atom(Conn(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

inline std::vector<xcb_window_t> Children(xcb_window_t w, xcb_window_t* parent = nullptr) {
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
inline xcb_window_t TopOf(xcb_window_t w) {
    for (;;) {
        xcb_window_t parent = XCB_WINDOW_NONE;
        Children(w, &parent);
        if (parent == XCB_WINDOW_NONE || parent == Root()) return w;
        w = parent;
    }
}

// Bottom to top, as the server stacks the root's children.
// The window's X id now (Qt may have made its native window anew).
inline xcb_window_t Xid(QWidget* w) {
    w->winId();
    return static_cast<xcb_window_t>(w->windowHandle() ? w->windowHandle()->winId() : w->winId());
}

inline int StackIndex(QWidget* w) {
    const std::vector<xcb_window_t> stack = Children(Root());
    const auto it = std::find(stack.begin(), stack.end(), TopOf(Xid(w)));
    return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
}

inline bool Viewable(QWidget* w) {
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(
        Conn(), xcb_get_window_attributes(Conn(), Xid(w)), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

// The window the window manager says has the focus (_NET_ACTIVE_WINDOW of
// the root); XCB_WINDOW_NONE where none runs or none is active.
inline xcb_window_t ActiveWindow() {
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        Conn(), xcb_get_property(Conn(), 0, Root(), Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        active = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return active;
}
// The window has the keyboard: the window manager's active window where one
// runs, the server's input focus on a bare server.
inline bool HasTheFocus(QWidget* w) {
    if (platform::WindowManagerRunning()) return ActiveWindow() == Xid(w);
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(Conn(), xcb_get_input_focus(Conn()), nullptr);
    const bool focused = r && r->focus == Xid(w);
    std::free(r);
    return focused;
}

// Shown on the screen and stacked above `below`.
inline bool InFront(QWidget* above, QWidget* below) {
    return Viewable(above) && Viewable(below) && StackIndex(above) > StackIndex(below);
}

// The rectangle the server has for the window, in root coordinates.
inline QRect ServerRect(QWidget* w) {
    const auto id = Xid(w);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), id), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(Conn(), xcb_translate_coordinates(Conn(), id, Root(), 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

using fixtures::WaitForServer;

inline std::string Str(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// A real pointer action on the server, seen by the window manager too.
inline void XDo(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString(); }
// Qt has the window where the server has it: both its own rectangle and the
// position its mapping to the screen goes by, which follow the server only
// as Qt reads the configure events of the window manager's placing. A window
// the manager has just framed is on the screen, in front, before that.
inline bool QtHasItWhereTheServerHas(QWidget* window) {
    const QRect server = ServerRect(window);
    return window->geometry() == server && window->mapToGlobal(QPoint(0, 0)) == server.topLeft();
}
inline void XMoveTo(QWidget* w, QPoint at) {
    QWidget* window = w->window();
    ASSERT_TRUE(WaitForServer([&] { return QtHasItWhereTheServerHas(window); }))
        << window->objectName().toStdString() << " " << window->metaObject()->className() << ": Qt has it at "
        << Str(window->geometry()) << " (mapped from " << Str(QRect(window->mapToGlobal(QPoint(0, 0)), QSize()))
        << "), the server at " << Str(ServerRect(window));
    const QPoint global = w->mapToGlobal(at);
    // xdotool's --sync waits for a motion, which a pointer already there
    // never makes (it gives up after seconds), and a window shown under a
    // resting pointer gets no move: a step aside first.
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(Conn(), xcb_query_pointer(Conn(), Root()), nullptr);
    const bool there = p && p->root_x == global.x() && p->root_y == global.y();
    std::free(p);
    if (there) XDo({"mousemove", "--sync", QString::number(global.x() + 1), QString::number(global.y())});
    XDo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}
inline void XClickAt(QWidget* w, QPoint at) {
    XMoveTo(w, at);
    if (::testing::Test::HasFatalFailure()) return;
    XDo({"click", "1"});
}
// Rests the pointer on a main-menu label and waits for its drop-down, which
// the label opens at the first motion over it. That motion waits until the
// desk is at rest: the label's window where the server has it, so the
// pointer lands on the label, and the canvas's reaction to its last resize
// run (it arranges the desk 100 ms after a resize and closes every drop-down
// then, one opened a moment before too).
inline platform::Form* XHoverMenuLabel(platform::ControlBase& label, int index) {
    QWidget* w = label.widget();
    QWidget* window = w->window();
    FrmCanvas& canvas = frmCanvas();
    if (!WaitForServer([&] {
            return Viewable(window) && ServerRect(window) == window->geometry() &&
                   ServerRect(&canvas) == canvas.geometry() && !canvas.timMiniMaxi.Enabled();
        }))
        return nullptr;
    // From beside the label onto it: the pointer crosses into it, wherever
    // an earlier step left it.
    XMoveTo(w, QPoint(-2, w->height() / 2));
    XMoveTo(w, w->rect().center());
    platform::Form* menu = nullptr;
    return WaitForServer([&] { return (menu = shell::DropDownMenu(index, false)) && Viewable(menu); }) ? menu : nullptr;
}
// Keys on the real keyboard, as the window manager sees them ("alt+F4").
inline void XKeys(const char* keys) { XDo({"key", "--clearmodifiers", QString::fromLatin1(keys)}); }
inline void XClick(platform::ControlBase& c) { XClickAt(c.widget(), c.widget()->rect().center()); }

// For looking at: with DESK_X11_SHOTS naming a folder, the settled screen
// is saved there as <name>-<bare|wm>.png.
inline void SaveShot(const std::string& name) {
    const char* dir = std::getenv("DESK_X11_SHOTS");
    if (!dir) return;
    fixtures::SettledScreen(2000).save(QString::fromStdString(std::string(dir) + "/" + name + "-" +
                                                              (platform::WindowManagerRunning() ? "wm" : "bare") +
                                                              ".png"));
}

class X11Desk : public Desk {
protected:
    void SetUp() override {
        if (!std::getenv("DESK_X11")) GTEST_SKIP() << "set DESK_X11 and run under Xvfb with the xcb platform";
        Desk::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
        // Real time: every wait here is for the X server and its window
        // manager, each bounded by the server's limit (kServerLimitMs).
        realTimers = true;
        ShowDesk();
        // Under a window manager the server has the canvas where asked once
        // the manager has granted the request, after the show returned.
        const QRect want(platform::TwipsToPixelsX(1500), platform::TwipsToPixelsY(750), platform::TwipsToPixelsX(9000),
                         platform::TwipsToPixelsY(6750));
        ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) == want; }))
            << "the canvas is not where it was placed: the server has " << Str(ServerRect(&C())) << ", Qt "
            << Str(C().geometry()) << ", asked " << Str(want);
        ASSERT_TRUE(WaitForServer([&] { return C().geometry() == want && InFront(&M(), &C()); }));
        // The main window, shown last, takes the focus: under a window
        // manager that comes a moment after the map, and the raise with it
        // must not land on a window a test opens meanwhile.
        ASSERT_TRUE(WaitForServer([&] { return !platform::WindowManagerRunning() || HasTheFocus(&M()); }))
            << "the main window shown last did not get the focus";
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

}  // namespace deskx11
