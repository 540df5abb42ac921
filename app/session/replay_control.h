#pragma once
// The replay loop and the panels it draws, as the windows below the shell
// reach them: a window that loads a session, starts a scan or re-lays out
// the panels pauses or rewinds the replay through this interface, which the
// commands install as the program starts (app/commands/wiring.cpp).
// Until one is installed a do-nothing replay answers, its timer off, and
// tells each call as an unset hook is told (app/session/hooks.h).

namespace session {

// The buttons of the replay's face painter: the replay and stop buttons on
// the input panel's title bar, the start and stop buttons of sampling.
inline constexpr int kReplayButton = 0;
inline constexpr int kStopButton = 1;
inline constexpr int kStartSamplingButton = 2;
inline constexpr int kStopSamplingButton = 3;
// The rest faces of the replay and stop buttons in their strip (the pressed
// and hover cells are the buttons' own).
inline constexpr int kReplayIdleCell = 1;
inline constexpr int kStopIdleCell = 2;
inline constexpr int kReplayRunningCell = 3;
inline constexpr int kReplayDisabledCell = 4;
inline constexpr int kStopDisabledCell = 5;

class ReplayControl {
public:
    virtual ~ReplayControl() = default;
    // The replay timer is enabled.
    virtual bool TimerEnabled() const { return false; }
    // Disables the timer as a press on an input trace does.
    virtual void StopTimer() {}
    // Pauses the replay; ReplayPos is kept.
    virtual void Pause() {}
    // Puts the replay back on the first second.
    virtual void Rewind() {}
    // Paints face `cell` on button `button` (the constants above).
    virtual void PaintButtonFace(int /*button*/, int /*cell*/) {}
    // The first full paint of the analysis panels.
    virtual void RedrawPanels() {}
    // Re-lays out all five panels (redraw: draw them again at once).
    virtual void LayoutPanels(bool /*redraw*/) {}
};

// The replay in effect; nullptr puts the do-nothing one back.
void InstallReplayControl(ReplayControl* control);
ReplayControl& Replay();

}  // namespace session
