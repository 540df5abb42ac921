/*
 * Draws each channel's raw input samples for the four seconds ending at a given second, with a
 * microvolt grid, second ticks and the hemisphere caption, into either the visible picture or its
 * buffer picture. A draw is skipped when the second matches the channel's last drawn second,
 * unless ForceTraceRedraw is set, and each draw that passes that check clears the flag.
 * LayoutInputPanel sizes the four pictures and derives TraceXScale, which places both the samples
 * and the ticks. ScrollInputTraces turns a drag into a replay position and runs the second chain
 * for it.
 */
#include "app/panels/input_trace_panel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_state.h"
#include "app/panels/second_chain.h"
#include "app/panels/panels.h"
#include "app/session/language_pack.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/look/skin_table.h"
#include "app/shell/state.h"
#include "platform/forms/toolkit.h"

namespace panels {

namespace {

using platform::PictureBox;

// Rounds to the nearest whole value; halves go to even under the default rounding mode.
double Whole(double v) { return std::nearbyint(v); }

void DrawTrace(int ch, PictureBox* target, std::int32_t second) {
    PanelControls& p = Panels();
    PictureBox* visible = ch == 0 ? p.picIA.data() : p.picIB.data();
    PictureBox* buffer = ch == 0 ? p.picIAP.data() : p.picIBP.data();
    const std::vector<float>& samples = ch == 0 ? Session.SampleA : Session.SampleB;
    std::int32_t& last = ch == 0 ? Analysis.LastTraceSecond : Analysis.LastTraceSecondB;
    // The time label is updated before the skip check, so the clock follows every call, even a
    // call that draws nothing.
    if (second < 2) second = 2;
    if (p.labPTime) {
        const int before = p.labPTime->Width();
        p.labPTime->SetCaption(QString::fromStdString(session::FormatRecordingTime(second)));
        // From the hour on the clock is wider: it stays centred on its bar.
        if (p.labPTime->Width() != before) PlaceTimeLabel();
    }
    platform::DoEvents();
    if (second == last && !Analysis.ForceTraceRedraw) return;
    Analysis.ForceTraceRedraw = false;
    if (!target || !visible || !buffer) return;

    // Drawing on the visible picture: a cleared buffer image becomes its background, and
    // AutoRedraw goes off so the lines land directly on the screen. Drawing on the buffer: the
    // buffer is cleared and redrawn, and its image is copied into the visible picture at the end.
    if (target == visible) {
        if (visible->AutoRedraw()) {
            buffer->SetAutoRedraw(true);
            buffer->Cls();
            visible->SetPicture(buffer->Image());
            visible->SetAutoRedraw(false);
        }
        visible->Refresh();
    } else {
        buffer->SetAutoRedraw(true);
        buffer->Cls();
        visible->SetAutoRedraw(true);
        buffer->Refresh();
    }
    PictureBox& t = *target;
    t.SetDrawWidth(1);
    t.SetFontName("MS Sans Serif");
    const std::uint32_t c4 = look::SkinColor(look::kSkinGrid);
    const double right = t.ScaleLeft() + t.ScaleWidth();
    const double th = t.TextHeight("0");

    const double gridLeft = Whole(t.TextWidth("+25uV*"));
    // The scale runs 0..1000 with y rising upward, so 500 is zero and 750 and 250 are ±25 µV.
    for (double y : {500.0, 750.0, 250.0}) t.Line(gridLeft, y, right, y, c4);
    const double labelRight = Whole(t.TextWidth("+25uV"));
    // Positions are measured with the plain-text form, so labels printed with the micro sign land
    // where the ASCII text would.
    auto label = [&](const QString& text, const QString& measured, double y) {
        t.SetCurrentX(labelRight - t.TextWidth(measured));
        t.SetCurrentY(y + th / 2);
        t.Print(text);
    };
    label(QString::fromUtf8("+25\u00b5V"), "+25uV", 750);
    label(QString::fromUtf8("-25\u00b5V"), "-25uV", 250);
    // Placed as if it were "0uV", so the "0" starts where that wider text would start.
    label("0", "0uV", 500);

    const double w = Whole(t.TextWidth("00:00"));
    const double perSecond = Analysis.TraceUnitsPerSecond * Panel.TraceXScale;
    // Ticks mark the newest second and each of the four before it, perSecond apart, going leftward
    // from half a label in from the right edge.
    for (int j = 0; j <= 4; ++j) {
        const double x = t.ScaleWidth() - w / 2 - j * perSecond;
        t.Line(x, th, x, 1000, c4);
        QString text;
        // Seconds before the start, or any second without a recording, read "--:--".
        if (second - j < 0 || Session.SessionSeconds < 1)
            text = "--:--";
        else
            text = QString::fromStdString(session::FormatRecordingTime(second - j));
        // Once sampling has stopped, the session's last second reads "end".
        if (second - j == Session.SessionSeconds && !Shell.Sampling && Session.SessionSeconds > 1) text = "end";
        // A label with the hours is wider than the room kept for "00:00":
        // the newest one ends at the right edge instead of past it.
        t.SetCurrentX(std::min(x - t.TextWidth(text) / 2, right - t.TextWidth(text)));
        t.SetCurrentY(th);
        t.Print(text);
    }

    t.SetFontName("Arial");
    t.SetCurrentX(w + t.TextWidth("  "));
    t.SetCurrentY(t.ScaleTop());
    t.Print(QString::fromStdString(session::Txt(ch == 0 ? session::kTxtHemisphereA : session::kTxtHemisphereB)));
    t.SetFontName("MS Sans Serif");

    const std::uint32_t c5 = look::SkinColor(look::kSkinTrace);
    // Eight units of TraceXScale per sample: 512 samples times 8 make 4096, the divisor that
    // layout used to fit the span into the width.
    const double step = 8 * Panel.TraceXScale;
    const double x0 = t.ScaleWidth() - w / 2;
    // At 128 samples per second, second 10 gives newest index 1280 and oldest drawn index 769.
    const std::int64_t newest = static_cast<std::int64_t>(second) * 128;
    const std::int64_t capacity = static_cast<std::int64_t>(samples.size()) - 1;
    // Interleaved passes, so a slow screen shows the whole span filling in.
    for (int i = 0; i <= 7; ++i) {
        for (int n = 0; n <= 63; ++n) {
            const int seg = 8 * n + i;
            const std::int64_t s = newest - seg;
            // Segments that would read at index 1 or below, or past the buffer's end, are skipped.
            if (s - 1 <= 1 || s > capacity) continue;
            // Ten units per sample value, so a value of 25 reaches the +25 µV line at 750.
            t.Line(x0 - step * seg, 500 + 10.0 * samples[static_cast<std::size_t>(s)], x0 - step * (seg + 1),
                   500 + 10.0 * samples[static_cast<std::size_t>(s - 1)], c5);
        }
    }
    if (target == buffer) visible->SetPicture(buffer->Image());
    // Recorded only after a real draw, so the skip check compares against what is shown.
    last = second;
}

}  // namespace

void DrawInputTraceA(PictureBox* target, std::int32_t second) { DrawTrace(0, target, second); }
void DrawInputTraceB(PictureBox* target, std::int32_t second) { DrawTrace(1, target, second); }

// The flag is set before each call because each draw clears it.
void RedrawTraceBuffers() {
    Analysis.ForceTraceRedraw = true;
    DrawInputTraceA(Panels().picIAP, Session.ReplayPos);
    Analysis.ForceTraceRedraw = true;
    DrawInputTraceB(Panels().picIBP, Session.ReplayPos);
}

// Redraws into the buffers the seconds last drawn, for channels that have drawn at least once.
void RedrawShownTraces() {
    if (Analysis.LastTraceSecond > 0) {
        Analysis.ForceTraceRedraw = true;
        DrawInputTraceA(Panels().picIAP, Analysis.LastTraceSecond);
    }
    if (Analysis.LastTraceSecondB > 0) {
        Analysis.ForceTraceRedraw = true;
        DrawInputTraceB(Panels().picIBP, Analysis.LastTraceSecondB);
    }
}

void LayoutInputPanel(bool redraw) {
    // Nothing is laid out while sampling with screens locked.
    if (Shell.Sampling && Shell.LockScreensDuringSampling) return;
    PanelControls& p = Panels();
    PictureBox* f = p.frame[0];
    if (!f || !p.picIA || !p.picIB || !p.picIAP || !p.picIBP) return;
    const double bar = TitleBarHeight(0);
    const bool wide = f->ScaleWidth() >= Shell.MinModuleWidth;
    const bool high = f->ScaleHeight() >= Shell.MinModuleHeight;
    // A frame smaller than the minimum keeps the pictures' current size in that direction.
    const double w = wide ? std::max(15.0, f->ScaleWidth() - 240) : p.picIA->Width();
    const double h = high ? std::max(15.0, std::floor((f->ScaleHeight() - bar) / 2) - 180) : p.picIA->Height();
    p.picIA->Move(120, bar + 120, w, h);
    p.picIAP->Move(p.picIAP->Left(), p.picIAP->Top(), w, h);
    p.picIB->Move(120, p.picIA->Top() + h + 120, w, h);
    p.picIBP->Move(p.picIBP->Left(), p.picIBP->Top(), w, h);
    for (PictureBox* pic : {p.picIA.data(), p.picIAP.data(), p.picIB.data(), p.picIBP.data()})
        pic->Scale(0, 1000, 1000, 0);
    // For example, a ScaleWidth of 1000 less label widths of 60 and 70 gives 870/4096, about
    // 0.212.
    Panel.TraceXScale = (p.picIA->ScaleWidth() - p.picIA->TextWidth("00:00") - p.picIA->TextWidth("+25uV")) / 4096.0;
    PlaceTimeLabel();
    PaintModuleSkin(0);
    ApplyPanelSkin(0);
    if (redraw) RedrawTraceBuffers();
}

// Button 0 records the start and picks a step zone from y. With y rising upward, 2y/1000 rounded
// gives zone 0 for y up to 250, zone 1 for y up to 750, and zone 2 above that; the zone selects
// the cursor and a step of 1, 5 or 30 seconds.
void ScrollInputTraces(int button, double x, double y) {
    PanelControls& p = Panels();
    PanelState& d = Panel;
    if (!p.picIA) return;
    if (button == 0) {
        d.TraceDragStartX = x;
        d.TraceDragStartSecond = static_cast<std::int16_t>(std::clamp<std::int32_t>(Session.ReplayPos, -32768, 32767));
        // A pointer held outside the picture would give a zone beyond the three.
        d.TraceStepZone = static_cast<std::int16_t>(std::clamp(std::nearbyint(2.0 * y / 1000.0), 0.0, 2.0));
        for (PictureBox* pic : {p.picIA.data(), p.picIB.data()}) {
            if (!pic) continue;
            pic->SetMouseIcon(p.sliderX[static_cast<std::size_t>(d.TraceStepZone)]);
            pic->SetMousePointer(platform::PointerCustom);
        }
        d.TraceDragScale = p.picIA->Width() * 10.0 / 5000.0;
        static constexpr double kStep[3] = {1, 5, 30};
        d.TraceStepSeconds = kStep[d.TraceStepZone];
        return;
    }
    if (button != 1) return;
    // Without a recording there is no second to go to.
    if (Session.SessionSeconds < 1) return;
    // The travel in whole twips, so that a pointer moved by exactly 500 twips
    // lands on the half that rounds to even rather than on a float's residue.
    const double travel = std::nearbyint((x - d.TraceDragStartX) / p.picIA->ScaleWidth() * d.TraceDragScale * 500);
    // One step per 500 units of travel, since the 0.5 offset rounds half to even: 500 gives 0, 750
    // gives 1, 1000 gives 2, and -250 gives -1.
    const double steps = std::nearbyint(travel / 500 - 0.5);
    std::int32_t pos = static_cast<std::int32_t>(d.TraceDragStartSecond + d.TraceStepSeconds * steps);
    // At either end the drag restarts from the clamped position, so turning back moves at once.
    if (pos < 1) {
        pos = 1;
        d.TraceDragStartX = x;
        d.TraceDragStartSecond = 1;
    }
    if (pos > Session.SessionSeconds) {
        pos = Session.SessionSeconds;
        d.TraceDragStartX = x;
        d.TraceDragStartSecond = static_cast<std::int16_t>(std::min<std::int32_t>(Session.SessionSeconds, 32767));
    }
    // ReplayPos follows each move, but the chain runs only for a new second other than 1, outside
    // loading, saving and locked sampling.
    Session.ReplayPos = pos;
    if (pos == Analysis.LastChainSecond || pos == 1 || Session.LoadingSession || Session.SavingSession ||
        (Shell.Sampling && Shell.LockScreensDuringSampling))
        return;
    // The direction is taken before LastChainSecond is overwritten.
    Analysis.SteppingBackward = pos < Analysis.LastChainSecond;
    Analysis.LastChainSecond = pos;
    Session.CurrentSecond = pos;
    RunSecondChain(true, pos);
}

}  // namespace panels
