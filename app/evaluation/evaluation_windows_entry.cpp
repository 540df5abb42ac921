#include "app/evaluation/evaluation_windows_entry.h"

void ShowSpectrogramWindow() { EvaluationWindowsEntry.SpectrogramVisible = true; }
void HideSpectrogramWindow() { EvaluationWindowsEntry.SpectrogramVisible = false; }

void ShowSuiteOverlay(double width, double height) {
    EvaluationWindowsEntry.SuiteOverlayVisible = true;
    EvaluationWindowsEntry.SuiteOverlayWidth = width;
    EvaluationWindowsEntry.SuiteOverlayHeight = height;
}

void HideSuiteOverlay() { EvaluationWindowsEntry.SuiteOverlayVisible = false; }
