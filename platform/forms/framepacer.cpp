/*
 * Runs a draw callback from state, either on every request or at most once per frame. Request()
 * marks the state pending and draws at once when unpaced, before the first drawing, or once a
 * frame has passed since the last one. Otherwise it arms a single-shot precise timer that calls
 * EndFrame() when the frame ends. draw() keeps drawing while state is pending, and drawing_ keeps
 * it from nesting; Flush() and SetPaced(false) draw pending state right away.
 */
#include "platform/forms/framepacer.h"

#include "platform/errors.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cmath>

namespace platform {

qint64 FramePacer::SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

FramePacer::FramePacer(std::function<void()> draw, Clock now, QObject* parent)
    : QObject(parent), draw_(std::move(draw)), now_(now ? std::move(now) : Clock(SteadyMs)) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double hz = screen->refreshRate();
        // Rates outside 1..1000 Hz keep the 16 ms default; at 144 Hz, lround(1000 / 144) gives 7
        // ms.
        if (hz >= 1 && hz <= 1000) frameMs_ = std::max(1, static_cast<int>(std::lround(1000.0 / hz)));
    }
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, &FramePacer::EndFrame);
}

void FramePacer::EndFrame() {
    due_.stop();
    if (pending_ && !drawing_) draw();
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
    const qint64 sinceDraw = now_() - lastDrawAt_;
    if (!paced_ || !drawnOnce_ || sinceDraw >= frameMs_) {
        draw();
        return;
    }
    // A timer that is already armed is left alone, so more requests never push the frame end back;
    // with 16 ms frames and 10 ms since the last drawing, it fires in 6 ms.
    if (!due_.isActive()) due_.start(static_cast<int>(std::max<qint64>(0, frameMs_ - sinceDraw)));
}

void FramePacer::Flush() {
    if (pending_ && !drawing_) draw();
}

void FramePacer::draw() {
    due_.stop();
    drawing_ = true;
    // Clears drawing_ on every way out of draw(), even when the callback throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{drawing_};
    // A request made while the drawing yields marks a newer state; the loop
    // draws it before returning, or leaves it to the frame timer when paced.
    while (pending_) {
        pending_ = false;
        drawnOnce_ = true;
        lastDrawAt_ = now_();
        ++draws_;
        if (draw_) {
            auto handler = draw_;
            handler();
        }
        // When paced, state that changed during the callback waits a whole frame rather than being
        // drawn again at once.
        if (pending_ && paced_) {
            due_.start(frameMs_);
            break;
        }
    }
}

}  // namespace platform
