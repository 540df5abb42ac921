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
    // The track's outline goes into the retained picture, so that every
    // refresh that wipes the bar keeps it.
    picPB.SetAutoRedraw(true);
    picPB.SetFillStyle(platform::FillTransparent);
    picPB.Line(picPB.fromPixelX(0), picPB.fromPixelY(0), picPB.fromPixelX(picPB.widthPx() - 1),
               picPB.fromPixelY(picPB.heightPx() - 1), session::kProgressBarColour, platform::LineShape::Box);
    picPB.SetFillStyle(platform::FillSolid);
    picPB.SetAutoRedraw(false);
}

namespace session {

void ShowProgress(const std::string& caption) {
    FrmProgressBar& f = frmProgressBar();
    f.CenterOnScreen();
    // It only shows how far the work is: the keys stay where the user left
    // them.
    f.ShowNoActivate();
    f.ZOrder(0);
    f.picPB.Refresh();
    f.labPB.SetCaption(QString::fromStdString(caption));
}

void DrawProgressBox(double from, double to) {
    FrmProgressBar& f = frmProgressBar();
    f.picPB.Line(from, 3, to, 8, std::nullopt, platform::LineShape::FilledBox);
}

void DrawProgressFraction(double fraction) { DrawProgressBox(0, 100 * std::clamp(fraction, 0.0, 1.0)); }

ProgressPacer::ProgressPacer() : lastYield_(std::chrono::steady_clock::now()) {}

void ProgressPacer::Draw(double from, double to) {
    const int endPixel = frmProgressBar().picPB.toPixelX(to);
    if (endPixel == lastEndPixel_) return;
    lastEndPixel_ = endPixel;
    DrawProgressBox(from, to);
    ++draws_;
}

namespace {
std::chrono::milliseconds yieldInterval = ProgressPacer::kYieldInterval;
}

void ProgressPacer::SetYieldInterval(std::chrono::milliseconds interval) { yieldInterval = interval; }

void ProgressPacer::MaybeYield() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastYield_ < yieldInterval) return;
    platform::DoEvents();
    // Counted from the end of the yield: the events it ran are not the
    // routine's own time.
    lastYield_ = std::chrono::steady_clock::now();
    ++yields_;
}

void HideProgress() {
    if (frmProgressBarSlot().Loaded()) frmProgressBar().Hide();
}

}  // namespace session
