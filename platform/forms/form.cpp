#include "platform/forms/form.h"

#include "platform/forms/region.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform {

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

Form::~Form() { FormRegistry::Forget(this); }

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
    deleteLater();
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
    const int w = std::max(0, TwipsToPixelsX(v) - frameExtra().width());
    if (frame_ == FormFrame::FixedDialog) setFixedWidth(w);
    resize(w, height());
}

void Form::SetHeight(double v) {
    if (v < 0) throw Error(ErrInvalidValue, "Negative height");
    const int h = std::max(0, TwipsToPixelsY(v) - frameExtra().height());
    if (frame_ == FormFrame::FixedDialog) setFixedHeight(h);
    resize(width(), h);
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

double Form::ContainerToPixelX(double x) const { return x / TwipsPerPixelX(); }
double Form::ContainerToPixelY(double y) const { return y / TwipsPerPixelY(); }
double Form::ContainerFromPixelX(double px) const { return px * TwipsPerPixelX(); }
double Form::ContainerFromPixelY(double py) const { return py * TwipsPerPixelY(); }
double Form::ContainerLengthToPixelsX(double w) const { return w / TwipsPerPixelX(); }
double Form::ContainerLengthToPixelsY(double h) const { return h / TwipsPerPixelY(); }
double Form::ContainerLengthFromPixelsX(double px) const { return px * TwipsPerPixelX(); }
double Form::ContainerLengthFromPixelsY(double py) const { return py * TwipsPerPixelY(); }

// --- showing -------------------------------------------------------------------

void Form::Show() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
}

void Form::Hide() { hide(); }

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
    if (position == 0)
        raise();
    else
        lower();
}

// --- window style --------------------------------------------------------------

void Form::applyFlags() {
    Qt::WindowFlags f;
    if (frame_ == FormFrame::FixedDialog) {
        f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
            Qt::MSWindowsFixedSizeDialogHint;
    } else {
        // Tool windows stay out of the task bar.
        f = (inTaskbar_ ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
    }
    if (topMost_) f |= Qt::WindowStaysOnTopHint;
    if (f == windowFlags()) return;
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
    }
}

void Form::SetAlpha(int alpha) {
    if (alpha < 0 || alpha > 255) throw Error(ErrInvalidValue, "Alpha out of range");
    alpha_ = alpha;
    setWindowOpacity(alpha / 255.0);
}

void Form::SetTopMost(bool on) {
    topMost_ = on;
    applyFlags();
}

void Form::SetShowInTaskbar(bool on) {
    inTaskbar_ = on;
    applyFlags();
}

void Form::SetShape(const QRegion& region) {
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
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
    if (!unloading_) Form_Resize();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (unloading_) return;
    // A minimise or restore by the window manager arrives as a state change,
    // which the classic platform reported as a resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void Form::closeEvent(QCloseEvent* event) {
    // The window manager's close (the language editor's frame) unloads.
    event->ignore();
    Unload();
}

}  // namespace platform
