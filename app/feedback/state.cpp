/*
 * Resets the feedback and calibration globals to their default-constructed values.
 */
#include "app/feedback/state.h"

#include "app/feedback/calibration.h"

namespace feedback {

void ResetFeedbackState() {
    Feedback = FeedbackState();
    feedback::Calibration = feedback::CalibrationState();
}

}  // namespace feedback
