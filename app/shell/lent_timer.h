#pragma once
// The timer a loop of the main window runs on: the main window lends one of
// its timer controls once it is built; until then (and in tests without the
// window) a timer of the loop's own stands in, so the loop runs either way.
#include <QPointer>

#include <functional>

#include "platform/forms/timer.h"

namespace shell {

class LentTimer {
public:
    LentTimer(int intervalMs, std::function<void()> tick) : intervalMs_(intervalMs), tick_(std::move(tick)) {}

    // The lent timer while it lives, else the own one (made, stopped, on
    // first use).
    platform::Timer& Current();
    // Stops the current timer and runs the loop on `timer` (nullptr: the own
    // one again), giving it the loop's tick; false when `timer` is already
    // the one in use. The caller then sets the new timer going as its state
    // says.
    bool Use(platform::Timer* timer);

private:
    int intervalMs_;
    std::function<void()> tick_;
    // Guarded: the main window's timer dies with its window, before the
    // window's destroyed signal tells us to let go of it.
    QPointer<platform::Timer> lent_;
    // Never deleted, so it outlives every window.
    platform::Timer* own_ = nullptr;
};

}  // namespace shell
