// The window styles and the pointer on a real X server, read back from the
// screen: without a window manager or a compositor (X11Test), and with a
// window manager (X11WindowManagerTest, e.g. openbox started beside Xvfb).
// Opt-in: runs when FORMS_X11 is set and the platform is xcb, e.g. (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb FORMS_X11=1
//       build-test/bin/test_forms --gtest_filter='X11*'
#include <gtest/gtest.h>

#include "fixtures/screen.h"
#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/tooltip.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>

using namespace platform;
using namespace formstest;

namespace {

class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("FORMS_X11")) GTEST_SKIP() << "set FORMS_X11 and run under Xvfb with the xcb platform";
        EnsureApp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (WindowManagerRunning()) GTEST_SKIP() << "these cases run without a window manager";
    }
    void TearDown() override { FlushDeletes(); }
};

class X11WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("FORMS_X11")) GTEST_SKIP() << "set FORMS_X11 and run under Xvfb with the xcb platform";
        EnsureApp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager";
    }
    void TearDown() override { FlushDeletes(); }
};

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// Whether the window has the property at all (set by whoever manages it).
bool HasProperty(QWidget* w, const char* name) {
    xcb_connection_t* c = Connection();
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), Atom(name), XCB_ATOM_ANY, 0, 0), nullptr);
    const bool found = r && r->type != XCB_ATOM_NONE;
    std::free(r);
    return found;
}

// The states the window manager put on the window.
bool HasWmState(QWidget* w, const char* state) {
    xcb_connection_t* c = Connection();
    auto atom = Atom;
    const xcb_atom_t want = atom(state);
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    bool found = false;
    if (r) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / 4;
        found = std::find(atoms, atoms + n, want) != atoms + n;
        std::free(r);
    }
    return found;
}

// Waits until the screen shows `want` (0xRRGGBB) at `at`; the screen is read
// back from the X server, which has then done every request made before.
::testing::AssertionResult ScreenShows(QPoint at, QRgb want) {
    QRgb seen = 0;
    if (fixtures::WaitForServer([&] { return (seen = fixtures::ScreenPixelAt(at)) == want; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << at.x() << ", " << at.y() << ") the screen shows 0x" << std::hex
                                         << seen << ", not 0x" << want;
}

// Waits until the window is mapped and exposed on the server.
bool Exposed(QWidget& w) {
    return fixtures::WaitForServer([&] { return w.windowHandle() && w.windowHandle()->isExposed(); });
}

struct Colour : Form {
    explicit Colour(std::uint32_t bgr, QRect r) {
        SetBackColor(bgr);
        setGeometry(r);
    }
};

TEST_F(X11Test, TheOutlineShowsThePanelThroughItsMiddleWithoutACompositor) {
    ASSERT_FALSE(CompositorRunning());
    Colour panel(0xC00000, QRect(100, 100, 400, 300));  // blue
    panel.Show();
    Colour outline(0x808080, QRect(150, 150, 300, 200));
    outline.SetPassive(true);
    outline.SetTopMost(true);
    outline.SetAlpha(50);
    outline.SetRingFallback(20);
    outline.Show();
    EXPECT_TRUE(outline.ShowsAsRing());
    EXPECT_TRUE(ScreenShows({155, 250}, 0x808080u));  // the ring
    EXPECT_TRUE(ScreenShows({300, 250}, 0x0000C0u));  // the panel, through the middle
    // Dragged: the ring follows the rectangle the program keeps.
    outline.setGeometry(120, 120, 200, 150);
    EXPECT_TRUE(ScreenShows({310, 195}, 0x808080u));
    EXPECT_TRUE(ScreenShows({220, 195}, 0x0000C0u));
    // Qt makes a new native window, at its next show, for a shown window
    // whose stays-on-top hint changed: shown again at a new size after
    // that, the outline is still a ring.
    outline.SetTopMost(false);
    outline.Hide();
    outline.setGeometry(160, 160, 300, 200);
    outline.Show();
    EXPECT_TRUE(outline.ShowsAsRing());
    EXPECT_TRUE(ScreenShows({165, 260}, 0x808080u));
    EXPECT_TRUE(ScreenShows({310, 260}, 0x0000C0u));
}

TEST_F(X11Test, ATopMostDropDownStaysAboveAWindowShownLaterWithoutAWindowManager) {
    ASSERT_FALSE(WindowManagerRunning());
    Colour menu(0x0000FF, QRect(200, 200, 200, 150));  // red
    menu.SetPassive(true);
    menu.SetTopMost(true);
    menu.Show();
    ASSERT_TRUE(ScreenShows({300, 275}, 0xFF0000u));
    Colour later(0x00FF00, QRect(150, 150, 400, 300));  // green, shown last
    later.Show();
    // Without a window manager nothing stacks the windows but this program,
    // and the server has done its requests once the screen is read: a menu
    // that went under would show green here, not red, for good.
    EXPECT_TRUE(ScreenShows({160, 160}, 0x00FF00u));
    EXPECT_TRUE(ScreenShows({300, 275}, 0xFF0000u));
    // Raising the other window again changes nothing; made top-most while
    // shown, it comes above the menu.
    later.ZOrder(0);
    EXPECT_TRUE(ScreenShows({300, 275}, 0xFF0000u));
    later.SetTopMost(true);
    EXPECT_TRUE(ScreenShows({300, 275}, 0x00FF00u));
}

// Two presses at one point in quick succession, the first on a window that
// goes away on it: Qt hands the second to the window below as a double
// click, and that window comes in front as a plain press would bring it.
TEST_F(X11Test, ThePressOfADoubleClickBringsItsWindowInFront) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    struct Vanishing : Colour {
        using Colour::Colour;
        void Form_MouseDown(int, int, double, double) override { Hide(); }
    };
    // However long the machine takes between the two clicks, they make one
    // double click.
    struct LongDoubleClick {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        LongDoubleClick() { hints->setMouseDoubleClickInterval(600000); }
        ~LongDoubleClick() { hints->setMouseDoubleClickInterval(interval); }
    } longDoubleClick;
    Colour below(0xFF0000, QRect(100, 100, 300, 200));  // blue
    below.SetTopMost(true);
    below.Show();
    Colour above(0x00FF00, QRect(250, 150, 300, 200));  // green, over its right part
    above.SetTopMost(true);
    above.Show();
    Vanishing first(0x0000FF, QRect(140, 140, 40, 40));  // red, on below's left part
    first.SetTopMost(true);
    first.Show();
    ASSERT_TRUE(ScreenShows({160, 160}, 0xFF0000u));
    ASSERT_TRUE(ScreenShows({300, 200}, 0x00FF00u));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", "160", "160", "click", "1"}), 0);
    ASSERT_TRUE(ScreenShows({160, 160}, 0x0000FFu)) << "the first click's window did not go";
    ASSERT_EQ(QProcess::execute("xdotool", {"click", "1"}), 0);
    EXPECT_TRUE(ScreenShows({300, 200}, 0x0000FFu)) << "the second press left its window behind";
}

TEST_F(X11Test, ARealPointerDragNeverNestsTheMoveHandler) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    struct Trace : Form {
        PictureBox pic{this};
        Trace() {
            setGeometry(50, 50, 500, 200);
            pic.setGeometry(0, 0, 500, 200);
            pic.SetScaleMode(ScalePixels);
        }
    } form;
    form.Show();
    ASSERT_TRUE(Exposed(form));
    int depth = 0, deepest = 0, moves = 0;
    double lastX = -1;
    bool released = false;
    form.pic.MouseMove = [&](int, int, double x, double) {
        ++moves;
        deepest = std::max(deepest, ++depth);
        // A handler that works a while and yields, as the trace drag's
        // per-second sequence does, so that moves arrive during it.
        QElapsedTimer busy;
        busy.start();
        do DoEvents();
        while (busy.elapsed() < 3);
        lastX = x;
        --depth;
    };
    form.pic.MouseUp = [&](int, int, double, double) { released = true; };
    const QPoint start = form.pic.mapToGlobal(QPoint(20, 100));
    // The pointer comes to rest on the trace before the button goes down, as
    // a hand's does. (Straight from the root window to a press, Qt 6.4 on a
    // bare server loses the drag's release once a shown window of this
    // program has had its stays-on-top flag changed.)
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(start.x()), QString::number(start.y())}), 0);
    ASSERT_TRUE(fixtures::WaitForServer([&] { return moves > 0 && depth == 0; }));
    moves = 0;
    QStringList args{"mousemove", QString::number(start.x()), QString::number(start.y()), "mousedown", "1"};
    for (int i = 1; i <= 400; ++i)
        args << "mousemove" << QString::number(start.x() + i) << QString::number(start.y());
    args << "mouseup" << "1";
    QProcess drag;
    drag.start("xdotool", args);
    ASSERT_TRUE(drag.waitForStarted());
    ASSERT_TRUE(fixtures::WaitForServer([&] { return released && drag.state() == QProcess::NotRunning; }));
    EXPECT_GT(moves, 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(lastX, 420);  // the newest position is the one handled last
}

TEST_F(X11WindowManagerTest, TopMostChangesOnAShownWindowThroughTheWindowManager) {
    struct Settings : Colour {
        int hides = 0, shows = 0;
        Settings() : Colour(0x00FF00, QRect(200, 200, 300, 200)) {}
        void hideEvent(QHideEvent* e) override {
            ++hides;
            Colour::hideEvent(e);
        }
        void showEvent(QShowEvent* e) override {
            ++shows;
            Colour::showEvent(e);
        }
    } settings;
    settings.Show();
    // Managed: the window manager has framed it and told where it put it.
    ASSERT_TRUE(Exposed(settings));
    ASSERT_TRUE(fixtures::WaitForServer([&] { return HasProperty(&settings, "_NET_FRAME_EXTENTS"); }));
    const QPoint where = settings.pos();
    for (bool on : {true, false, true}) {
        settings.SetTopMost(on);
        EXPECT_TRUE(fixtures::WaitForServer([&] { return HasWmState(&settings, "_NET_WM_STATE_ABOVE") == on; })) << on;
    }
    EXPECT_EQ(settings.hides, 0);
    EXPECT_EQ(settings.shows, 1);
    EXPECT_EQ(settings.pos(), where);
}

}  // namespace

namespace {

// The opacity the X server holds for a window, as another client (the
// compositor) reads it; -1 when none is set.
long long ServerOpacity(QWidget* w) {
    xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return -2;
    }
    const char* name = "_NET_WM_WINDOW_OPACITY";
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    long long value = -1;
    if (a) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), a->atom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        if (r && xcb_get_property_value_length(r) == 4)
            value = *static_cast<const uint32_t*>(xcb_get_property_value(r));
        std::free(r);
    }
    std::free(a);
    xcb_disconnect(c);
    return value;
}

}  // namespace

// A fade changes only the opacity and repaints nothing: each step must reach
// the server at once, not wait for the next input event.
TEST_F(X11Test, EachFadeStepReachesTheServerWithoutFurtherEvents) {
    Colour fading(0x808080, QRect(100, 100, 200, 150));
    fading.SetAlpha(10);
    fading.Show();
    ASSERT_TRUE(Exposed(fading));
    ASSERT_EQ(ServerOpacity(&fading), qRound64(10 / 255.0 * 0xffffffff));
    for (int alpha : {80, 250}) {
        fading.SetAlpha(alpha);  // no event processing in between
        EXPECT_EQ(ServerOpacity(&fading), qRound64(alpha / 255.0 * 0xffffffff)) << alpha;
    }
}

// A window mapped under a pointer at rest gets the server's crossing, as the
// start-up's panels do: no tip for that, only once the pointer itself moves
// on the control.
TEST_F(X11Test, ATipWaitsForTheRealPointersOwnMoveOntoItsControl) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", "300", "300"}), 0);
    struct Panel : Form {
        PictureBox pic{this};
        Panel() {
            setGeometry(200, 200, 300, 200);
            pic.setGeometry(0, 0, 300, 200);
        }
    } panel;
    ToolTip tip;
    ASSERT_TRUE(tip.Create(&panel));
    tip.SetDelayTime(TipDelayInitial, 10);
    ASSERT_TRUE(tip.AddTool(&panel.pic, "Channel A - History"));
    panel.Show();
    ASSERT_TRUE(Exposed(panel));
    ASSERT_TRUE(fixtures::WaitForServer([&] { return panel.pic.underMouse(); })) << "no crossing reached the control";
    EXPECT_EQ(tip.ArmedTool(), nullptr) << "the window's coming under the pointer armed a tip";
    EXPECT_EQ(tip.ShownTool(), nullptr);

    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", "310", "305"}), 0);
    EXPECT_TRUE(fixtures::WaitForServer([&] { return tip.ShownTool() == &panel.pic; })) << "a move onto it showed no tip";
    EXPECT_TRUE(tip.TipWindow()->isVisible());
}
