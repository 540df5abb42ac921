/*
 * Lends the loop the main window's timer while it lives, otherwise a stopped timer of its own that
 * is built once, and moves the loop's tick onto whichever timer is in use.
 */
#include "app/shell/lent_timer.h"

namespace shell {

platform::Timer& LentTimer::Current() {
    if (lent_) return *lent_;
    if (!own_) {
        own_ = new platform::Timer();
        own_->SetEnabled(false);
        own_->SetInterval(intervalMs_);
        own_->Tick = tick_;
    }
    return *own_;
}

bool LentTimer::Use(platform::Timer* timer) {
    if (lent_ == timer) return false;
    Current().SetEnabled(false);
    lent_ = timer;
    if (timer) timer->Tick = tick_;
    return true;
}

}  // namespace shell
