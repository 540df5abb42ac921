#include "app/evaluation/evaluation_windows_entry.h"

#include "app/evaluation/frm_spectrogram.h"

void ShowSpectrogramWindow() { frmSpectrogram().Show(); }
void HideSpectrogramWindow() { frmSpectrogram().Hide(); }

void ShowSuiteOverlay(double width, double height) {
    EvaluationWindowsEntry.SuiteOverlayVisible = true;
    EvaluationWindowsEntry.SuiteOverlayWidth = width;
    EvaluationWindowsEntry.SuiteOverlayHeight = height;
}

void HideSuiteOverlay() { EvaluationWindowsEntry.SuiteOverlayVisible = false; }
