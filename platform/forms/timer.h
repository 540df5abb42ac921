#pragma once
// The classic timer control: Interval in milliseconds and Enabled; it fires
// while both allow it (Interval 0 never fires). A tick does not nest: while
// a handler runs (and yields), the same timer does not fire again; a tick
// that came due meanwhile fires once after the handler returns.
//
// Time is real (a Qt timer) unless a test has installed a SteppedClock
// (timer_clock.h); the rules above hold on either.
#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class SteppedClock;

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    std::function<void()> Tick;

    int Interval() const { return interval_; }
    // 0..65535 as on the classic platform, else 380. A change restarts the
    // count of a running timer.
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    // Enabling starts the count anew; enabling a running timer changes
    // nothing.
    void SetEnabled(bool on);
    bool Running() const;

private:
    friend class SteppedClock;
    // Moves every running timer onto `clock` (nullptr: back onto Qt's),
    // each counting its interval anew.
    static void UseClock(SteppedClock* clock);

    void update();
    void start();
    void stop();
    void fire();

    QTimer timer_;
    SteppedClock* clock_ = nullptr;  // the clock it is armed on, if any
    int interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
};

}  // namespace platform
