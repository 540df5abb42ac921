/*
 * Draws each channel's smoothed metric history as a chart scrolling leftward to the current
 * second, with a value grid, time labels and up to two curves picked by the reward scheme and
 * history style. DrawHistory draws only when the force flag is set or the span, the dragged gain
 * or the second differs from what it last recorded for that channel, and it records those values
 * after each draw. RedrawHistoryPanels smooths the shown rows first and then forces both pictures.
 * A gain or span drag turns AutoRedraw off for its duration, and EndHistoryDrag turns it back on.
 */
#include "app/panels/history_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/analysis/axis_step.h"
#include "app/analysis/history.h"
#include "app/analysis/state.h"
#include "app/feedback/state.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_fill.h"
#include "app/panels/panel_state.h"
#include "app/panels/panels.h"
#include "app/session/language_pack.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/look/skin_table.h"
#include "platform/forms/toolkit.h"

namespace panels {

namespace {

using platform::PictureBox;

// None draws nothing, Thick draws a 2-pixel line, and ThinFill draws a 1-pixel line that is filled
// down to the baseline only on a persistent (AutoRedraw) picture.
enum CurveKind { None = 0, Thick = 1, ThinFill = 2 };

// Kind of the primary and secondary curve, and whether the secondary goes first.
struct StyleRule {
    CurveKind primary, secondary;
    bool secondaryFirst;
};

// Styles 1..9 index the table; anything else draws neither curve. Scheme 1 ignores the table and
// draws only the primary curve: style 3 gives Thick, style 4 ThinFill, style 9 nothing.
StyleRule StyleFor(int style, int scheme) {
    static constexpr StyleRule kStyles[10] = {
        {None, None, false},       {Thick, None, false},      {None, Thick, true},
        {Thick, Thick, true},      {ThinFill, None, false},   {None, ThinFill, true},
        {ThinFill, Thick, false},  {Thick, ThinFill, true},   {ThinFill, ThinFill, false},
        {ThinFill, ThinFill, true},
    };
    if (style < 1 || style > 9) return {None, None, false};
    if (scheme == 1) {
        // StDev has no partner: odd styles draw it thick, even ones filled.
        const CurveKind k = style == 9 ? None : (style % 2 == 1 ? Thick : ThinFill);
        return {k, None, false};
    }
    return kStyles[style];
}

// Row of the smoothed metrics table for the primary curve of schemes 1..9. Schemes 5..7 reuse rows
// 2..4, and 8 and 9 share row 8; 0 means no curve.
int PrimaryRow(int scheme) {
    static constexpr int kRows[10] = {0, 1, 2, 3, 4, 2, 3, 4, 8, 8};
    return scheme >= 1 && scheme <= 9 ? kRows[scheme] : 0;
}

// Scheme 1 maps to row 0, so it never has a secondary curve, which agrees with StyleFor.
int SecondaryRow(int scheme) {
    static constexpr int kRows[10] = {0, 0, 5, 6, 7, 5, 6, 7, 9, 9};
    return scheme >= 1 && scheme <= 9 ? kRows[scheme] : 0;
}

// Segment i joins second cur-i+1 at x = W-i*dx to second cur-i at x = W-(i+1)*dx. With W=600 and
// dx=10, segment 1 runs from x=590 (the current second) to x=580.
void DrawCurve(PictureBox& pic, const analysis::MetricsTable& table, bool primary, int count, double dx, double gy) {
    const int scheme = Feedback.RewardScheme;
    const StyleRule rule = StyleFor(Analysis.HistoryStyle, scheme);
    const CurveKind kind = primary ? rule.primary : rule.secondary;
    const int row = primary ? PrimaryRow(scheme) : SecondaryRow(scheme);
    // The scheme 1 secondary curve stops here, because its row is 0.
    if (kind == None || row == 0) return;
    std::uint32_t thick, thin;
    // The thick colour is used for Thick lines and for the fill; the thin one for ThinFill lines
    // and the fill outline.
    if (!primary) {
        thick = 0x474AE1;
        thin = 0x9193D8;
    } else if (scheme == 1) {
        thick = 0x9467AD;
        thin = 0xAA8CB8;
    } else {
        thick = 0xE88284;
        thin = 0xDCABAC;
    }
    const double W = pic.widthPx();
    const double b = std::nearbyint(pic.TextHeight("0"));
    const int cur = Session.CurrentSecond;
    auto S = [&](int s) { return table(row, TableSecond(s)); };
    // The picture's scale has y rising upward, so a value v stands v*gy above the time-label band
    // of height b, plus 2.
    auto yAt = [&](int s) { return b + 2 + S(s) * gy; };
    pic.SetDrawWidth(kind == Thick ? 2 : 1);
    const std::uint32_t colour = kind == Thick ? thick : thin;
    int last = 0;
    // Collects the first vertex once and then each segment's left end, giving the polygon that the
    // fill needs.
    std::vector<CurvePoint> curve;
    for (int i = 1; i <= count - 2; ++i) {
        // Segments whose left end would reach x <= 0 are dropped, so the curve stops at the left
        // edge.
        if (!(W - (i + 1) * dx > 0)) continue;
        pic.Line(W - i * dx, yAt(cur - i + 1), W - (i + 1) * dx, yAt(cur - i), colour);
        if (curve.empty()) curve.push_back({W - i * dx, yAt(cur - i + 1)});
        curve.push_back({W - (i + 1) * dx, yAt(cur - i)});
        last = i;
    }
    // The fill is skipped during a drag, which clears AutoRedraw, and when no segment was drawn.
    // The outline is closed down to b, the area is filled in the thick colour, and the thin line
    // is then redrawn over the fill.
    if (kind == ThinFill && pic.AutoRedraw() && last > 0) {
        const double xl = W - (last + 1) * dx, xr = curve.front().x;
        pic.Line(xl, curve.back().y, xl, b, thin);
        pic.Line(xr, curve.front().y, xr, b, thin);
        pic.Line(xl, b, xr, b, thin);
        FillBetweenCurveAndHorizontal(pic, curve, b, thick);
        for (std::size_t k = 1; k < curve.size(); ++k)
            pic.Line(curve[k - 1].x, curve[k - 1].y, curve[k].x, curve[k].y, thin);
    }
    pic.SetDrawWidth(1);
}

void DrawHistory(int ch) {
    PictureBox* pic = ch == 0 ? Panels().picHisA.data() : Panels().picHisB.data();
    if (!pic) return;
    const AnalysisState& a = Analysis;
    PanelState& d = Panel;
    const int cur = Session.CurrentSecond;
    // The gain counts only while it is being dragged, and only once rounded: 100.4 and 100.0 both
    // give 100, so no redraw follows.
    const bool go = a.ForceHistoryRedraw || a.HistorySpanSeconds != d.LastHistorySpan[ch] ||
                    (a.HistoryGainDragged && RoundI16(a.HistoryGain) != d.LastHistoryGain[ch]) ||
                    cur != d.LastHistorySecond[ch];
    if (!go) return;
    const analysis::MetricsTable& table = ch == 0 ? a.SmoothedMetricsA : a.SmoothedMetricsB;
    pic->SetDrawWidth(1);
    StartPicture(*pic);
    const double W = pic->widthPx(), H = pic->heightPx();
    const double b = pic->TextHeight("0");
    // Pixels per metric unit; for example H=250 and gain 100 give gy = 2.
    const double gy = H * a.HistoryGain / 12500.0;
    const double l = pic->TextWidth("100");
    const std::uint32_t c4 = look::SkinColor(look::kSkinGrid);
    const double gridLeft = pic->TextWidth("100**");
    for (int i = 0; i <= 5; ++i) {
        // Grid line i stands (2i/13)*133*gy above b, so the line labelled 100 (i=5) is about
        // 102.3*gy up.
        const double y = b + (2.0 * i / 13.0) * 133.0 * gy;
        pic->Line(gridLeft, y, W, y, c4);
        if (i >= 1) {
            const QString number = platform::PrintNumber(20 * i);
            // The value labels end at the width of "100", so they are right-aligned.
            pic->SetCurrentX(l - pic->TextWidth(number));
            pic->SetCurrentY(y + pic->TextHeight(number) / 2);
            pic->Print(number);
        }
    }
    const int span = a.HistorySpanSeconds;
    // A span of 0 leaves dx at 0.
    const double dx = span > 0 ? W / span : 0.0;
    // From the hour on the labels carry the hours and need the more room.
    const QString widest = QString::fromStdString(session::FormatRecordingTime(std::max(cur, 0)));
    const double labelWidth = std::max(pic->TextWidth("00:00"), pic->TextWidth(widest));
    // A step of 0 or less draws no time lines or labels.
    const std::int16_t step = analysis::HistoryAxisStep(RoundI16(labelWidth), W, static_cast<std::int16_t>(span));
    if (step > 0 && cur >= 0) {
        // The newest label is the last time reached: one still to come would
        // stand past the right edge, and pulled inside it, on its neighbour.
        const int nLast = cur / step;
        // Lines left of the value labels are not drawn; start near the left edge.
        int nFirst = 0;
        // The first multiple of step at or before the left edge's second, one step earlier. For
        // cur=300, W=600, dx=2 and step=60: floor(0/60)-1 = -1, clamped to 0, with nLast = 5.
        if (dx > 0) nFirst = std::max(0, static_cast<int>(std::floor((cur - W / dx) / step)) - 1);
        for (int n = nFirst; n <= nLast; ++n) {
            const int tt = n * step;
            const double x = W - (cur - tt) * dx;
            // In that example t=0 lands at x=0, which is not past l, so it is skipped; t=300 lands
            // at x=600.
            if (!(x > l)) continue;
            pic->Line(x, b, x, H, c4);
            const QString label = QString::fromStdString(session::FormatRecordingTime(tt));
            // The newest label ends at the right edge rather than past it.
            pic->SetCurrentX(std::min(x - pic->TextWidth(label) / 2, W - pic->TextWidth(label)));
            pic->SetCurrentY(b);
            pic->Print(label);
        }
    }
    // Needs more than two seconds, since DrawCurve draws segments 1..count-2 only.
    if (cur > 2) {
        pic->SetDrawWidth(2);
        const int count = std::min(span, cur);
        const StyleRule rule = StyleFor(a.HistoryStyle, Feedback.RewardScheme);
        // Drawing the secondary curve first leaves the primary curve on top.
        if (rule.secondaryFirst) {
            DrawCurve(*pic, table, false, count, dx, gy);
            DrawCurve(*pic, table, true, count, dx, gy);
        } else {
            DrawCurve(*pic, table, true, count, dx, gy);
            DrawCurve(*pic, table, false, count, dx, gy);
        }
        pic->SetDrawWidth(1);
    }
    // Records what this draw showed, so the next call can skip when nothing has changed.
    d.LastHistorySecond[ch] = cur;
    d.LastHistoryGain[ch] = RoundI16(a.HistoryGain);
    d.LastHistorySpan[ch] = a.HistorySpanSeconds;
}

void SmoothShownRows() { analysis::UpdateHistorySmoothing(Feedback.RewardScheme); }

}  // namespace

void DrawHistoryA() { DrawHistory(0); }
void DrawHistoryB() { DrawHistory(1); }

void RedrawHistoryPanels() {
    // The shown second may lie past the last one the sequence smoothed, or
    // the scheme may name rows it never smoothed.
    SmoothShownRows();
    // The flag is set around both draws so each one draws whatever has changed; it is cleared
    // afterwards so that later calls compare again.
    Analysis.ForceHistoryRedraw = true;
    DrawHistoryA();
    DrawHistoryB();
    Analysis.ForceHistoryRedraw = false;
}

// Each picture gets a 120-unit margin and half the height below the title bar, less 180, with a
// minimum of 15. A ScaleHeight of 3000 with a 300 bar gives 1170 each. The Scale call puts y = 0
// at the bottom.
void LayoutHistoryPanel(std::int32_t second, bool redraw) {
    PanelControls& p = Panels();
    PictureBox* f = p.frame[3];
    if (!f || !p.picHisA || !p.picHisB) return;
    const double bar = TitleBarHeight(3);
    const double w = std::max(15.0, f->ScaleWidth() - 240);
    const double h = std::max(15.0, std::floor((f->ScaleHeight() - bar) / 2) - 180);
    p.picHisA->Move(120, bar + 120, w, h);
    p.picHisA->Scale(0, p.picHisA->heightPx(), p.picHisA->widthPx(), 0);
    p.picHisB->Move(120, p.picHisA->Top() + p.picHisA->Height() + 120, w, h);
    p.picHisB->Scale(0, p.picHisB->heightPx(), p.picHisB->widthPx(), 0);
    for (auto [pic, lab] : {std::pair{p.picHisA.data(), p.labLeftH.data()}, std::pair{p.picHisB.data(), p.labRightH.data()}})
        if (lab) lab->Move(0, pic->ScaleTop());  // top left: a new caption keeps its place
    PaintModuleSkin(3);
    ApplyPanelSkin(3);
    // The given second becomes CurrentSecond before the forced redraw.
    if (redraw) {
        Session.CurrentSecond = second;
        RedrawHistoryPanels();
    }
}

// Button 0 (press) records the start point and resets positions outside their ranges to 100.
// Button 1 (move) shifts the gain position by half the vertical travel and the span position by
// 0.2 of the horizontal travel.
void DragHistoryScale(int button, float x, float y) {
    if (PanelsBusy()) return;
    PanelState& d = Panel;
    AnalysisState& a = Analysis;
    if (button == 0) {
        d.HistoryDragStartX = x;
        d.HistoryDragStartY = y;
        if (d.HistoryGainPosition < 60 || d.HistoryGainPosition > 120) d.HistoryGainPosition = 100;
        d.HistoryGainStartPosition = d.HistoryGainAppliedPosition = RoundI16(d.HistoryGainPosition);
        if (d.HistorySpanPosition < 56 || d.HistorySpanPosition > 140) d.HistorySpanPosition = 100;
        d.HistorySpanStartPosition = d.HistorySpanAppliedPosition = RoundI16(d.HistorySpanPosition);
        return;
    }
    if (button != 1) return;
    a.HistoryGainDragged = true;
    d.HistoryGainPosition = d.HistoryGainStartPosition - (d.HistoryDragStartY - y) / 2.0;
    // On reaching a limit, the drag restarts from the clamped value, so a reversal responds at
    // once instead of first unwinding the overshoot.
    if (d.HistoryGainPosition < 60 || d.HistoryGainPosition > 120) {
        d.HistoryGainPosition = d.HistoryGainPosition < 60 ? 60 : 120;
        d.HistoryDragStartY = y;
        d.HistoryGainStartPosition = d.HistoryGainAppliedPosition = RoundI16(d.HistoryGainPosition);
    }
    d.HistorySpanPosition = (x - d.HistoryDragStartX) * 0.2 + d.HistorySpanStartPosition;
    if (d.HistorySpanPosition < 56 || d.HistorySpanPosition > 140) {
        d.HistorySpanPosition = d.HistorySpanPosition < 56 ? 56 : 140;
        d.HistoryDragStartX = x;
        d.HistorySpanStartPosition = d.HistorySpanAppliedPosition = RoundI16(d.HistorySpanPosition);
    }
    // A move that changes neither applied position draws nothing.
    if (d.HistoryGainPosition == d.HistoryGainAppliedPosition && d.HistorySpanPosition == d.HistorySpanAppliedPosition)
        return;
    // Drawing goes straight to the screen while dragging, which also makes DrawCurve skip its
    // fills.
    for (PictureBox* pic : {Panels().picHisA.data(), Panels().picHisB.data()}) {
        if (pic && pic->AutoRedraw()) {
            pic->Cls();
            pic->SetAutoRedraw(false);
        }
    }
    // Gain position 60..120 maps to about 15.8..251; position 100 gives 100.
    a.HistoryGain = std::pow(100.0, d.HistoryGainPosition / 100.0);
    // Span position 56..140 maps to 10..309 seconds; position 100 gives 60.
    a.HistorySpanSeconds = RoundI16(std::pow(60.0, d.HistorySpanPosition / 100.0));
    Session.CurrentSecond = DisplaySecond();
    RedrawHistoryPanels();
    // Stored only after drawing, so they mark what is on screen.
    d.HistoryGainAppliedPosition = RoundI16(d.HistoryGainPosition);
    d.HistorySpanAppliedPosition = RoundI16(d.HistorySpanPosition);
}

// The pictures are made persistent before the redraw, so the redraw fills in the areas it skipped
// during the drag.
void EndHistoryDrag() {
    for (PictureBox* pic : {Panels().picHisA.data(), Panels().picHisB.data()})
        if (pic) pic->SetAutoRedraw(true);
    Session.CurrentSecond = DisplaySecond();
    RedrawHistoryPanels();
    Analysis.HistoryGainDragged = false;
}

// The track fraction times 20, rounded, gives 0..20 seconds; t = 0.43 gives 9. An empty track
// gives 0. The caption shows the value.
double HistoryAveragingFromSlider(std::int16_t& knobLeft) {
    bool empty = false;
    const double t = SliderFraction(Panel.HistoryAveragingTrack, knobLeft, empty);
    const double seconds = empty ? 0.0 : std::nearbyint(t * 20);
    Panel.HistoryAveragingTrack.caption = session::Txt(62) + ": " + std::to_string(static_cast<int>(seconds)) + " sec.";
    return seconds;
}

void MoveHistoryAveragingKnob(std::int16_t knobLeft) {
    const std::int16_t seconds = RoundI16(HistoryAveragingFromSlider(knobLeft));
    // The knob position is stored only when the knob's value in whole seconds changes.
    if (seconds != Analysis.HistoryAveragingSeconds) Analysis.HistoryAveragingKnob = knobLeft;
    Analysis.HistoryAveragingSeconds = seconds;
    platform::DoEvents();
    // Re-smooths with argument 0, unlike RedrawHistoryPanels, and then forces both pictures for
    // the unchanged CurrentSecond.
    analysis::UpdateHistorySmoothing(0);
    Analysis.ForceHistoryRedraw = true;
    DrawHistoryA();
    DrawHistoryB();
    Analysis.ForceHistoryRedraw = false;
}

}  // namespace panels
