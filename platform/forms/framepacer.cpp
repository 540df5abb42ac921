#include "platform/forms/framepacer.h"

#include "platform/errors.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

FramePacer::FramePacer(std::function<void()> draw, QObject* parent) : QObject(parent), draw_(std::move(draw)) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double hz = screen->refreshRate();
        if (hz >= 1 && hz <= 1000) frameMs_ = std::max(1, static_cast<int>(std::lround(1000.0 / hz)));
    }
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, [this] {
        if (pending_) this->draw();
    });
}

void FramePacer::SetFrameIntervalMs(int ms) {
    if (ms < 1 || ms > 1000) throw Error(ErrInvalidValue, "Invalid frame interval");
    frameMs_ = ms;
}

void FramePacer::SetPaced(bool on) {
    if (on == paced_) return;
    paced_ = on;
    if (!paced_) {
        due_.stop();
        if (pending_) draw();
    }
}

void FramePacer::Request() {
    pending_ = true;
    if (drawing_) return;  // drawn again when the running drawing returns
    if (!paced_ || !sinceDraw_.isValid() || sinceDraw_.elapsed() >= frameMs_) {
        draw();
        return;
    }
    if (!due_.isActive()) due_.start(static_cast<int>(std::max<qint64>(0, frameMs_ - sinceDraw_.elapsed())));
}

void FramePacer::Flush() {
    if (pending_ && !drawing_) draw();
}

void FramePacer::draw() {
    due_.stop();
    drawing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{drawing_};
    // A request made while the drawing yields marks a newer state; the loop
    // draws it before returning, or leaves it to the frame timer when paced.
    while (pending_) {
        pending_ = false;
        sinceDraw_.start();
        ++draws_;
        if (draw_) {
            auto handler = draw_;
            handler();
        }
        if (pending_ && paced_) {
            due_.start(frameMs_);
            break;
        }
    }
}

}  // namespace platform
