#include "app/feedback/state.h"

#include "app/feedback/calibration.h"

void ResetFeedbackState() {
    Feedback = FeedbackState();
    feedback::Calibration = feedback::CalibrationState();
}
