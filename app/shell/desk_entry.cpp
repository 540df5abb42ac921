/*
 * Keeps what the start-up asks of the canvas, the main window and the replay buttons in DeskEntry,
 * since those windows do not exist yet. Only SetTuningSliders and EnableStartUpTimer reach
 * further: one into the evaluation and analysis state, the other into Shell.StartingUp.
 */
#include "app/shell/desk_entry.h"

#include <QTimer>
#include <QWidget>

#include "app/analysis/state.h"
#include "app/evaluation/quickscan_panel_entry.h"
#include "app/evaluation/state.h"
#include "app/shell/replay_entry.h"
#include "app/shell/state.h"

void BrandCanvas(const std::string& caption) {
    DeskEntry.CanvasCaption = caption;
    DeskEntry.CanvasProductPicture = true;
}

void SetTuningSliders(int hb, int gcem) {
    DeskEntry.TuningHB = hb;
    // The slider value is in thousandths, so hb 1500 gives a baseline of 1.5.
    Evaluation.ScoreBaseline = hb / 1000.0;
    if (!Evaluation.SuppressQuickScanRedraw) DrawQuickScanPanel();
    DeskEntry.TuningGCEM = gcem;
    // The value is narrowed to 16 bits, so gcem must lie within the std::int16_t range.
    Analysis.AmplitudeNorm = static_cast<std::int16_t>(gcem);
    // Each slider's change redraws the panel once, so one call redraws it twice unless
    // SuppressQuickScanRedraw is set.
    if (!Evaluation.SuppressQuickScanRedraw) DrawQuickScanPanel();
}

void PaintReplayRestFaces() {
    // Cell 4 is picReplay's rest face in the sprite strip.
    ReplayEntry.ReplayButtonCell = 4;
    DeskEntry.ReplayFacesAtRest = true;
}

void HideModulePanels() { DeskEntry.ModulePanelsHidden = true; }

void SetLayoutFileList(const std::string& pattern, const std::string& folder) {
    DeskEntry.LayoutListPattern = pattern;
    DeskEntry.LayoutListFolder = folder;
}

void CenterFrameOnScreen() { ++DeskEntry.FrameCentredCount; }

void EnableStartUpTimer() {
    // Each call adds to the count and schedules its own 100 ms shot.
    ++DeskEntry.StartUpTimerArmed;
    // Until the main window exists the timer's one effect is the end of the
    // start-up.
    QTimer::singleShot(100, [] { Shell.StartingUp = false; });
}

QWidget* MainWindowWidget() { return nullptr; }

QWidget* MainPanelPicture(const char*) { return nullptr; }
