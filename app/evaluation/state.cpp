#include "app/evaluation/state.h"

#include "app/evaluation/spectrogram_state.h"

namespace evaluation {

void ResetEvaluationState() {
    Evaluation = EvaluationState();
    SpectrogramSettings = SpectrogramSettingsState();
}

}  // namespace evaluation
