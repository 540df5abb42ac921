// The spectrogram window's mouse work on the page, the threshold knob and
// the sizers, and its printing: the handlers that change the view or the
// window's place, kept apart from the controls' set-up and layout.
#include <algorithm>
#include <cstdint>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/spectrogram_drawing.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/session/caption_text.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/look/frm_frame.h"
#include "platform/errors.h"
#include "platform/forms/printer.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

// Pointer coordinates arrive as doubles in twips; they are rounded through platform::RoundHalfEven
// and narrowed to int32 so they can be compared with the integer drag anchors.
std::int32_t Whole(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

}  // namespace

// ---- the page -------------------------------------------------------------------------

void FrmSpectrogram::picSG_MouseDown(int, int, double, double) {
    // With the selection tool on, a press only shows the not-available message and leaves every
    // drag value as it was.
    if (SelectionToolOn) {
        session::ShowMessage(session::kMsgNotAvailable, session::MsgOk);
    } else if (SpacingToolOn || DepthToolOn) {
        // Before the first preview of a spacing or depth drag, the page is cleared and auto-redraw
        // is turned off; the release redraws the whole page through timDrawSG_Timer.
        picSG.Cls();
        picSG.SetAutoRedraw(false);
        DrawPreview();
    }
}

// The left button (1) drags. Any other move only takes the anchor anew at the pointer, so the next
// press drags from where the pointer is.
void FrmSpectrogram::picSG_MouseMove(int button, int, double, double y) {
    ResetHoverLook();
    const std::int32_t py = Whole(y);
    if (HandToolOn) {
        if (button != 1) {
            DragY = py;
            return;
        }
        // The page moves up only while its bottom edge lies below the bottom sizer's top, and down
        // only while its top lies above HomeTop. Otherwise DragY follows the pointer, so turning
        // back moves the page at once.
        const bool up = py < DragY && picSG.Top() + picSG.Height() > ScaleHeight() - picBSizer.Height();
        const bool down = py > DragY && picSG.Top() < HomeTop();
        if (up || down)
            picSG.SetTop(picSG.Top() + py - DragY);
        else
            DragY = py;
    } else if (SpacingToolOn || DepthToolOn) {
        // The reference chooses the spacing or the depth anchor. Hovering without a button stores
        // the pointer's y and the current value, which the next drag measures from.
        evaluation::RowDragAnchor& anchor = SpacingToolOn ? SpacingAnchor : DepthAnchor;
        if (button != 1) {
            DragY = py;
            anchor = {static_cast<double>(py), SpacingToolOn ? View.RowSpacing : View.RowDepth};
            return;
        }
        if (SpacingToolOn)
            View.RowSpacing = evaluation::DragRowSpacing(anchor, py);
        else
            View.RowDepth = evaluation::DragRowDepth(anchor, py);
        // DragY copies the anchor's y, because DragRowSpacing moves the anchor to the pointer at
        // either end of the spacing range.
        DragY = static_cast<std::int32_t>(anchor.y);
        DrawPreview();
        // Yielding after each preview lets the drawing show while the drag goes on.
        platform::DoEvents();
    }
}

// The release redraws the full page through the draw timer's handler, whichever tool is on.
void FrmSpectrogram::picSG_MouseUp(int, int, double, double) { timDrawSG_Timer(); }

// ---- the threshold knob -------------------------------------------------------------------

void FrmSpectrogram::Knob_MouseDown(double trackX) {
    // The press swaps the raised face for the pressed face at the same left edge and brings the
    // pressed face to the top.
    picL100Down.SetLeft(picL100Up.Left());
    picL100Down.SetVisible(true);
    picL100Down.ZOrder(0);
    picL100Up.SetVisible(false);
    // The pointer's and the knob's positions at the press; each move adds the pointer's travel to
    // the knob's start.
    KnobPressX = Whole(trackX);
    KnobPressLeft = Whole(picL100Down.Left());
    KnobDragging = true;
    // Hiding the pressed face ends Qt's hold on it: the track takes the
    // pointer until the release, wherever the pointer goes.
    picL100.grabMouse();
}

void FrmSpectrogram::Knob_MouseMove(int button, double trackX) {
    if (!KnobDragging || button != 1) return;
    // Example: a press at 500 with the knob at 1200 and the pointer now at 800 gives 1500. The
    // int16 clamp only narrows the value; SpectrogramThresholdFromSlider then clamps pos into the
    // track in place.
    auto pos = static_cast<std::int16_t>(std::clamp<std::int32_t>(Whole(trackX) - KnobPressX + KnobPressLeft,
                                                                   INT16_MIN, INT16_MAX));
    SpectrogramSettings.SpectrogramThreshold = static_cast<std::int16_t>(SpectrogramThresholdFromSlider(pos));
    platform::DoEvents();
    // The stored knob place changes only together with the threshold, so the saved place always
    // matches a threshold value.
    if (SpectrogramSettings.SpectrogramThreshold != KnobLastThreshold) {
        KnobLastThreshold = SpectrogramSettings.SpectrogramThreshold;
        SpectrogramSettings.SpectrogramThresholdKnob = pos;
    }
    picL100Down.SetLeft(pos);
}

// The release frees the pointer grab, puts the raised face where the pressed face ended, selects
// tool 0 and redraws the page with the new threshold.
void FrmSpectrogram::Knob_MouseUp() {
    if (!KnobDragging) return;
    KnobDragging = false;
    picL100.releaseMouse();
    picL100Up.SetLeft(picL100Down.Left());
    picL100Up.SetVisible(true);
    picL100Down.SetVisible(false);
    SelectTool(0);
    DrawPage();
}

// ---- moving and sizing ------------------------------------------------------------------------

void FrmSpectrogram::BeginMoveFrame(int handle, double x, double y) {
    // A call with button 0 records the press point before the frame outline is laid over the
    // window as a top-most window.
    MoveFrame(handle, 0, x, y);
    FrmFrame& frame = frmFrame();
    frame.SetTopMost(true);
    frame.Move(Left(), Top(), Width(), Height());
    frame.FitBorder();
    frame.Show();
}

// The handle chooses the change: 0 moves the window, 1 sizes its width, 2 its height and 3 both.
// Button 0 records the press point, skipping x for handle 2 and y for handle 1.
void FrmSpectrogram::MoveFrame(int handle, int button, double x, double y) {
    if (button == 0) {
        if (handle != 2) DragX = Whole(x);
        if (handle != 1) DragY = Whole(y);
        return;
    }
    if (button != 1 || !frmFrameSlot().Loaded() || !frmFrame().Visible()) return;
    FrmFrame& frame = frmFrame();
    double left = Left(), top = Top(), w = Width(), h = Height();
    if (handle == 0) {
        // The window stays where it is until EndMoveFrame. Each move therefore places the frame at
        // the window's rectangle plus the pointer's travel since the press.
        left += x - DragX;
        top += y - DragY;
    }
    // The width and height never go below MinWindowWidth and MinWindowHeight, whatever the travel.
    if (handle == 1 || handle == 3) w = std::max<double>(w + x - DragX, MinWindowWidth);
    if (handle == 2 || handle == 3) h = std::max<double>(h + y - DragY, MinWindowHeight);
    frame.Move(left, top, w, h);
    frame.FitBorder();
}

// The window takes the frame's rectangle, lays itself out, draws the page frame, and leaves the
// page contents to the draw timer.
void FrmSpectrogram::EndMoveFrame() {
    if (!frmFrameSlot().Loaded() || !frmFrame().Visible()) return;
    FrmFrame& frame = frmFrame();
    frame.Hide();
    Move(frame.Left(), frame.Top(), frame.Width(), frame.Height());
    LayoutSpectrogram(true);
    evaluation::SpectrogramSource src = Source();
    evaluation::DrawSpectrogramFrame(picSG, View, src);
    timDrawSG.SetEnabled(true);
}

// ---- printing -----------------------------------------------------------------------------------

void FrmSpectrogram::printSG() {
    // The window is hidden while printing. Cancel and invalid-value errors pass silently and any
    // other platform error is reported. In every case the window is laid out, redraw is queued and
    // the window is shown again.
    Hide();
    try {
        platform::ShowPrinterDialog();
        platform::DoEvents();
        platform::Printer& printer = platform::ThePrinter();
        printer.SetDocName(session::PrintJobName(
            session::kTxtSpectrogramTitle, QString::fromStdString(session::GetFileNameOfPath(Session.SessionFilePath))));
        // The page is drawn at the printer's width with the session's page aspect and then painted
        // over the full printer page.
        const QImage page = evaluation::DrawSpectrogramPrintPage(View, Source(), printer.Width(), Session.PageAspect);
        platform::DoEvents();
        printer.PaintPictureFullPage(page);
        printer.EndDoc();
    } catch (const platform::Error& e) {
        if (e.number() != platform::ErrCancelled && e.number() != platform::ErrInvalidValue) {
            session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
            session::TellStatus(session::kTxtStatusError);
        }
    }
    LayoutSpectrogram(true);
    timDrawSG.SetEnabled(true);
    Show();
}
