#include "platform/forms/timer.h"

#include "platform/errors.h"
#include "platform/forms/timer_clock.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// Every timer alive, so that a clock installed or removed takes over the
// running ones. Timers live on the interface thread only. Never freed: forms
// held in static storage are destroyed after it at exit.
std::vector<Timer*>& allTimers() {
    static auto* timers = new std::vector<Timer*>;
    return *timers;
}
}  // namespace

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
    allTimers().push_back(this);
}

Timer::~Timer() {
    stop();
    std::erase(allTimers(), this);
}

bool Timer::Running() const { return clock_ != nullptr || timer_.isActive(); }

void Timer::SetInterval(int ms) {
    if (ms < 0 || ms > 65535) throw Error(ErrInvalidValue, "Timer interval out of range");
    if (ms == interval_) return;
    interval_ = ms;
    stop();
    update();
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    update();
}

void Timer::update() {
    if (enabled_ && interval_ > 0) {
        if (!Running()) start();
    } else {
        stop();
    }
}

void Timer::start() {
    if (SteppedClock* clock = SteppedClock::Installed())
        clock->arm(this);
    else
        timer_.start(interval_);
}

void Timer::stop() {
    timer_.stop();
    if (clock_) clock_->disarm(this);
}

void Timer::UseClock(SteppedClock* clock) {
    for (Timer* t : allTimers()) {
        if (!t->Running()) continue;
        t->stop();
        if (clock)
            clock->arm(t);
        else
            t->timer_.start(t->interval_);
    }
}

void Timer::fire() {
    if (inTick_ || !Tick) return;
    inTick_ = true;
    const SteppedClock* const clock = SteppedClock::Installed();
    const qint64 began = TimerNowMs();
    QPointer<Timer> alive(this);  // the handler may unload the form and its timers
    auto handler = Tick;
    handler();
    if (!alive) return;
    inTick_ = false;
    // A tick that came due while the handler yielded was swallowed (Qt does
    // not enter a timer's slot again, nor does the stepped clock): it fires
    // once now, however many came due. Queued, so that the events waiting
    // since the yield run first.
    const bool cameDue = clock == SteppedClock::Installed() && TimerNowMs() - began >= interval_;
    if (enabled_ && interval_ > 0 && cameDue) {
        QTimer::singleShot(0, this, [this] {
            if (enabled_ && interval_ > 0) fire();
        });
    }
}

}  // namespace platform
