#include "platform/forms/control.h"

#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

#include <QBitmap>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>
#include <deque>

namespace platform {

QCursor CursorForPointer(int pointer, const QImage& icon, int hotX, int hotY) {
    switch (pointer) {
    case PointerDefault:
    case PointerArrow: return QCursor(Qt::ArrowCursor);
    case PointerCross: return QCursor(Qt::CrossCursor);
    case PointerIBeam: return QCursor(Qt::IBeamCursor);
    case PointerSizeAllOld:
    case PointerSizeAll: return QCursor(Qt::SizeAllCursor);
    case PointerSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case PointerSizeNS: return QCursor(Qt::SizeVerCursor);
    case PointerSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case PointerSizeWE: return QCursor(Qt::SizeHorCursor);
    case PointerUpArrow: return QCursor(Qt::UpArrowCursor);
    case PointerHourglass: return QCursor(Qt::WaitCursor);
    case PointerNoDrop: return QCursor(Qt::ForbiddenCursor);
    case PointerArrowHourglass: return QCursor(Qt::BusyCursor);
    case PointerArrowQuestion: return QCursor(Qt::WhatsThisCursor);
    case PointerCustom:
        if (icon.isNull()) return QCursor(Qt::ArrowCursor);
        return QCursor(QPixmap::fromImage(icon), hotX, hotY);
    default: throw Error(ErrInvalidValue, "Invalid mouse pointer " + std::to_string(pointer));
    }
}

namespace detail {

// Turns Qt mouse events of one widget into the classic events of a control.
//
// Handlers yield, and a yield dispatches whatever input is queued. Were each
// queued move delivered at once, every one would enter the same handler a
// level deeper, and the handler finishing last would be the oldest move's.
// So while one of the control's handlers runs, new input is held: moves
// merge into the newest, presses and releases keep their place in order,
// and all of it is delivered once the running handler returns.
class MouseRouter : public QObject {
public:
    MouseRouter(ControlBase& control, bool passive) : control_(control), passive_(passive) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: break;
        default: return false;
        }
        auto* me = static_cast<QMouseEvent*>(event);
        auto* source = static_cast<QWidget*>(watched);
        QWidget* self = control_.widget();
        // Viewports and inner editors lie inside the control: map up from
        // them (mapFrom would look for the source among the control's
        // parents and run off the top).
        const QPointF p = source == self             ? me->position()
                          : self->isAncestorOf(source) ? source->mapTo(self, me->position())
                                                       : self->mapFromGlobal(source->mapToGlobal(me->position()));
        const Input input{event->type(), me->button(), me->buttons(), me->modifiers(), p};
        const bool passive = passive_;
        if (busy_) {
            if (input.type == QEvent::MouseMove && !held_.empty() && held_.back().type == QEvent::MouseMove)
                held_.back() = input;
            else
                held_.push_back(input);
        } else {
            QPointer<QWidget> alive(self);
            deliver(input);
            // The router goes with its control: stop when a handler unloaded it.
            while (alive && !held_.empty()) {
                const Input next = held_.front();
                held_.pop_front();
                deliver(next);
            }
            if (!alive) return true;
        }
        if (passive) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    struct Input {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        QPointF at;  // in the control's own pixels
    };

    // Runs the handlers of one input; false when the control went away.
    bool deliver(const Input& in) {
        QWidget* self = control_.widget();
        QPointer<QWidget> alive(self);
        busy_ = true;
        const double x = control_.MouseXFromPixel(in.at.x());
        const double y = control_.MouseYFromPixel(in.at.y());
        const int shift = ShiftMask(in.modifiers);
        switch (in.type) {
        case QEvent::MouseButtonPress:
            pressed_ |= in.button;
            if (control_.MouseDown) call(control_.MouseDown, ButtonMask(in.button), shift, x, y);
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click: DblClick instead of
            // MouseDown, and its release is no Click.
            pressed_ |= in.button;
            doubleClicked_ = true;
            if (control_.DblClick && passive_) {
                auto handler = control_.DblClick;
                handler();
            }
            break;
        case QEvent::MouseMove:
            if (control_.MouseMove) call(control_.MouseMove, ButtonMask(in.buttons), shift, x, y);
            break;
        case QEvent::MouseButtonRelease: {
            const bool wasPressed = pressed_ & in.button;
            pressed_ &= ~in.button;
            const bool wasDouble = doubleClicked_;
            if (!pressed_) doubleClicked_ = false;
            if (control_.MouseUp) call(control_.MouseUp, ButtonMask(in.button), shift, x, y);
            if (alive && passive_ && wasPressed && !wasDouble && in.button == Qt::LeftButton &&
                self->rect().contains(in.at.toPoint()) && control_.Click) {
                auto handler = control_.Click;
                handler();
            }
            break;
        }
        default: break;
        }
        if (!alive) return false;
        busy_ = false;
        return true;
    }

    static void call(const MouseHandler& h, int button, int shift, double x, double y) {
        auto handler = h;  // the handler may replace itself
        handler(button, shift, x, y);
    }
    ControlBase& control_;
    bool passive_;
    bool busy_ = false;
    std::deque<Input> held_;
    Qt::MouseButtons pressed_;
    bool doubleClicked_ = false;
};

}  // namespace detail

namespace {

// Containers that are neither forms nor picture boxes place in twips.
const TwipsScale kTwips;

int ToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

double TwipsScale::ContainerToPixelX(double x) const { return x / TwipsPerPixelX(); }
double TwipsScale::ContainerToPixelY(double y) const { return y / TwipsPerPixelY(); }
double TwipsScale::ContainerFromPixelX(double px) const { return px * TwipsPerPixelX(); }
double TwipsScale::ContainerFromPixelY(double py) const { return py * TwipsPerPixelY(); }
double TwipsScale::ContainerLengthToPixelsX(double w) const { return w / TwipsPerPixelX(); }
double TwipsScale::ContainerLengthToPixelsY(double h) const { return h / TwipsPerPixelY(); }
double TwipsScale::ContainerLengthFromPixelsX(double px) const { return px * TwipsPerPixelX(); }
double TwipsScale::ContainerLengthFromPixelsY(double py) const { return py * TwipsPerPixelY(); }

// The widget is only partly built here (the control's own class is not):
// anything that sends it an event waits for RouteMouse, which the control's
// constructor calls once it is whole.
ControlBase::ControlBase(QWidget* self) : self_(self) {}

ControlBase::~ControlBase() = default;

void ControlBase::RouteMouse(QWidget* source, bool passive) {
    if (!router_) router_ = std::make_unique<detail::MouseRouter>(*this, passive);
    if (source != self_) {
        self_->setMouseTracking(true);
        self_->setAttribute(Qt::WA_NoMousePropagation);
    }
    source->setMouseTracking(true);
    source->setAttribute(Qt::WA_NoMousePropagation);
    source->installEventFilter(router_.get());
}

const ScaleContainer* ControlBase::container() const {
    if (auto* c = dynamic_cast<const ScaleContainer*>(self_->parentWidget())) return c;
    return &kTwips;
}

double ControlBase::Left() const { return container()->ContainerFromPixelX(self_->x()); }
double ControlBase::Top() const { return container()->ContainerFromPixelY(self_->y()); }
double ControlBase::Width() const { return container()->ContainerLengthFromPixelsX(self_->width()); }
double ControlBase::Height() const { return container()->ContainerLengthFromPixelsY(self_->height()); }

void ControlBase::SetLeft(double v) {
    self_->move(ToInt(container()->ContainerToPixelX(v)), self_->y());
    OnGeometryChanged();
}
void ControlBase::SetTop(double v) {
    self_->move(self_->x(), ToInt(container()->ContainerToPixelY(v)));
    OnGeometryChanged();
}
void ControlBase::SetWidth(double v) {
    if (v < 0) throw Error(ErrInvalidValue, "Negative width");
    self_->resize(ToInt(container()->ContainerLengthToPixelsX(v)), self_->height());
    OnGeometryChanged();
}
void ControlBase::SetHeight(double v) {
    if (v < 0) throw Error(ErrInvalidValue, "Negative height");
    self_->resize(self_->width(), ToInt(container()->ContainerLengthToPixelsY(v)));
    OnGeometryChanged();
}
void ControlBase::Move(double left, double top) {
    self_->move(ToInt(container()->ContainerToPixelX(left)), ToInt(container()->ContainerToPixelY(top)));
    OnGeometryChanged();
}
void ControlBase::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) throw Error(ErrInvalidValue, "Negative size");
    const ScaleContainer* c = container();
    self_->setGeometry(ToInt(c->ContainerToPixelX(left)), ToInt(c->ContainerToPixelY(top)),
                       ToInt(c->ContainerLengthToPixelsX(width)), ToInt(c->ContainerLengthToPixelsY(height)));
    OnGeometryChanged();
}

bool ControlBase::Visible() const { return !self_->isHidden(); }
void ControlBase::SetVisible(bool on) { self_->setVisible(on); }
bool ControlBase::Enabled() const { return self_->isEnabled(); }
void ControlBase::SetEnabled(bool on) { self_->setEnabled(on); }

void ControlBase::ZOrder(int position) {
    if (position == 0)
        self_->raise();
    else
        self_->lower();
}

void ControlBase::SetMousePointer(int pointer) {
    CursorForPointer(pointer, icon_, hotX_, hotY_);  // validates
    pointer_ = pointer;
    applyCursor();
}

void ControlBase::SetMouseIcon(const QImage& icon, int hotX, int hotY) {
    icon_ = icon;
    hotX_ = hotX;
    hotY_ = hotY;
    applyCursor();
}

void ControlBase::applyCursor() {
    if (pointer_ == PointerDefault)
        self_->unsetCursor();
    else
        self_->setCursor(CursorForPointer(pointer_, icon_, hotX_, hotY_));
}

double ControlBase::MouseXFromPixel(double px) const { return kTwips.ContainerFromPixelX(px); }
double ControlBase::MouseYFromPixel(double py) const { return kTwips.ContainerFromPixelY(py); }

}  // namespace platform
