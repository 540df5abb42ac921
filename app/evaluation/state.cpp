/*
 * Puts the evaluation state and the spectrogram settings back at their default-constructed values.
 */
#include "app/evaluation/state.h"

#include "app/evaluation/state/spectrogram.h"

namespace evaluation {

void ResetEvaluationState() {
    Evaluation = EvaluationState();
    SpectrogramSettings = SpectrogramSettingsState();
}

}  // namespace evaluation
