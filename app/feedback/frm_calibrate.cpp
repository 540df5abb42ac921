/*
 * Builds and drives the calibration window. The constructor lays out three frames of labelled
 * scroll bars and buttons and wires their events to the handlers. Form_Load seeds the GC range
 * memory, resets the generator bars and runs the generator and calibration Change handlers once so
 * every label shows its value. Each of those bars writes into `generator` or the correction
 * fields, and when auto update is ticked GenerateTestSignal synthesises the test signal and runs
 * the analysis. The GC range bars and the pair options only recompute, with Analysis.RecomputeOnly
 * set around the call, and only once CurrentSecond has reached kTestSecond. Unload puts the
 * recording's kept samples back.
 */
#include "app/feedback/frm_calibrate.h"

#include "app/analysis/state.h"
#include "app/session/hooks.h"
#include "app/session/state.h"
#include "platform/forms/screen_area.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

constexpr double kWidth = 5400, kHeight = 6700;
constexpr double kFrameLeft = 120, kFrameWidth = 5160;
// Frame i spans kFrameTop[i] to kFrameTop[i] + kFrameHeight[i]; frame 1, for example, runs from
// 3300 to 4950. Each frame's title sits 240 above its top.
constexpr double kFrameTop[3] = {600, 3300, 5250};
constexpr double kFrameHeight[3] = {2400, 1650, 1300};
// Row n inside a frame sits at kFirstRow + kRowStep * n, so row 3 is at 300 + 990 = 1290 from the
// frame's top.
constexpr double kRowStep = 330, kFirstRow = 300;
constexpr double kLabelWidth = 1800, kBarLeft = 1950, kBarWidth = 2950, kBarHeight = 255;
// These are the bar values the Phi and Oct. buttons set on hsRatio. hsRatio_Change divides by
// 1000, so 1618 gives a ratio of 1.618 and 2000 gives 2.0.
constexpr int kPhiRatioBar = 1618, kOctaveRatioBar = 2000;
constexpr int kRatioButtonRuns = 8;
constexpr std::uint32_t kBack = 0xE8E4E0, kFrameBack = 0xF6F3F0;

// QRect's right() and bottom() are left + width - 1 and top + height - 1, which is why the
// placement below adds 1 to step just past an edge.
QRect ScreenRect(const session::ScreenRectPx& r) { return {r.left, r.top, r.width, r.height}; }

// Uses up to seven significant digits, so 1.5 shows as "1.5" and 0.1 as "0.1".
QString Num(double v) { return QString::number(v, 'g', 7); }

void PlaceRow(platform::Label& label, platform::HScrollBar& bar, int row) {
    label.Move(120, kFirstRow + kRowStep * row, kLabelWidth, kBarHeight);
    bar.Move(kBarLeft, kFirstRow + kRowStep * row, kBarWidth, kBarHeight);
}

// The large step is a twentieth of the range and at least 1. hsFreq (10..6400) steps by 6390 / 20
// = 319, while hsNum (1..10) gets max(1, 0) = 1.
void Range(platform::HScrollBar& bar, int lo, int hi) {
    bar.SetMin(lo);
    bar.SetMax(hi);
    bar.SetLargeChange(std::max(1, (hi - lo) / 20));
}

}  // namespace

// Each frame control is parented to its picture box, so its Move coordinates are relative to the
// frame. picFrame is declared before those controls, so it is constructed first.
FrmCalibrate::FrmCalibrate()
    : picFrame(this, 0, 3),
      labFrame(this, 0, 3),
      hsFreq(&picFrame(0)), hsNum(&picFrame(0)), hsAmp(&picFrame(0)), hsRatio(&picFrame(0)),
      labFreq(&picFrame(0)), labNum(&picFrame(0)), labAmp(&picFrame(0)), labRatio(&picFrame(0)),
      opFreq(&picFrame(0), 0, 2),
      comPhi(&picFrame(0)), comOctave(&picFrame(0)),
      ckAuto(&picFrame(0)),
      hsPhiCorr(&picFrame(1)), hsXOffset(&picFrame(1)), hsXScale(&picFrame(1)),
      labPhiCorr(&picFrame(1)), labXOffset(&picFrame(1)), labXScale(&picFrame(1)),
      opSV(&picFrame(1), 0, 3),
      hsSUB(&picFrame(2)), hsSLB(&picFrame(2)),
      labSUB(&picFrame(2)), labSLB(&picFrame(2)), labGCR(&picFrame(2)) {
    SetShowInTaskbar(false);
    // The window's close goes through Unload, the same path as the × label.
    SetCloseRule([this] { Unload(); });
    SetBackColor(kBack);
    Move(0, 0, kWidth, kHeight);
    labTitle.SetCaption(QStringLiteral("Calibration generator"));
    labTitle.SetFont(platform::MakeFont(QStringLiteral("Arial"), 10, true));
    labTitle.SetBackStyle(0);
    labTitle.Move(150, 90, 3600, 285);
    labClose.SetCaption(QStringLiteral("×"));
    labClose.SetFont(platform::MakeFont(QStringLiteral("Arial"), 14, true));
    labClose.SetBackStyle(0);
    labClose.SetAlignment(platform::AlignCenter);
    labClose.Move(kWidth - 420, 30, 330, 360);
    labClose.Click = [this] { Unload(); };

    const char* const frames[3] = {"Generator", "Calibration", "GC Range"};
    for (int i = 0; i < 3; ++i) {
        picFrame(i).Move(kFrameLeft, kFrameTop[i], kFrameWidth, kFrameHeight[i]);
        picFrame(i).SetBackColor(kFrameBack);
        labFrame(i).SetCaption(QString::fromLatin1(frames[i]));
        labFrame(i).SetFont(platform::MakeFont(QStringLiteral("Arial"), 9, true));
        labFrame(i).SetBackStyle(0);
        labFrame(i).Move(kFrameLeft + 60, kFrameTop[i] - 240, 2400, 240);
    }
    for (platform::Label* l : {&labFreq, &labNum, &labAmp, &labRatio, &labPhiCorr, &labXOffset, &labXScale, &labSUB,
                               &labSLB, &labGCR})
        l->SetBackStyle(0);
    PlaceRow(labFreq, hsFreq, 0);
    PlaceRow(labNum, hsNum, 1);
    PlaceRow(labAmp, hsAmp, 2);
    PlaceRow(labRatio, hsRatio, 3);
    opFreq(0).SetCaption(QStringLiteral("min. freq."));
    opFreq(1).SetCaption(QStringLiteral("max. freq."));
    // Row 4 of the Generator frame holds the two mode options and the two ratio buttons; row 5
    // holds auto update.
    opFreq(0).Move(120, kFirstRow + kRowStep * 4 + 60, 1300, 285);
    opFreq(1).Move(1450, kFirstRow + kRowStep * 4 + 60, 1300, 285);
    comPhi.SetCaption(QStringLiteral("Phi"));
    comOctave.SetCaption(QStringLiteral("Oct."));
    comPhi.Move(2900, kFirstRow + kRowStep * 4 + 30, 700, 345);
    comOctave.Move(3660, kFirstRow + kRowStep * 4 + 30, 700, 345);
    ckAuto.SetCaption(QStringLiteral("auto update"));
    ckAuto.Move(120, kFirstRow + kRowStep * 5 + 60, 2000, 285);

    PlaceRow(labPhiCorr, hsPhiCorr, 0);
    PlaceRow(labXOffset, hsXOffset, 1);
    PlaceRow(labXScale, hsXScale, 2);
    const char* const pairs[3] = {"SA-SB", "SA-SA'", "SA'-SB'"};
    for (int i = 0; i < 3; ++i) {
        opSV(i).SetCaption(QString::fromLatin1(pairs[i]));
        opSV(i).Move(120 + 1500 * i, kFirstRow + kRowStep * 3 + 30, 1400, 285);
    }
    opSV(0).SetValue(true);

    labSUB.SetCaption(QStringLiteral("upper limit"));
    labSLB.SetCaption(QStringLiteral("lower limit"));
    PlaceRow(labSUB, hsSUB, 0);
    PlaceRow(labSLB, hsSLB, 1);
    labGCR.Move(120, kFirstRow + kRowStep * 2, 4000, 285);

    // Each range is in the scaled units its Change handler converts back: hsFreq 10..6400 is
    // 0.1..64 Hz, hsRatio 1000..2200 is 1.0..2.2, hsXOffset 0..500 is 0..-0.5, hsXScale 400..600
    // is 40..60, and hsSUB 5..64 is high bins 10..128.
    Range(hsFreq, 10, 6400);
    Range(hsNum, 1, 10);
    Range(hsAmp, 1, 50);
    Range(hsRatio, 1000, 2200);
    Range(hsPhiCorr, 100, 200);
    Range(hsXOffset, 0, 500);
    Range(hsXScale, 400, 600);
    Range(hsSUB, 5, 64);
    Range(hsSLB, 0, 8);
    WireBar(hsFreq, &FrmCalibrate::hsFreq_Change);
    WireBar(hsNum, &FrmCalibrate::hsNum_Change);
    WireBar(hsAmp, &FrmCalibrate::hsAmp_Change);
    WireBar(hsRatio, &FrmCalibrate::hsRatio_Change);
    WireBar(hsPhiCorr, &FrmCalibrate::hsPhiCorr_Change);
    WireBar(hsXOffset, &FrmCalibrate::hsXOffset_Change);
    WireBar(hsXScale, &FrmCalibrate::hsXScale_Change);
    WireBar(hsSUB, &FrmCalibrate::hsSUB_Change);
    WireBar(hsSLB, &FrmCalibrate::hsSLB_Change);
    // Each mode option passes its own index, so opFreq_Click can tell which option was clicked.
    opFreq.Wire([this](int i, platform::OptionButton& b) { b.Click = [this, i] { opFreq_Click(i); }; });
    opSV.Wire([this](int, platform::OptionButton& b) { b.Click = [this] { opSV_Click(); }; });
    comPhi.Click = [this] { RatioButton_Click(kPhiRatioBar); };
    comOctave.Click = [this] { RatioButton_Click(kOctaveRatioBar); };
    // A mouse move over a frame reaches Form_MouseMove in form coordinates by adding the frame's
    // offset. This lets a drag that starts on a frame move the window just as a drag on the form's
    // background does.
    for (int i = 0; i < 3; ++i)
        picFrame(i).MouseMove = [this, i](int b, int s, double x, double y) {
            Form_MouseMove(b, s, x + picFrame(i).Left(), y + picFrame(i).Top());
        };
}

void FrmCalibrate::WireBar(platform::HScrollBar& bar, void (FrmCalibrate::*change)()) {
    // Scroll shares the Change handler, so scrolling updates the value, the label and the auto
    // update exactly as a change does.
    bar.Change = [this, change] { (this->*change)(); };
    bar.Scroll = bar.Change;
}

void FrmCalibrate::Form_Load() {
    SetTopMost(true);
    PlaceClearOfItsViews();
    // While GcRangeLastLow is negative, both last values are seeded from the current bins. Setting
    // the GC bars to those same bins below therefore triggers no recompute.
    if (feedback::Calibration.GcRangeLastLow < 0) {
        feedback::Calibration.GcRangeLastLow = Analysis.GcRangeLowBin;
        feedback::Calibration.GcRangeLastHigh = Analysis.GcRangeHighBin;
    }
    // The mode resets together with lastModeIndex, so the next opFreq_Click compares against
    // option 0.
    opFreq(0).SetValue(true);
    lastModeIndex = 0;
    generator.mode = feedback::FrequencyMode::Lowest;
    // These four values match Generator's defaults: 200 is 2 Hz, 3 partials, amplitude 10 and
    // ratio 1.5.
    hsFreq.SetValue(200);
    hsNum.SetValue(3);
    hsAmp.SetValue(10);
    hsRatio.SetValue(1500);
    const feedback::CalibrationState& c = feedback::Calibration;
    hsPhiCorr.SetValue(static_cast<int>(platform::RoundHalfEven(c.CalPhiCorrection)));
    // The offset is stored negated in thousandths: a CalXOffset of -0.25 becomes 250, and
    // hsXOffset_Change turns 250 back into -0.25.
    hsXOffset.SetValue(static_cast<int>(platform::RoundHalfEven(-c.CalXOffset * 1000)));
    hsXScale.SetValue(static_cast<int>(platform::RoundHalfEven(c.CalXScale * 10)));
    // The high bin is halved for the bar, and hsSUB_Change doubles it back. An odd bin such as 121
    // gives 60.5, which is rounded, so it comes back even whenever that Change runs.
    hsSUB.SetValue(static_cast<int>(platform::RoundHalfEven(Analysis.GcRangeHighBin / 2.0)));
    hsSLB.SetValue(Analysis.GcRangeLowBin);
    // Bars already at their value ran no Change: their labels still need it.
    hsFreq_Change();
    hsNum_Change();
    hsAmp_Change();
    hsRatio_Change();
    hsPhiCorr_Change();
    hsXOffset_Change();
    hsXScale_Change();
    // The GC range bars get no direct Change call here; only their text is refreshed.
    ShowGcRange();
}

void FrmCalibrate::PlaceClearOfItsViews() {
    const std::optional<session::MainWindowView> view = session::VisibleMainWindowView();
    // Without a visible main window, the window is centred on the screen.
    if (!view) {
        CenterOnScreen();
        return;
    }
    // The window is watched beside what it drives: it must leave the menu
    // bar and the input traces free. Beside the main window when the screen
    // has room there, else over the main window below its menu bar, beside
    // the input traces.
    const QRect main = ScreenRect(view->frame), menu = ScreenRect(view->menuBar);
    const QRect traces = ScreenRect(view->inputTraces);
    const QSize size = frameGeometry().size();
    // `below` is the first pixel row under the menu bar, and traceTop keeps the placements beside
    // the traces from rising above it.
    const int below = menu.bottom() + 1;
    const int traceTop = std::max(below, traces.top());
    // The candidates, in the order passed, are: right of and left of the main window; centred on
    // it below the menu bar; right of, left of and under the trace panel; then against the main
    // window's right edge, first at the top and then at the bottom.
    const std::optional<QPoint> place = platform::FirstClearPlace(
        size, platform::AvailableScreenArea(main),
        {{main.right() + 1, below},
         {main.left() - size.width(), below},
         {main.center().x() - size.width() / 2, std::max(below, main.center().y() - size.height() / 2)},
         {traces.right() + 1, traceTop},
         {traces.left() - size.width(), traceTop},
         {traces.left(), traces.bottom() + 1},
         {main.right() - size.width(), below},
         {main.right() - size.width(), main.bottom() - size.height()}},
        {menu, traces});
    // When no candidate is clear, the window is centred horizontally on the main window just under
    // its menu bar, whatever it then covers.
    if (place)
        move(*place);
    else
        move(main.center().x() - size.width() / 2, below);
}

// Putting the kept samples back keeps the test signal from outliving the window in samples 1..512.
void FrmCalibrate::Form_Unload() { feedback::RestoreKeptSamples(); }

void FrmCalibrate::Form_MouseMove(int button, int, double x, double y) {
    // With button bit 1 held, the window moves by the pointer's distance from the grab point.
    // Otherwise each move only records that point, so the grab offset stays fixed for the whole
    // drag.
    if (button & 1) {
        Move(Left() + x - grabX_, Top() + y - grabY_);
    } else {
        grabX_ = x;
        grabY_ = y;
    }
}

void FrmCalibrate::AutoUpdate() {
    if (ckAuto.Value() == 1) GenerateTestSignal();
}

void FrmCalibrate::hsFreq_Change() {
    // The bar counts hundredths of a hertz: 200 gives 2 Hz and 6400 gives 64 Hz.
    generator.frequency = hsFreq.Value() / 100.0;
    labFreq.SetCaption(QStringLiteral("freq.: ") + Num(generator.frequency));
    AutoUpdate();
}
void FrmCalibrate::hsNum_Change() {
    generator.partials = hsNum.Value();
    labNum.SetCaption(QStringLiteral("num: ") + Num(generator.partials));
    AutoUpdate();
}
void FrmCalibrate::hsAmp_Change() {
    generator.amplitude = hsAmp.Value();
    labAmp.SetCaption(QStringLiteral("amp: ") + Num(generator.amplitude));
    AutoUpdate();
}
void FrmCalibrate::hsRatio_Change() {
    // The bar counts thousandths, so 1500 gives a ratio of 1.5.
    generator.ratio = hsRatio.Value() / 1000.0;
    labRatio.SetCaption(QStringLiteral("ratio: ") + Num(generator.ratio));
    AutoUpdate();
}
void FrmCalibrate::hsPhiCorr_Change() {
    // phiCorrection stays in whole percent, 100..200, as the label shows.
    phiCorrection = hsPhiCorr.Value();
    labPhiCorr.SetCaption(QStringLiteral("Phi corr.: ") + Num(phiCorrection) + QStringLiteral("%"));
    AutoUpdate();
}
void FrmCalibrate::hsXOffset_Change() {
    xOffset = -hsXOffset.Value() / 1000.0;
    labXOffset.SetCaption(QStringLiteral("x-offset: ") + Num(xOffset));
    AutoUpdate();
}
void FrmCalibrate::hsXScale_Change() {
    // The bar counts tenths, so 450 gives an x-scale of 45, and Form_Load's CalXScale * 10 maps it
    // back.
    xScale = hsXScale.Value() / 10.0;
    labXScale.SetCaption(QStringLiteral("x-scale: ") + Num(xScale));
    AutoUpdate();
}

void FrmCalibrate::ShowGcRange() {
    labGCR.SetCaption(QString::fromStdString(feedback::GcRangeText(Analysis.GcRangeLowBin, Analysis.GcRangeHighBin)));
}

// Each GC range bar recomputes when its own bin moved away from the one it
// recomputed last, with a test signal in the buffers.
void FrmCalibrate::RecomputeFor(int value, int& last) {
    ShowGcRange();
    platform::DoEvents();
    if (value != last && Session.CurrentSecond >= feedback::kTestSecond) {
        // RecomputeOnly makes GenerateTestSignal skip both the synthesis and the trace drawing. It
        // is cleared right after so that later generator changes synthesise again.
        Analysis.RecomputeOnly = true;
        GenerateTestSignal();
        Analysis.RecomputeOnly = false;
        // `last` moves only after a real recompute, so a bar moved before any test signal exists
        // still recomputes once one does.
        last = value;
    }
}

void FrmCalibrate::hsSUB_Change() {
    // The bar is in hertz and each bin is half a hertz, so bar 60 sets high bin 120; the bar's
    // 10..128 fits std::int16_t.
    Analysis.GcRangeHighBin = static_cast<std::int16_t>(hsSUB.Value() * 2);
    // Each bar passes its own last-recomputed bin, kept in feedback::Calibration rather than in
    // the window.
    RecomputeFor(Analysis.GcRangeHighBin, feedback::Calibration.GcRangeLastHigh);
}
void FrmCalibrate::hsSLB_Change() {
    Analysis.GcRangeLowBin = static_cast<std::int16_t>(hsSLB.Value());
    RecomputeFor(Analysis.GcRangeLowBin, feedback::Calibration.GcRangeLastLow);
}

void FrmCalibrate::opFreq_Click(int index) {
    const feedback::FrequencyMode to = index == 0 ? feedback::FrequencyMode::Lowest : feedback::FrequencyMode::Highest;
    const bool switched = index != lastModeIndex;
    // The bar is computed from the generator before its mode changes, so the set of partials is
    // read in the old mode. Only a real switch sets hsFreq. The mode is stored before that
    // SetValue, so the Change and auto update it triggers run in the new mode.
    const int bar = feedback::FrequencyBarAfterModeSwitch(generator, switched ? to : generator.mode);
    generator.mode = to;
    lastModeIndex = index;
    if (switched) hsFreq.SetValue(bar);
}

void FrmCalibrate::opSV_Click() {
    // Before a test signal has been written, another pair has nothing to reanalyse.
    if (Session.CurrentSecond < feedback::kTestSecond) return;
    Analysis.RecomputeOnly = true;
    GenerateTestSignal();
    Analysis.RecomputeOnly = false;
}

void FrmCalibrate::RatioButton_Click(int ratioBar) {
    // Setting a different value runs hsRatio_Change, which may auto update once. The loop then
    // runs AutoUpdate kRatioButtonRuns more times, each one a full synthesis and analysis while
    // auto update is ticked.
    hsRatio.SetValue(ratioBar);
    for (int i = 0; i < kRatioButtonRuns; ++i) AutoUpdate();
}

void FrmCalibrate::GenerateTestSignal() {
    // Synthesis and trace drawing both follow RecomputeOnly: a recompute reuses the test signal
    // already in the buffers and draws no traces.
    const bool synthesise = !Analysis.RecomputeOnly;
    if (synthesise) feedback::SynthesiseTestSignal(generator);
    // The window's corrections are copied into feedback::Calibration before the analysis runs.
    feedback::Calibration.CalPhiCorrection = phiCorrection;
    feedback::Calibration.CalXOffset = xOffset;
    feedback::Calibration.CalXScale = xScale;
    feedback::RunCalibrationAnalysis(synthesise);
}
