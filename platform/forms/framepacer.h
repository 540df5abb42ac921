#pragma once
// Paced drawing for panels that are drawn from state. A source of ticks
// (the replay) calls Request() after every state change; the pacer runs the
// draw callback
//   - at once, on every request, while it is unpaced (a normal replay: one
//     tick a second draws every tick);
//   - at most once per display frame while it is paced (a fast replay: the
//     analysis runs every tick, the panels are drawn from the newest state
//     when the frame is due; a request inside a frame only marks the state
//     as newer, and a timer draws it when the frame ends, so the last state
//     always shows without another tick).
// The draw callback never nests: a request made while it runs (it may
// yield) is kept and drawn after it. Flush() draws a pending state at once
// (the end of a replay, a pause).
// Frame time is read from the clock given at construction (steady
// milliseconds); the frame timer's interval is what is left of the frame by
// that clock, so a test with its own clock fires the timer itself.
#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class FramePacer : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;
    // Milliseconds of a steady clock.
    static qint64 SteadyMs();

    explicit FramePacer(std::function<void()> draw, Clock now = SteadyMs, QObject* parent = nullptr);

    bool Paced() const { return paced_; }
    // Switching pacing off draws a pending state at once.
    void SetPaced(bool on);

    void Request();
    void Flush();
    // A state newer than the last drawing waits for its frame.
    bool Pending() const { return pending_; }

    // The frame length: the primary screen's refresh interval (16 ms at
    // 60 Hz, also without a screen); tests may set their own (1..1000).
    int FrameIntervalMs() const { return frameMs_; }
    void SetFrameIntervalMs(int ms);

    // Drawings made so far (for the replay's own checks and the tests).
    long long DrawCount() const { return draws_; }

    // The frame timer, armed while a newer state waits for the end of its
    // frame, and what it runs when it fires.
    bool FrameTimerActive() const { return due_.isActive(); }
    int FrameTimerIntervalMs() const { return due_.interval(); }
    void EndFrame();

private:
    void draw();

    std::function<void()> draw_;
    Clock now_;
    bool paced_ = false;
    bool pending_ = false;
    bool drawing_ = false;
    int frameMs_ = 16;
    long long draws_ = 0;
    bool drawnOnce_ = false;
    qint64 lastDrawAt_ = 0;
    QTimer due_;
};

}  // namespace platform
