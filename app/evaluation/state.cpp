#include "app/evaluation/state.h"

#include "app/evaluation/spectrogram_state.h"

void ResetEvaluationState() {
    Evaluation = EvaluationState();
    SpectrogramSettings = SpectrogramSettingsState();
}
