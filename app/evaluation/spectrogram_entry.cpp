/*
 * Reaches the spectrogram window through frmSpectrogram() for its file label, its drawing timer
 * and its knob. The knob step stores the threshold in SpectrogramSettings and moves the knob only
 * once the window's slot is loaded.
 */
#include "app/evaluation/spectrogram_entry.h"

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/spectrogram_state.h"

void SetSpectrogramFileLabel(const std::string& text) {
    FrmSpectrogram& f = frmSpectrogram();
    f.labFile.SetCaption(QString::fromStdString(text));
    f.PlaceFileLabel();
}

std::string SpectrogramFileLabel() { return frmSpectrogram().labFile.Caption().toStdString(); }

void ArmSpectrogramDrawing() { frmSpectrogram().timDrawSG.SetEnabled(true); }

void ApplySpectrogramKnobSetting() {
    // The stored knob place is passed by reference and can be changed by the conversion before
    // PlaceKnob reads it.
    SpectrogramSettings.SpectrogramThreshold =
        static_cast<std::int16_t>(SpectrogramThresholdFromSlider(SpectrogramSettings.SpectrogramThresholdKnob));
    if (frmSpectrogramSlot().Loaded()) frmSpectrogram().PlaceKnob(SpectrogramSettings.SpectrogramThresholdKnob);
}
