#include "app/evaluation/evaluation_windows_entry.h"

void ShowSpectrogramWindow() { EvaluationWindowsEntry.SpectrogramVisible = true; }
void HideSpectrogramWindow() { EvaluationWindowsEntry.SpectrogramVisible = false; }
