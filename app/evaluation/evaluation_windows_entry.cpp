/*
 * Shows or hides the spectrogram window, without modality, for the Evaluate menu.
 */
#include "app/evaluation/evaluation_windows_entry.h"

#include "app/evaluation/frm_spectrogram.h"

void ShowSpectrogramWindow() { frmSpectrogram().Show(); }
void HideSpectrogramWindow() { frmSpectrogram().Hide(); }
