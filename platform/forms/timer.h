#pragma once
// The classic timer control: Interval in milliseconds and Enabled; it fires
// while both allow it (Interval 0 never fires). A tick does not nest: while
// a handler runs (and yields), the same timer does not fire again; a tick
// that came due meanwhile fires once after the handler returns.
#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    std::function<void()> Tick;

    int Interval() const { return interval_; }
    // 0..65535 as on the classic platform, else 380. A change restarts the
    // count of a running timer.
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    // Enabling starts the count anew; enabling a running timer changes
    // nothing.
    void SetEnabled(bool on);
    bool Running() const { return timer_.isActive(); }

private:
    void update();
    void fire();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
};

}  // namespace platform
