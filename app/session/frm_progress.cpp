#include "app/session/frm_progress.h"

#include <algorithm>

#include "platform/forms/toolkit.h"

FrmProgressBar::FrmProgressBar() : labPB(this), picPB(this) {
    SetShowInTaskbar(false);
    Move(0, 0, 6690, 1605);

    labPB.SetFont(platform::MakeFont("Arial", 12, true));
    labPB.SetBackStyle(0);
    labPB.SetAutoSize(false);
    labPB.Move(240, 240, 6210, 375);

    picPB.Move(240, 780, 6210, 555);
}

void FrmProgressBar::Form_Load() {
    SetAlpha(220);
    SetTopMost(true);
    // Upward scale: 0 at the bottom edge, 10 at the top.
    picPB.SetScaleLeft(0);
    picPB.SetScaleWidth(100);
    picPB.SetScaleTop(10);
    picPB.SetScaleHeight(-10);
    picPB.SetForeColor(session::kProgressBarColour);
    picPB.SetFillColor(session::kProgressBarColour);
    picPB.SetFillStyle(platform::FillSolid);
    picPB.SetAutoRedraw(false);
}

namespace session {

void ShowProgress(const std::string& caption) {
    FrmProgressBar& f = frmProgressBar();
    f.CenterOnScreen();
    f.Show();
    f.picPB.Refresh();
    f.labPB.SetCaption(QString::fromStdString(caption));
}

void DrawProgressBox(double from, double to) {
    FrmProgressBar& f = frmProgressBar();
    f.picPB.Line(from, 3, to, 8, std::nullopt, platform::LineShape::FilledBox);
}

void DrawProgressFraction(double fraction) { DrawProgressBox(0, 100 * std::clamp(fraction, 0.0, 1.0)); }

void HideProgress() {
    if (frmProgressBarSlot().Loaded()) frmProgressBar().Hide();
}

}  // namespace session
