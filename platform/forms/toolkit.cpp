#include "platform/forms/toolkit.h"

#include "platform/numbers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

void InitializeToolkit() {
    // The forms name the fonts of the classic desktop; Liberation Sans has
    // the same metrics as Arial, and MS Sans Serif was a Helvetica cut too.
    for (const char* name : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "Helvetica"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));

    int tppX = 15, tppY = 15;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpiX = screen->logicalDotsPerInchX();
        const double dpiY = screen->logicalDotsPerInchY();
        if (dpiX > 0) tppX = std::max(1, static_cast<int>(RoundHalfEven(TwipsPerInch / dpiX)));
        if (dpiY > 0) tppY = std::max(1, static_cast<int>(RoundHalfEven(TwipsPerInch / dpiY)));
    }
    SetTwipsPerPixel(tppX, tppY);
}

void DoEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

NestedWait::NestedWait() = default;

NestedWait::~NestedWait() {
    if (loop_) loop_->quit();
}

void NestedWait::Wait() {
    if (finished_) return;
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

int TwipsToPixelsX(double twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(double twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixelY())); }
int PixelsToTwipsX(int px) { return px * TwipsPerPixelX(); }
int PixelsToTwipsY(int px) { return px * TwipsPerPixelY(); }

QFont MakeFont(const QString& name, double points, bool bold) {
    QFont f(name);
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace platform
