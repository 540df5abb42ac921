#pragma once
// The progress window frmProgressBar: a small borderless, translucent,
// top-most window centred on the screen with a caption (labPB) and a bar
// (picPB). The bar is drawn straight onto the screen in a user scale of
// 0..100 across and 0..10 upwards; a refresh wipes it.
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

}  // namespace session
