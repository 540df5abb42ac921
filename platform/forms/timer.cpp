#include "platform/forms/timer.h"

#include "platform/errors.h"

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
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTick_};
    auto handler = Tick;
    handler();
}

}  // namespace platform
