#include "platform/forms/toolkit.h"

#include "platform/numbers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace platform {

void ConfigureDisplayPlatform() {
    // The window styles (shaped outline, our own stacking, state messages)
    // are built on X11; on a Wayland desktop XWayland provides it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

namespace {

std::optional<bool> g_compositorOverride, g_wmOverride;

xcb_connection_t* X11Connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_screen_t* X11Screen(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data : nullptr;
}

// Atoms live as long as the server; the drag outline asks at every resize.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static xcb_connection_t* cachedFor = nullptr;
    static std::map<std::string, xcb_atom_t> cache;
    if (cachedFor != c) {
        cache.clear();
        cachedFor = c;
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!r) return XCB_ATOM_NONE;
    const xcb_atom_t a = r->atom;
    std::free(r);
    cache[name] = a;
    return a;
}

// The window a property of `window` names (a WINDOW-typed property).
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!r) return XCB_WINDOW_NONE;
    xcb_window_t w = XCB_WINDOW_NONE;
    if (r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        w = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return w;
}

}  // namespace

bool CompositorRunning() {
    if (g_compositorOverride) return *g_compositorOverride;
    xcb_connection_t* c = X11Connection();
    if (!c) return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const xcb_atom_t selection = Atom(c, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = r && r->owner != XCB_WINDOW_NONE;
    std::free(r);
    return owned;
}

bool WindowManagerRunning() {
    if (g_wmOverride) return *g_wmOverride;
    xcb_connection_t* c = X11Connection();
    if (!c) return false;
    xcb_screen_t* screen = X11Screen(c);
    if (!screen) return false;
    // An EWMH window manager names its check window on the root and on the
    // check window itself; a stale root property after a crash names a
    // window that is gone or does not point back.
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const xcb_window_t w = WindowProperty(c, screen->root, check);
    return w != XCB_WINDOW_NONE && WindowProperty(c, w, check) == w;
}

void SetDesktopOverride(std::optional<bool> compositor, std::optional<bool> windowManager) {
    g_compositorOverride = compositor;
    g_wmOverride = windowManager;
}

void InitializeToolkit() {
    // The forms name the fonts of the classic desktop; Liberation Sans has
    // the same metrics as Arial, and MS Sans Serif was a Helvetica cut too.
    for (const char* name : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "Helvetica"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));

    // Fifteen twips to the pixel, whatever the screen: the high-DPI scale
    // (a whole number, see ConfigureDisplayPlatform) takes care of dense
    // screens, and a desktop font DPI that the rounding leaves over (120
    // at a scale of 1.25) must not shrink every form laid out in twips.
    const int tppX = 15, tppY = 15;
    SetTwipsPerPixel(tppX, tppY);
}

namespace {
int yieldDepth = 0;
std::vector<QPointer<QObject>>& LetGoDuringYields() {
    static std::vector<QPointer<QObject>> objects;
    return objects;
}
}  // namespace

YieldScope::YieldScope() { ++yieldDepth; }

YieldScope::~YieldScope() {
    if (--yieldDepth > 0) return;
    const std::vector<QPointer<QObject>> objects = std::move(LetGoDuringYields());
    LetGoDuringYields().clear();
    for (const QPointer<QObject>& object : objects)
        if (object) object->deleteLater();
}

void DeleteAfterYields(QObject* object) {
    if (yieldDepth > 0)
        LetGoDuringYields().emplace_back(object);
    else
        object->deleteLater();
}

void DoEvents() {
    const YieldScope yielding;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

NestedWait::NestedWait() = default;

NestedWait::~NestedWait() {
    if (loop_) loop_->quit();
}

void NestedWait::Wait() {
    if (finished_) return;
    const YieldScope yielding;
    QEventLoop loop;
    loop_ = &loop;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
    loop_ = nullptr;
}

void NestedWait::Finish() {
    finished_ = true;
    if (loop_) loop_->quit();
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}

int ShiftState() { return ShiftMask(QGuiApplication::queryKeyboardModifiers()); }

int ButtonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= 1;
    if (buttons & Qt::RightButton) mask |= 2;
    if (buttons & Qt::MiddleButton) mask |= 4;
    return mask;
}

static QSize ScreenSize() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return {1024, 768};
}

int ScreenWidthTwips() { return ScreenSize().width() * TwipsPerPixelX(); }
int ScreenHeightTwips() { return ScreenSize().height() * TwipsPerPixelY(); }

QFont MakeFont(const QString& name, double points, bool bold) {
    QFont f(name);
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace platform
