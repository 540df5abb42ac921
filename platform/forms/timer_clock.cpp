#include "platform/forms/timer_clock.h"

#include "platform/errors.h"
#include "platform/forms/timer.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
SteppedClock* installed = nullptr;
}

qint64 TimerNowMs() {
    if (installed) return installed->NowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SteppedClock::SteppedClock() {
    if (installed) throw Error(ErrInvalidProcedureCall, "A stepped clock is installed already");
    installed = this;
    Timer::UseClock(this);
}

SteppedClock::~SteppedClock() {
    installed = nullptr;
    Timer::UseClock(nullptr);
}

SteppedClock* SteppedClock::Installed() { return installed; }

void SteppedClock::arm(Timer* timer) {
    disarm(timer);
    armed_.push_back({timer, now_ + timer->interval_, ++order_});
    timer->clock_ = this;
}

void SteppedClock::disarm(Timer* timer) {
    std::erase_if(armed_, [timer](const Armed& a) { return a.timer == timer; });
    if (timer->clock_ == this) timer->clock_ = nullptr;
}

SteppedClock::Armed* SteppedClock::earliest() {
    auto it = std::min_element(armed_.begin(), armed_.end(), [](const Armed& a, const Armed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    return it == armed_.end() ? nullptr : &*it;
}

std::optional<qint64> SteppedClock::NextDueMs() const {
    if (armed_.empty()) return std::nullopt;
    qint64 due = armed_.front().due;
    for (const Armed& a : armed_) due = std::min(due, a.due);
    return due;
}

void SteppedClock::Advance(qint64 ms) {
    if (ms < 0) throw Error(ErrInvalidValue, "A clock does not step back");
    const qint64 target = now_ + ms;
    // Each round takes the timer due first. A handler may arm, disarm or
    // delete timers, or step the clock itself (time passing while it
    // yields), so nothing is kept across the call but the target.
    for (Armed* next = earliest(); next && next->due <= target; next = earliest()) {
        Timer* timer = next->timer;
        const int interval = timer->interval_;
        if (timer->inTick_) {
            // Its handler runs further up: the ticks due within this step are
            // swallowed, and the handler's return fires the timer once.
            next->due += ((target - next->due) / interval + 1) * interval;
            continue;
        }
        now_ = std::max(now_, next->due);
        next->due = now_ + interval;
        next->order = ++order_;
        timer->fire();
    }
    now_ = std::max(now_, target);
}

bool SteppedClock::AdvanceToNextDue() {
    const std::optional<qint64> due = NextDueMs();
    if (!due) return false;
    Advance(std::max<qint64>(0, *due - now_));
    return true;
}

}  // namespace platform
