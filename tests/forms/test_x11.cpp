// The window styles and the pointer on a real X server, read back from the
// screen: without a window manager or a compositor (X11Test), and with a
// window manager (X11WindowManagerTest, e.g. openbox started beside Xvfb).
// Opt-in: runs when FORMS_X11 is set and the platform is xcb, e.g. (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb FORMS_X11=1
//       build-test/bin/test_forms --gtest_filter='X11*'
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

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

// The states the window manager put on the window.
bool HasWmState(QWidget* w, const char* state) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    };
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

void Settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) DoEvents();
}

QRgb ScreenPixel(QPoint at) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return shot.pixel(at) & 0xFFFFFFu;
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
    Settle();
    EXPECT_TRUE(outline.ShowsAsRing());
    EXPECT_EQ(ScreenPixel({300, 250}), 0x0000C0u);  // the panel, through the middle
    EXPECT_EQ(ScreenPixel({155, 250}), 0x808080u);  // the ring
    // Dragged: the ring follows the rectangle the program keeps.
    outline.setGeometry(120, 120, 200, 150);
    Settle();
    EXPECT_EQ(ScreenPixel({220, 195}), 0x0000C0u);
    EXPECT_EQ(ScreenPixel({310, 195}), 0x808080u);
}

TEST_F(X11Test, ATopMostDropDownStaysAboveAWindowShownLaterWithoutAWindowManager) {
    ASSERT_FALSE(WindowManagerRunning());
    Colour menu(0x0000FF, QRect(200, 200, 200, 150));  // red
    menu.SetPassive(true);
    menu.SetTopMost(true);
    menu.Show();
    Settle(200);
    Colour later(0x00FF00, QRect(150, 150, 400, 300));  // green, shown last
    later.Show();
    Settle();
    EXPECT_EQ(ScreenPixel({300, 275}), 0xFF0000u);
    EXPECT_EQ(ScreenPixel({160, 160}), 0x00FF00u);
    // Raising the other window again changes nothing; made top-most while
    // shown, it comes above the menu.
    later.ZOrder(0);
    Settle();
    EXPECT_EQ(ScreenPixel({300, 275}), 0xFF0000u);
    later.SetTopMost(true);
    Settle();
    EXPECT_EQ(ScreenPixel({300, 275}), 0x00FF00u);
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
    Settle();
    int depth = 0, deepest = 0, moves = 0;
    double lastX = -1;
    bool released = false;
    form.pic.MouseMove = [&](int, int, double x, double) {
        ++moves;
        deepest = std::max(deepest, ++depth);
        QElapsedTimer busy;
        busy.start();
        do DoEvents();
        while (busy.elapsed() < 3);
        lastX = x;
        --depth;
    };
    form.pic.MouseUp = [&](int, int, double, double) { released = true; };
    const QPoint start = form.pic.mapToGlobal(QPoint(20, 100));
    QStringList args{"mousemove", QString::number(start.x()), QString::number(start.y()), "mousedown", "1"};
    for (int i = 1; i <= 400; ++i)
        args << "mousemove" << QString::number(start.x() + i) << QString::number(start.y());
    args << "mouseup" << "1";
    QProcess drag;
    drag.start("xdotool", args);
    ASSERT_TRUE(drag.waitForStarted());
    QElapsedTimer t;
    t.start();
    while ((!released || drag.state() != QProcess::NotRunning) && t.elapsed() < 20000) DoEvents();
    ASSERT_TRUE(released);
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
    Settle(500);
    const QPoint where = settings.pos();
    for (bool on : {true, false, true}) {
        settings.SetTopMost(on);
        Settle(300);
        EXPECT_EQ(HasWmState(&settings, "_NET_WM_STATE_ABOVE"), on);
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
    Settle();
    ASSERT_EQ(ServerOpacity(&fading), qRound64(10 / 255.0 * 0xffffffff));
    for (int alpha : {80, 250}) {
        fading.SetAlpha(alpha);  // no event processing in between
        EXPECT_EQ(ServerOpacity(&fading), qRound64(alpha / 255.0 * 0xffffffff)) << alpha;
    }
}
