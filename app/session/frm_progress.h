#pragma once
// The progress window frmProgressBar: a small borderless, translucent,
// top-most window centred on the screen with a caption (labPB) and a bar
// (picPB). The bar is drawn straight onto the screen in a user scale of
// 0..100 across and 0..10 upwards; a refresh wipes it, leaving the outline of
// the track, which shows how long the full bar is.
#include <chrono>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmProgressBar : public platform::Form {
    Q_OBJECT
public:
    FrmProgressBar();

    platform::Label labPB;
    platform::PictureBox picPB;

protected:
    void Form_Load() override;
};

PLATFORM_FORM(FrmProgressBar, frmProgressBar)

namespace session {

// Bar colour (fore and fill), &HBBGGRR.
inline constexpr unsigned kProgressBarColour = 0x8468AB;

// Shows the progress window centred on the screen with an empty bar and the
// caption (UTF-8), e.g. "loading..".
void ShowProgress(const std::string& caption);
// Draws the filled bar segment from x = from to x = to (0..100) between
// heights 3 and 8 of the bar's scale.
void DrawProgressBox(double from, double to);
// The same from 0 to fraction · 100 (fraction 0..1).
void DrawProgressFraction(double fraction);
// Hides the progress window; it stays loaded for the next use.
void HideProgress();

// For long routines that report progress many thousand times: the bar is
// drawn only when its drawn end reaches another pixel column, and the routine
// yields at most once per kYieldInterval. The bar grows and the window
// answers as before, for a small share of the cost of drawing and yielding at
// every step.
class ProgressPacer {
public:
    static constexpr std::chrono::milliseconds kYieldInterval{16};

    ProgressPacer();
    // DrawProgressBox(from, to) when `to` falls on another pixel column than
    // the last box drawn.
    void Draw(double from, double to);
    // DoEvents once the yield interval (kYieldInterval unless set) has
    // passed since the last yield or since the pacer was made.
    void MaybeYield();
    // For tests that act inside a routine's yields: 0 yields at every call.
    static void SetYieldInterval(std::chrono::milliseconds interval);

    int Draws() const { return draws_; }
    int Yields() const { return yields_; }

private:
    int lastEndPixel_ = -1;
    std::chrono::steady_clock::time_point lastYield_;
    int draws_ = 0;
    int yields_ = 0;
};

}  // namespace session
