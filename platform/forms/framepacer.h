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
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class FramePacer : public QObject {
    Q_OBJECT
public:
    explicit FramePacer(std::function<void()> draw, QObject* parent = nullptr);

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

private:
    void draw();

    std::function<void()> draw_;
    bool paced_ = false;
    bool pending_ = false;
    bool drawing_ = false;
    int frameMs_ = 16;
    long long draws_ = 0;
    QElapsedTimer sinceDraw_;
    QTimer due_;
};

}  // namespace platform
