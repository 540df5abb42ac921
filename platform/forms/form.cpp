#include "platform/forms/form.h"

#include "platform/forms/region.h"
#include "platform/forms/registry.h"
#include "platform/forms/screen_area.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool IsModalWindow(const QWidget* w) { return w->isWindow() && w->isVisible() && w->isModal(); }

void RaiseShownOwnedBy(const Form* owner) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f != owner && f->Owner() == owner && f->isVisible()) {
            f->raise();
            RaiseShownOwnedBy(f);
        }
}

// Without a window manager nothing keeps a top-most window above one shown
// later: we restack the program's windows ourselves. The top-most forms go
// above the others in the order they were last shown or raised (the newest
// on top), the drop-downs above them, then the questions and the modal
// dialogs (the active one last), then the pop-ups that belong to those
// (a dialog's completer or combo list).
class TopMostStack : public QObject {
public:
    static TopMostStack& instance() {
        static auto* stack = new TopMostStack(QCoreApplication::instance());
        return *stack;
    }

    void touch(Form* f) {
        drop(f);
        if (f->TopMost() || f->Band() != FormBand::Plain) order_.emplace_back(f);
    }
    void drop(Form* f) {
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [f](const QPointer<Form>& p) { return !p || p.data() == f; }),
                     order_.end());
    }

    // The top-most form shown or raised last.
    Form* frontTopMost(const QWidget* except) const {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            Form* f = it->data();
            if (f && f != except && f->isVisible() && !f->isMinimized() && f->TopMost() && !f->Passive() &&
                f->Band() == FormBand::Plain)
                return f;
        }
        return nullptr;
    }

    // Queued: the raise must reach the X server after the map or raise of
    // the window that was just shown.
    void restackSoon() {
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            restack();
        });
    }

    void restack() {
        if (order_.empty() && !QApplication::activeModalWidget()) return;
        if (WindowManagerRunning()) return;
        const std::vector<QPointer<Form>> order(order_);
        // A form raised here takes the forms it owns along, as a raise of
        // it does anywhere else (a window opened from a drop-down, in front
        // of that drop-down).
        auto raiseBand = [&](FormBand band, bool topMostOnly) {
            for (const QPointer<Form>& f : order)
                if (f && f->isVisible() && f->Band() == band && (!topMostOnly || f->TopMost())) {
                    f->raise();
                    RaiseShownOwnedBy(f);
                }
        };
        raiseBand(FormBand::Plain, true);
        raiseBand(FormBand::DropDown, false);
        raiseBand(FormBand::Question, false);
        QWidget* active = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != active && IsModalWindow(w)) w->raise();
        if (active) active->raise();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::Popup) w->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Tips stay above everything, top-most forms included, and a
            // pop-up is raised by its own show.
            if (w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) restackSoon();
        }
        // The second press of a double click comes as the double click
        // alone, on whichever window it lands.
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press && event->spontaneous() && watched->isWidgetType())
            raisePressed(static_cast<QWidget*>(watched)->window(), static_cast<QMouseEvent*>(event)->timestamp());
        return false;
    }

private:
    // A window manager raises the window the user presses; without one the
    // program does, before the press's own handlers run (a press that
    // lowers its window still lowers it), and the restack that follows
    // keeps the top-most forms above the others and the drop-downs and
    // questions in front of them. A press goes up through the parents of
    // the widget it hit: one raise for it.
    void raisePressed(QWidget* window, quint64 timestamp) {
        auto* f = qobject_cast<Form*>(window);
        if (!f || f->Passive() || !f->isVisible() || (f == lastPressed_.data() && timestamp == lastPressAt_)) return;
        lastPressed_ = f;
        lastPressAt_ = timestamp;
        if (QGuiApplication::platformName() != QLatin1String("xcb") || WindowManagerRunning()) return;
        f->ZOrder(0);
    }

    explicit TopMostStack(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }
    std::vector<QPointer<Form>> order_;
    bool queued_ = false;
    QPointer<Form> lastPressed_;
    quint64 lastPressAt_ = 0;
};

std::function<QRect()>& KeepOut() {
    static std::function<QRect()> band;
    return band;
}

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The EWMH state message that adds or removes one or two states of a mapped
// window; the window manager changes them (and restacks for the above
// state).
void SendStateMessage(xcb_connection_t* c, xcb_window_t window, bool add, xcb_atom_t first, xcb_atom_t second = 0) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = InternAtom(c, "_NET_WM_STATE");
    ev.data.data32[0] = add ? 1 : 0;
    ev.data.data32[1] = first;
    ev.data.data32[2] = second;
    ev.data.data32[3] = 1;  // from an application
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

void SendAboveState(QWidget* w, bool on) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle()) return;
    xcb_connection_t* c = x11->connection();
    SendStateMessage(c, static_cast<xcb_window_t>(w->windowHandle()->winId()), on, InternAtom(c, "_NET_WM_STATE_ABOVE"));
}

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root's children, bottom to top, as the server stacks them.
std::vector<xcb_window_t> RootChildren(xcb_connection_t* c) {
    std::vector<xcb_window_t> out;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return out;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
    if (!r) return out;
    const xcb_window_t* w = xcb_query_tree_children(r);
    out.assign(w, w + xcb_query_tree_children_length(r));
    std::free(r);
    return out;
}

// The child of the root that holds the window: the window manager's frame
// where one runs, the window itself on a bare server.
xcb_window_t RootChildOf(xcb_connection_t* c, xcb_window_t w) {
    for (;;) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r) return w;
        const xcb_window_t parent = r->parent, root = r->root;
        std::free(r);
        if (parent == XCB_WINDOW_NONE || parent == root) return w;
        w = parent;
    }
}

// The window's X id now: Qt re-creates the native window of a shown window
// whose stays-on-top hint changed at its next show, and QWidget::winId()
// goes on naming the old one.
WId NativeId(QWidget* w) { return w->windowHandle() ? w->windowHandle()->winId() : w->winId(); }

// WM_TRANSIENT_FOR, written after the map: Qt writes it only for dialog
// and tool windows and removes it from ordinary ones at every show.
void WriteTransientFor(QWidget* w, QWidget* owner) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    w->winId();
    const auto window = static_cast<xcb_window_t>(NativeId(w));
    if (owner) {
        owner->winId();
        const auto o = static_cast<xcb_window_t>(NativeId(owner));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &o);
    } else {
        xcb_delete_property(c, window, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

// A fixed dialog offers neither minimise nor maximise. Qt says so in the
// Motif hints, which openbox reads for moving and sizing only; it takes the
// minimise away from a window only by its type, and a toolbar keeps its
// title bar and close button. The dialog type follows for window managers
// that go by it. The type is handed to Qt, which writes it with every
// native window it makes and every restyle, before the window is mapped,
// which is when a window manager reads it: a type written behind Qt's back
// after the map races the window manager's handling of the map.
void WriteFixedDialogType(QWidget* w) {
    static const char* const kType = "_q_xcb_wm_window_type";
    constexpr int kToolbar = 0x000008;  // Qt adds the dialog type after it
    if (!X11Connection()) return;
    w->winId();
    QWindow* window = w->windowHandle();
    if (!window || window->property(kType).toInt() == kToolbar) return;
    window->setProperty(kType, kToolbar);
    // Qt reads it when it writes the window's type: at a change of flags.
    const Qt::WindowFlags f = window->flags();
    window->setFlags(f ^ Qt::WindowContextHelpButtonHint);
    window->setFlags(f);
}

// Keeps the window out of task bars and pagers, or lets it back in: the
// EWMH state, which is what task bars go by (Qt's tool type alone is not).
// Written on the unmapped window, where Qt merges it into the state it
// writes at the map; a mapped window is told through the window manager
// where one runs (only it may change the state of a mapped window).
void WriteSkipTaskbarState(QWidget* w, bool skip) {
    xcb_connection_t* c = X11Connection();
    if (!c) return;
    w->winId();
    if (!w->windowHandle()) return;
    const auto window = static_cast<xcb_window_t>(NativeId(w));
    const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
    const xcb_atom_t ours[2] = {InternAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"), InternAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (w->isVisible() && WindowManagerRunning()) {
        SendStateMessage(c, window, skip, ours[0], ours[1]);
        return;
    }
    std::vector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
            const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            atoms.assign(a, a + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    for (const xcb_atom_t a : ours) {
        const auto it = std::find(atoms.begin(), atoms.end(), a);
        if (skip && it == atoms.end()) atoms.push_back(a);
        if (!skip && it != atoms.end()) atoms.erase(it);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

}  // namespace

Form::Form(FormFrame frame) : QWidget(nullptr), ControlBase(this), frame_(frame) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    applyFlags();
    RouteMouse(this, true);
    ControlBase::MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    ControlBase::MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    ControlBase::MouseUp = [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); };
    ControlBase::Click = [this] { Form_Click(); };
    ControlBase::DblClick = [this] { Form_DblClick(); };
}

Form::~Form() {
    TopMostStack::instance().drop(this);
    FormRegistry::Forget(this);
}

void Form::RunLoad() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void Form::Unload() {
    if (unloading_) return;
    unloading_ = true;
    Form_Unload();
    for (Timer* t : findChildren<Timer*>()) t->SetEnabled(false);
    hide();
    FormRegistry::Forget(this);
    // A routine that yielded may still draw on it when the yield returns.
    DeleteAfterYields(this);
}

// --- geometry ----------------------------------------------------------------

QSize Form::frameExtra() const {
    if (frame_ == FormFrame::None) return {0, 0};
    const QRect outer = frameGeometry(), inner = geometry();
    return {outer.width() - inner.width(), outer.height() - inner.height()};
}

double Form::Left() const { return PixelsToTwipsX(frameGeometry().x()); }
double Form::Top() const { return PixelsToTwipsY(frameGeometry().y()); }
double Form::Width() const { return PixelsToTwipsX(width() + frameExtra().width()); }
double Form::Height() const { return PixelsToTwipsY(height() + frameExtra().height()); }

void Form::SetLeft(double v) { move(TwipsToPixelsX(v), frameGeometry().y()); }
void Form::SetTop(double v) { move(frameGeometry().x(), TwipsToPixelsY(v)); }

void Form::SetWidth(double v) {
    if (v < 0) throw Error(ErrInvalidValue, "Negative width");
    if (frame_ == FormFrame::FixedDialog) {
        outerWidthPx_ = TwipsToPixelsX(v);
        fitToFrame();
        return;
    }
    resize(std::max(0, TwipsToPixelsX(v)), height());
}

void Form::SetHeight(double v) {
    if (v < 0) throw Error(ErrInvalidValue, "Negative height");
    if (frame_ == FormFrame::FixedDialog) {
        outerHeightPx_ = TwipsToPixelsY(v);
        fitToFrame();
        return;
    }
    resize(width(), std::max(0, TwipsToPixelsY(v)));
}

void Form::fitToFrame() {
    // The frame a window manager puts around the window is known only once
    // the window is on the screen, and a bare server puts none: the inner
    // area takes what the asked outer size leaves at every change of it, so
    // the window measures the same at its first showing as at every later
    // change.
    if (frame_ != FormFrame::FixedDialog) return;
    const QSize extra = frameExtra();
    const int w = outerWidthPx_ < 0 ? width() : std::max(0, outerWidthPx_ - extra.width());
    const int h = outerHeightPx_ < 0 ? height() : std::max(0, outerHeightPx_ - extra.height());
    if (outerWidthPx_ >= 0 && (minimumWidth() != w || maximumWidth() != w)) setFixedWidth(w);
    if (outerHeightPx_ >= 0 && (minimumHeight() != h || maximumHeight() != h)) setFixedHeight(h);
    if (w != width() || h != height()) resize(w, h);
}

void Form::Move(double left, double top) { move(TwipsToPixelsX(left), TwipsToPixelsY(top)); }

void Form::Move(double left, double top, double width, double height) {
    Move(left, top);
    SetWidth(width);
    SetHeight(height);
}

double Form::ScaleWidth() const { return PixelsToTwipsX(width()); }
double Form::ScaleHeight() const { return PixelsToTwipsY(height()); }

void Form::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QSize outer = size() + frameExtra();
    move(s.x() + (s.width() - outer.width()) / 2, s.y() + (s.height() - outer.height()) / 2);
}

void Form::BringOnScreen() {
    if (passive_ || !keepsOnScreen_) return;
    const QRect outer(frameGeometry().topLeft(), size() + frameExtra());
    const QRect fitted = FitInside(outer, AvailableScreenArea(outer));
    if (fitted.topLeft() != outer.topLeft()) move(fitted.topLeft());
}

// --- showing -------------------------------------------------------------------

void Form::Show() {
    if (passive_) {
        ShowNoActivate();
        return;
    }
    if (band_ == FormBand::Question) {
        // Written before the map, which is when the window manager reads it.
        questionOwner_ = WindowManagerRunning() ? FrontWindow(this) : nullptr;
        applyOwner();
    }
    // On the screen first; then clear of the menu bar, whose labels must
    // stay reachable even where that leaves the window's foot off screen.
    if (!isVisible() || isMinimized()) BringOnScreen();
    keepClearOfBand();
    if (frame_ == FormFrame::FixedDialog) WriteFixedDialogType(this);
    if (isMinimized())
        showNormal();
    else
        show();
    // The show may have made the native window anew.
    if (frame_ == FormFrame::FixedDialog) WriteFixedDialogType(this);
    applyOwner();
    restateOwned();
    raise();
    raiseOwned();
    // The window just opened is the one the user looks at: the keys (an
    // Alt+F4 among them) go to it. Qt asks once the window is mapped, with
    // the time of the user's last input, which a window manager honours.
    activateWindow();
    TopMostStack::instance().touch(this);
    TopMostStack::instance().restackSoon();
}

void Form::ShowNoActivate() {
    if (isVisible() && !isMinimized()) return;
    BringOnScreen();
    keepClearOfBand();
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (isMinimized())
        showNormal();
    else
        show();
    setAttribute(Qt::WA_ShowWithoutActivating, passive_);
    applyOwner();
    restateOwned();
    // A window manager maps a window that takes no focus below the focused
    // one: a drop-down asks to be raised, once, as it comes to the screen.
    if (band_ == FormBand::DropDown && WindowManagerRunning()) raise();
    TopMostStack::instance().touch(this);
    TopMostStack::instance().restackSoon();
}

void Form::SetPassive(bool on) {
    passive_ = on;
    setAttribute(Qt::WA_ShowWithoutActivating, on);
}

void Form::Hide() { hide(); }

void Form::setVisible(bool visible) {
    // Before every map: a window manager drops the state of a window it
    // unmaps, and a change of flags makes the native window anew.
    const bool mapping = visible && !isVisible() && !inTaskbar_ && X11Connection();
    WId written = 0;
    if (mapping) {
        WriteSkipTaskbarState(this, true);
        written = NativeId(this);
    }
    QWidget::setVisible(visible);
    // Told again once mapped: a window manager still handling the unmap of a
    // hide just before drops the state after we wrote it (a drop-down shown
    // again at the next hover), and Qt makes the native window anew inside
    // the show when a flag it cannot change on a mapped window changed
    // meanwhile (the stays-on-top hint).
    if (mapping && (WindowManagerRunning() || NativeId(this) != written)) WriteSkipTaskbarState(this, true);
}

void Form::SetOwner(Form* owner) {
    if (owner == this) owner = nullptr;
    if (owner_.data() == owner) return;
    owner_ = owner;
    if (isVisible()) applyOwner();
}

void Form::applyOwner() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QWidget* owner = owner_ ? owner_.data() : questionOwner_.data();
    if (owner) {
        owner->winId();  // both need their native windows
        winId();
        if (windowHandle() && owner->windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
    } else if (windowHandle()) {
        windowHandle()->setTransientParent(nullptr);
    }
    if (isVisible()) WriteTransientFor(this, owner);
}

void Form::SetBand(FormBand band) {
    if (band_ == band) return;
    band_ = band;
    if (band != FormBand::Question) questionOwner_ = nullptr;
    applyFlags();
    TopMostStack::instance().touch(this);
    if (isVisible()) TopMostStack::instance().restackSoon();
}

void Form::keepClearOfBand() {
    if (!topMost_ || passive_ || band_ == FormBand::DropDown || !KeepOut()) return;
    const QRect band = KeepOut()();
    const QRect r = frameGeometry();
    if (band.isEmpty() || !r.intersects(band)) return;
    move(r.x(), band.bottom() + 1);
}

void Form::restateOwned() {
    // A window manager lets go of the ties of the windows a window owns when
    // it is unmapped, and does not take them up again at its next map: said
    // again once it is back, they keep those windows in front of it (and its
    // raise takes them along).
    if (!WindowManagerRunning()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f != this && f->owner_.data() == this && f->isVisible())
            WriteTransientFor(f, this);
}

void Form::raiseOwned() {
    if (WindowManagerRunning()) return;  // the window manager keeps them above
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Form*>(w);
        if (f && f != this && f->owner_.data() == this && f->isVisible()) {
            f->raise();
            f->raiseOwned();
        }
    }
}

int Form::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return StateMinimized;
    if (s & Qt::WindowMaximized) return StateMaximized;
    return StateNormal;
}

void Form::SetWindowState(int state) {
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (state) {
    case StateNormal: break;
    case StateMinimized: s |= Qt::WindowMinimized; break;
    case StateMaximized: s |= Qt::WindowMaximized; break;
    default: throw Error(ErrInvalidValue, "Invalid window state");
    }
    setWindowState(s);
}

void Form::ZOrder(int position) {
    if (position == 0) {
        raise();
        raiseOwned();
        TopMostStack::instance().touch(this);
    } else {
        lower();
    }
    TopMostStack::instance().restackSoon();
}

// --- window style --------------------------------------------------------------

void Form::applyFlags() {
    Qt::WindowFlags f;
    if (frame_ == FormFrame::FixedDialog) {
        // Qt adds the system-menu hint to such a frame as it takes the flags;
        // asked for here too, the comparison below sees only real changes.
        // Else each top-most change, and each showing, would hide and map the
        // window anew, and a window manager still handling the first map can
        // leave it unmapped.
        f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    } else {
        // Tool windows stay out of the task bar.
        f = (inTaskbar_ ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
    }
    // A drop-down stands in the window manager's above layer whatever its
    // own top-most flag says.
    const bool above = topMost_ || band_ == FormBand::DropDown;
    if (above) f |= Qt::WindowStaysOnTopHint;
    if (f == windowFlags()) return;
    if (QWindow* window = windowHandle(); window && (f ^ windowFlags()) == Qt::WindowStaysOnTopHint) {
        // Only top-most changes: tell the native window and the window
        // manager, keep the window where and as it is (re-creating it would
        // hide it and lose its place).
        overrideWindowFlags(f);
        window->setFlags(f);
        if (frame_ == FormFrame::FixedDialog) WriteFixedDialogType(this);
        if (isVisible() && WindowManagerRunning()) SendAboveState(this, above);
        return;
    }
    // Changing the flags re-creates the native window hidden: put it back
    // where it was, and show it again only when it was showing.
    const bool wasVisible = isVisible();
    const QPoint pos = frameGeometry().topLeft();
    const QSize sz = size();
    setWindowFlags(f);
    move(pos);
    resize(sz);
    if (wasVisible) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (frame_ == FormFrame::FixedDialog) WriteFixedDialogType(this);
        applyOwner();
    }
}

void Form::SetAlpha(int alpha) {
    if (alpha < 0 || alpha > 255) throw Error(ErrInvalidValue, "Alpha out of range");
    alpha_ = alpha;
    setWindowOpacity(alpha / 255.0);
    // Qt buffers the opacity request on the X connection and sends it only
    // with the next input or paint; a fade that repaints nothing would stay
    // where it was, under a compositor, until the pointer moves.
    if (windowHandle() && QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            xcb_flush(x11->connection());
    applyShape();
}

void Form::SetTopMost(bool on) {
    topMost_ = on;
    applyFlags();
    TopMostStack::instance().touch(this);
    if (isVisible()) {
        if (on) keepClearOfBand();
        TopMostStack::instance().restackSoon();
    }
}

void Form::SetRingFallback(int px) {
    if (px < 0 || px > 32767) throw Error(ErrInvalidValue, "Invalid ring width");
    ringPx_ = px;
    applyShape();
}

void Form::applyShape() {
    ringActive_ = ringPx_ > 0 && alpha_ < 255 && !CompositorRunning();
    QRegion region = shape_;
    if (ringActive_) {
        const QRect outer = rect();
        QRegion ring = QRegion(outer).subtracted(QRegion(outer.adjusted(ringPx_, ringPx_, -ringPx_, -ringPx_)));
        region = shape_.isEmpty() ? ring : ring.intersected(shape_);
        // An empty ring (a zero-size form) would remove the outline.
        if (region.isEmpty()) region = QRegion(0, 0, 1, 1);
    }
    if (region.isEmpty())
        clearMask();
    else if (region != mask())
        setMask(region);
}

void Form::SetShowInTaskbar(bool on) {
    const bool changed = inTaskbar_ != on;
    inTaskbar_ = on;
    applyFlags();
    if (changed && isVisible()) WriteSkipTaskbarState(this, !on);
}

void Form::SetShape(const QRegion& region) {
    shape_ = region;
    applyShape();
}

void Form::SetShapeFromRegionData(const QByteArray& data) { SetShape(RegionFromRegionData(data)); }
void Form::SetShapeFromMask(const QImage& image) { SetShape(RegionFromMask(image)); }

void Form::SetBackColor(std::uint32_t c) {
    backColor_ = c;
    update();
}

void Form::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

// --- events --------------------------------------------------------------------

void Form::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(ToQRgb(backColor_)));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (ringActive_ || ringPx_ > 0) applyShape();
    if (!unloading_) Form_Resize();
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager's frame moves the inner area as it comes.
    fitToFrame();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (unloading_) return;
    // A minimise or restore by the window manager arrives as a state change,
    // which the classic platform reported as a resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

namespace {
std::function<void()>& NoFormLeftRule() {
    static std::function<void()> rule;
    return rule;
}
}  // namespace

int Form::CloseRuleEventType() {
    static const int type = QEvent::registerEventType();
    return type;
}

void Form::closeEvent(QCloseEvent* event) {
    // Qt would hide the window behind the program's back: the rule alone
    // decides what becomes of it.
    event->ignore();
    if (unloading_ || !closeRule_ || closeRuleQueued_) return;
    closeRuleQueued_ = true;
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(CloseRuleEventType())));
}

bool Form::event(QEvent* event) {
    if (event->type() != CloseRuleEventType()) return QWidget::event(event);
    closeRuleQueued_ = false;
    if (unloading_ || !closeRule_) return true;
    const std::function<void()> rule = closeRule_;
    rule();
    if (!AnyFormShown() && NoFormLeftRule()) {
        const std::function<void()> none = NoFormLeftRule();
        none();
    }
    return true;
}

bool AnyFormShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && !f->IsUnloading() && !f->Passive() && f->isVisible()) return true;
    return false;
}

void SetNoFormLeftRule(std::function<void()> rule) { NoFormLeftRule() = std::move(rule); }

// --- the program's windows together ---------------------------------------------

QWidget* FrontWindow(const QWidget* except) {
    std::vector<Form*> topMost;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f != except && f->isVisible() && !f->isMinimized() &&
                                              f->TopMost() && !f->Passive() && f->Band() == FormBand::Plain)
            topMost.push_back(f);
    if (!topMost.empty()) {
        // A click raises a window under a window manager without our
        // knowing: the server's stacking says which one is in front.
        if (xcb_connection_t* c = X11Connection()) {
            const std::vector<xcb_window_t> stack = RootChildren(c);
            Form* front = nullptr;
            long best = -1;
            for (Form* f : topMost) {
                const auto it = std::find(stack.begin(), stack.end(),
                                          RootChildOf(c, static_cast<xcb_window_t>(NativeId(f))));
                if (it != stack.end() && it - stack.begin() > best) {
                    best = it - stack.begin();
                    front = f;
                }
            }
            if (front) return front;
        }
        if (Form* f = TopMostStack::instance().frontTopMost(except)) return f;
    }
    QWidget* active = QApplication::activeWindow();
    if (!active || active == except || !active->isVisible() || active->windowType() == Qt::ToolTip ||
        active->windowType() == Qt::Popup)
        return nullptr;
    auto* form = qobject_cast<Form*>(active);
    return form && form->Passive() ? nullptr : active;
}

void PrepareModalDialog(QWidget* dialog) {
    // Without a window manager our own stacking raises it last as it shows.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !WindowManagerRunning()) return;
    QWidget* front = FrontWindow(dialog);
    if (!front) return;
    front->winId();
    dialog->winId();
    if (dialog->windowHandle() && front->windowHandle()) dialog->windowHandle()->setTransientParent(front->windowHandle());
}

bool QuestionShowing() {
    if (QApplication::activeModalWidget()) return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible() && f->Band() == FormBand::Question) return true;
    return false;
}

void SetTopMostKeepOut(std::function<QRect()> band) { KeepOut() = std::move(band); }

void KeepTopMostFormsClear() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) f->keepClearOfBand();
}

}  // namespace platform
