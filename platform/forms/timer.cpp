#include "platform/forms/timer.h"

#include "platform/errors.h"

#include <QElapsedTimer>
#include <QPointer>

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::SetInterval(int ms) {
    if (ms < 0 || ms > 65535) throw Error(ErrInvalidValue, "Timer interval out of range");
    if (ms == interval_) return;
    interval_ = ms;
    timer_.stop();
    update();
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    update();
}

void Timer::update() {
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive()) timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void Timer::fire() {
    if (inTick_ || !Tick) return;
    inTick_ = true;
    QElapsedTimer ran;
    ran.start();
    QPointer<Timer> alive(this);  // the handler may unload the form and its timers
    auto handler = Tick;
    handler();
    if (!alive) return;
    inTick_ = false;
    // A tick that came due while the handler yielded was swallowed (Qt does
    // not enter a timer's slot again): it fires once now, however many came
    // due. Queued, so that the events waiting since the yield run first.
    if (enabled_ && interval_ > 0 && ran.elapsed() >= interval_) {
        QTimer::singleShot(0, this, [this] {
            if (enabled_ && interval_ > 0) fire();
        });
    }
}

}  // namespace platform
