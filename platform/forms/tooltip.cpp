/*
 * Runs one plain-text tip window for a set of registered controls by filtering their events. A
 * pointer move over a control arms the one-shot initial timer, whose timeout runs showTip; the
 * auto-pop timer, started once a tip shows, runs hideTip. The QPointers pending_ and shown_ hold
 * the one control waiting and the one showing, and never both at once: arm clears shown_ before
 * setting pending_, and showTip moves the control from pending_ to shown_. Most setters and
 * queries do nothing, or return zero or empty, until Create has made the label. Texts are stored
 * with the header already in front, so a header set later leaves registered texts as they are.
 */
#include "platform/forms/tooltip.h"

#include "platform/numbers.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace platform {

// Both timers are single-shot, so an arm shows at most one tip and a show hides at most once; each
// new show restarts the auto-pop time.
ToolTip::ToolTip() {
    initial_.setSingleShot(true);
    autoPop_.setSingleShot(true);
    connect(&initial_, &QTimer::timeout, this, &ToolTip::showTip);
    connect(&autoPop_, &QTimer::timeout, this, &ToolTip::hideTip);
}

ToolTip::~ToolTip() {
    // Destroyed controls were already erased by their destroyed handler, so only live controls get
    // their filter removed; the label has no parent and is owned here.
    for (auto& [control, text] : tools_) control->removeEventFilter(this);
    delete tip_;
}

// A second Create keeps the first label and owner. The label is a parentless tool window, and it
// is filtered too, so eventFilter can refuse a Close from the window system.
bool ToolTip::Create(QWidget* owner) {
    if (!tip_) {
        owner_ = owner;
        tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        tip_->setTextFormat(Qt::PlainText);
        tip_->setAutoFillBackground(true);
        tip_->setAttribute(Qt::WA_ShowWithoutActivating);
        tip_->installEventFilter(this);
        applyStyle();
    }
    return tip_ != nullptr;
}

bool ToolTip::AddTool(QWidget* control, const QString& text) {
    if (!tip_ || !control || tools_.count(control)) return false;
    // An empty text stays empty instead of becoming the header alone; showTip skips empty texts,
    // so such a control is registered but never shows a tip.
    tools_[control] = text.isEmpty() ? QString() : withHeader(text);
    control->installEventFilter(this);
    // Hides the tip when it showed for or waited on this control, or when neither pointer holds a
    // control at all.
    connect(control, &QObject::destroyed, this, [this, control] {
        tools_.erase(control);
        if (shown_.data() == control || pending_.data() == control || (!shown_ && !pending_)) hideTip();
    });
    return true;
}

bool ToolTip::RemoveTool(QWidget* control) {
    if (!tip_) return false;
    auto it = tools_.find(control);
    if (it == tools_.end()) return false;
    control->removeEventFilter(this);
    // Drops the destroyed handler too, so a later destruction of the control no longer touches
    // tools_.
    disconnect(control, &QObject::destroyed, this, nullptr);
    tools_.erase(it);
    if (shown_ == control || pending_ == control) hideTip();
    return true;
}

bool ToolTip::HasToolTip(QWidget* control) const { return tip_ && tools_.count(control) > 0; }
int ToolTip::ToolCount() const { return tip_ ? static_cast<int>(tools_.size()) : 0; }

QString ToolTip::ToolText(QWidget* control) const {
    if (!tip_) return {};
    auto it = tools_.find(control);
    return it == tools_.end() ? QString() : it->second;
}

// An unregistered control is not added. A tip already showing for this control is rebuilt in place
// by showTip; it can run at once because pending_ is null whenever shown_ is set.
void ToolTip::SetToolText(QWidget* control, const QString& text) {
    if (!tip_) return;
    if (text.isEmpty()) {
        RemoveTool(control);
        return;
    }
    auto it = tools_.find(control);
    if (it == tools_.end()) return;
    it->second = withHeader(text);
    if (shown_ == control) showTip();
}

QString ToolTip::withHeader(const QString& text) const {
    // The CRLF joining header and text becomes a plain newline only in showTip; ToolText returns
    // the stored form.
    if (headerShow_ && !header_.isEmpty()) return header_ + QStringLiteral("\r\n") + text;
    return text;
}

int ToolTip::DelayTime(int kind) const {
    if (!tip_) return 0;
    // Only the low two bits pick the kind, so 5 reads as reshow (5 & 3 = 1); automatic and initial
    // both read the initial delay.
    switch (kind & 3) {
    case TipDelayReshow: return reshowMs_;
    case TipDelayAutoPop: return autoPopMs_;
    default: return initialMs_;
    }
}

void ToolTip::SetDelayTime(int kind, int ms) {
    if (!tip_) return;
    if (ms < 0) ms = 500;  // a negative time restores the default
    switch (kind & 3) {
    case TipDelayAutomatic:
        initialMs_ = ms;
        // For example, automatic 400 sets initial 400, auto-pop 4000 and reshow 80.
        autoPopMs_ = 10 * ms;
        reshowMs_ = ms / 5;
        break;
    case TipDelayReshow: reshowMs_ = ms; break;
    case TipDelayAutoPop: autoPopMs_ = ms; break;
    case TipDelayInitial: initialMs_ = ms; break;
    }
}

int ToolTip::MaxTipWidth() const {
    if (!tip_) return 0;
    return maxWidth_ & 0xFFFF;
}

void ToolTip::SetMaxTipWidth(int px) {
    if (!tip_) return;
    // Stores -1 for no limit, which the maxWidth_ > 0 test in showTip skips.
    maxWidth_ = px <= 0 ? -1 : px;
}

void ToolTip::SetBackColor(std::uint32_t c) {
    if (!tip_) return;
    back_ = c;
    // Each style setter reapplies at once, so a tip already on screen changes too.
    applyStyle();
}

void ToolTip::SetForeColor(std::uint32_t c) {
    if (!tip_) return;
    fore_ = c;
    applyStyle();
}

int ToolTip::Margin(int side) const {
    if (!tip_ || side < 0 || side > 3) return 0;
    return margins_[side];
}

void ToolTip::SetMargin(int side, int px) {
    if (!tip_ || side < 0 || side > 3) return;
    margins_[side] = px;
    applyStyle();
}

void ToolTip::SetToolTipHeader(const QString& header) {
    header_ = header;
    headerShow_ = true;
}

QWidget* ToolTip::ShownTool() const { return shown_; }
QWidget* ToolTip::TipWindow() const { return tip_; }

void ToolTip::applyStyle() {
    if (!tip_) return;
    QPalette pal = tip_->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(back_)));
    pal.setColor(QPalette::WindowText, QColor::fromRgb(ToQRgb(fore_)));
    tip_->setPalette(pal);
    // A hairline of the text colour frames the tip.
    tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Adds 2 pixels at the sides and 1 at top and bottom inside the box frame, so zero margins
    // still leave the text off the hairline.
    tip_->setContentsMargins(margins_[0] + 2, margins_[1] + 1, margins_[2] + 2, margins_[3] + 1);
}

bool ToolTip::eventFilter(QObject* watched, QEvent* event) {
    // A tip has no close of its own: it goes as the pointer leaves, and a
    // close request from the window system is refused.
    if (watched == tip_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    // Events of anything but a registered control pass through; the filter never consumes a
    // control's own events.
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !tools_.count(control)) return false;
    switch (event->type()) {
    // Only the pointer's own motion arms a tip: a control shown or laid out
    // under a pointer at rest gets an Enter too (the start-up's panels under
    // a pointer the user never moved), and no tip is wanted for it.
    case QEvent::MouseMove:
        pointer_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // pointer_ feeds pointerRestsOn later. A move within the control whose tip shows or waits
        // does not restart the delay.
        if (shown_ != control && pending_ != control) arm(control);
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
    case QEvent::Wheel:
        // Only the control owning the tip hides it, so a Leave from some other registered control
        // leaves the tip alone.
        if (shown_ == control || pending_ == control) hideTip();
        break;
    default: break;
    }
    return false;
}

void ToolTip::arm(QWidget* control) {
    // Counts as a reshow when a tip shows now or hid less than reshowMs_ ago, so moving from one
    // control to the next waits 100 ms instead of 500 with the defaults.
    const bool reshow = shown_ || QDateTime::currentMSecsSinceEpoch() - lastHidden_ < reshowMs_;
    if (shown_) {
        // The old tip goes without hideTip, which would stop the initial timer that is about to
        // start and stamp lastHidden_ again.
        tip_->hide();
        shown_ = nullptr;
        autoPop_.stop();
    }
    pending_ = control;
    initial_.start(reshow ? reshowMs_ : initialMs_);
}

// The control, or its window, may have moved away from under the pointer,
// or another window come over it, by the time the delay runs out.
bool ToolTip::pointerRestsOn(QWidget* control) const {
    if (!control->isVisible()) return false;
    // widgetAt finds the topmost widget at the last seen pointer position; a child of the control
    // counts as resting on it.
    const QWidget* at = QApplication::widgetAt(pointer_);
    return at && (at == control || control->isAncestorOf(at));
}

void ToolTip::showTip() {
    // Serves both the initial timeout (pending_) and a text change on the tip already showing
    // (shown_).
    QWidget* control = pending_ ? pending_.data() : shown_.data();
    if (!tip_ || !control || !tools_.count(control)) return;
    if (!pointerRestsOn(control)) {
        // The arm is dropped; the next mouse move over the control arms it again.
        hideTip();
        return;
    }
    QString text = tools_[control];
    if (text.isEmpty()) return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tip_->setText(text);
    // The size limits are reset first so adjustSize measures the unwrapped text. Only if that
    // width exceeds the limit is the label wrapped at maxWidth_, with the height it needs there:
    // 300 wide against a limit of 200 becomes 200 wide.
    tip_->setWordWrap(false);
    tip_->setMinimumWidth(0);
    tip_->setMaximumWidth(QWIDGETSIZE_MAX);
    tip_->adjustSize();
    if (maxWidth_ > 0 && tip_->width() > maxWidth_) {
        tip_->setWordWrap(true);
        tip_->setFixedWidth(maxWidth_);
        tip_->setFixedHeight(tip_->heightForWidth(maxWidth_));
    } else {
        tip_->setFixedSize(tip_->sizeHint());
    }
    // Placed 20 pixels below the cursor and pulled back into the available screen area: at cursor
    // x 1900, with the screen's right edge at 1919 and a 150-wide tip, x becomes 1769.
    QPoint at = QCursor::pos() + QPoint(0, 20);
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect s = screen->availableGeometry();
        at.setX(std::min(at.x(), s.right() - tip_->width()));
        at.setY(std::min(at.y(), s.bottom() - tip_->height()));
    }
    tip_->move(at);
    // A tip that shows already (its text changed) stays where it is in the
    // stacking; a new one maps on top without taking the focus.
    if (!tip_->isVisible()) tip_->show();
    shown_ = control;
    pending_ = nullptr;
    // An auto-pop time of 0 or less keeps the tip until some event hides it.
    if (autoPopMs_ > 0) autoPop_.start(autoPopMs_);
}

void ToolTip::hideTip() {
    initial_.stop();
    autoPop_.stop();
    // Stamped only when a tip was showing, so cancelling a pending arm does not shorten the next
    // delay.
    if (shown_) lastHidden_ = QDateTime::currentMSecsSinceEpoch();
    if (tip_) tip_->hide();
    shown_ = nullptr;
    pending_ = nullptr;
}

}  // namespace platform
