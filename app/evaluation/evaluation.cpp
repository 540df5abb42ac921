#include "app/evaluation/evaluation.h"

#include "app/analysis/state.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_overlay.h"
#include "app/analysis/suite_scoring.h"
#include "app/session/hooks.h"
#include "app/session/state.h"
#include "platform/errors.h"
#include "platform/forms/toolkit.h"

namespace evaluation {

// The page is drawn at every activation of the window, and its showing is
// one: a bare server, or a window manager that leaves the focus where it
// was, sends no activation until a click into the window.
void ShowSpectrogramWindow() {
    FrmSpectrogram& f = frmSpectrogram();
    // The window went with its close button lit under the pointer that
    // clicked it; it opens with the pointer on the menu, away from it.
    f.ResetHoverLook();
    f.Show();
    f.timDrawSG_Timer();
}
void HideSpectrogramWindow() { frmSpectrogram().Hide(); }

void SetSpectrogramFileLabel(const std::string& text) {
    FrmSpectrogram& f = frmSpectrogram();
    f.labFile.SetCaption(QString::fromStdString(text));
    f.PlaceFileLabel();
}

std::string SpectrogramFileLabel() { return frmSpectrogram().labFile.Caption().toStdString(); }

void ArmSpectrogramDrawing() { frmSpectrogram().timDrawSG.SetEnabled(true); }

void ShowSessionInSpectrogram() {
    if (!frmSpectrogramSlot().Loaded()) return;
    SetSpectrogramFileLabel(Session.SessionFilePath);
    if (Evaluation.SpectrogramShown) ArmSpectrogramDrawing();
}

void ApplySpectrogramKnobSetting() {
    SpectrogramSettings.SpectrogramThreshold =
        static_cast<std::int16_t>(SpectrogramThresholdFromSlider(SpectrogramSettings.SpectrogramThresholdKnob));
    if (frmSpectrogramSlot().Loaded()) frmSpectrogram().PlaceKnob(SpectrogramSettings.SpectrogramThresholdKnob);
}

void UpdateEmpiricalSuite() {
    // The yield at the end lets a replay tick or a drag redraw the coherence
    // panel, which would start another update inside this one.
    static bool running = false;
    platform::ReentryGuard guard(running);
    if (!guard) return;

    analysis::BuildSuiteTemplates();
    const bool overlay = session::MainWindowLoaded();
    // Only seconds of the loaded recording have vectors to score.
    const int second = Session.CurrentSecond;
    if (!Analysis.ManualChainRun && second >= 1 && second <= Session.SessionSeconds &&
        second <= analysis::kTableSeconds)
        analysis::ScoreSuiteFrame();
    if (overlay) DrawSuiteOverlay();
    platform::DoEvents();
}

namespace {

// A tuning value the bars refuse (the baseline's 9000 would divide by zero)
// leaves the value as it was and the page as it is.
template <class Setter>
void ApplyTuningValue(Setter set, int value) {
    try {
        set(value);
    } catch (const platform::Error&) {
        return;
    }
    if (Evaluation.SuppressQuickScanRedraw) return;
    DrawQuickScanPanel();
    if (Evaluation.QuickScanShown) RefreshQuickScan();
}

}  // namespace

void hsHB_Change(int value) { ApplyTuningValue(SetScoreBaselineFromBar, value); }

void hsGCEM_Change(int value) { ApplyTuningValue(SetAmplitudeNormFromBar, value); }

}  // namespace evaluation
