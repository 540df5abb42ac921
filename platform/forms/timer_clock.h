#pragma once
// Where the program's timers (platform::Timer) take their time from.
//
// By default they are Qt timers counting real time. A test that makes a
// SteppedClock takes them off real time for the clock's lifetime: time then
// stands still until the test steps it, and a step fires every timer that
// comes due within it, in the order they come due (timers due at the same
// moment in the order they were armed), each at its own moment: NowMs()
// inside a handler reads the moment it was due. A timer's tick does not
// nest here either: a step made while a handler runs (the handler yields,
// and time passes) fires the other timers that come due, swallows the
// running timer's own ticks, and that timer fires once after its handler
// returns, queued as with real time.
//
// Timers armed when the clock is made count from its start; timers still
// armed when it goes count their interval anew on real time.
#include <QtGlobal>

#include <optional>
#include <vector>

namespace platform {

class Timer;

// Milliseconds of the timers' time: the stepped clock's while one is
// installed, else a steady real clock.
qint64 TimerNowMs();

class SteppedClock {
public:
    // Installs itself; one at a time (a second throws ErrInvalidProcedureCall).
    SteppedClock();
    ~SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    static SteppedClock* Installed();

    qint64 NowMs() const { return now_; }
    // Moves time on by `ms` (>= 0, else ErrInvalidValue), firing what comes
    // due on the way.
    void Advance(qint64 ms);
    // Moves time to the next moment a timer is due and fires what is due
    // then; false, and time unchanged, while no timer is armed.
    bool AdvanceToNextDue();
    // The next moment a timer is due, if one is armed (a running handler's
    // own timer included).
    std::optional<qint64> NextDueMs() const;
    // Timers armed now.
    int ArmedCount() const { return static_cast<int>(armed_.size()); }

private:
    friend class Timer;
    struct Armed {
        Timer* timer;
        qint64 due;
        unsigned long long order;  // arming order, for timers due together
    };
    void arm(Timer* timer);
    void disarm(Timer* timer);
    bool armed(const Timer* timer) const;
    Armed* earliest();

    qint64 now_ = 0;
    unsigned long long order_ = 0;
    std::vector<Armed> armed_;
};

}  // namespace platform
