#pragma once
// The empirical-suite overlay frmMain.picQZES: its four waterfall panels
// picES(0..3), the current-score lines, the two score strips and the
// gradients live here as children of the overlay; the buttons, the click map
// and the average labels are the main window's own. The suite entry points
// (InitSuitePanels, UpdateEmpiricalSuite, ShowSuiteOverlay, HideSuiteOverlay)
// are declared where their callers find them.
#include <QImage>
#include <QObject>

#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"

namespace evaluation {

class SuiteOverlayControls : public QObject {
public:
    explicit SuiteOverlayControls(platform::PictureBox* overlay);

    platform::ControlArray<platform::PictureBox> picES;    // 0 Phi A, 1 Phi B, 2 octave A, 3 octave B
    platform::ControlArray<platform::Label> labESCurrent;  // 0..3
    platform::ControlArray<platform::PictureBox> picHisES;  // 0 Phi scores, 1 octave scores
    QImage picESGradPhi, picESGradOct;
};

// The overlay's own controls, made on first use (the main window exists).
SuiteOverlayControls& SuiteControls();
bool SuiteControlsMade();

// The suite's opening notes the panels' stacking, and its closing (the
// Evaluate entry's and its own close button's) puts them back in that
// order, whatever the suite brought forward meanwhile (its Play button
// brings the input traces in front). A closing without a noted order
// changes nothing.
void NotePanelOrderForSuite();
void RestorePanelOrderAfterSuite();

// Redraws the four panels, the current scores, the averages and the strips
// for CurrentSecond without scoring or yielding.
void DrawSuiteOverlay();

// The overlay's handlers, as the mouse reaches them.
void picQZES_MouseMove(double x, double y);
void picQZES_Click();
void picES_MouseMove(int p);
void picES_Click(int p);
void picCloseES_Click();
void picESPlay_Click();
void picNote_Click(int n);

}  // namespace evaluation
