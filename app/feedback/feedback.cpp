/*
 * Forwards the feedback entry points to the settings and calibration windows, each through its
 * form accessor.
 */
#include "app/feedback/feedback.h"

#include "app/feedback/frm_calibrate.h"
#include "app/feedback/frm_settings.h"

namespace feedback {

// Calling the accessor alone is the load; its result is not used.
void LoadSettingsWindow() { frmSettings(); }

void MarkSettingsLanguage(int language) { frmSettings().MarkLanguage(language); }

void ChooseSettingsLanguage(int language) { frmSettings().ChooseLanguage(language); }

void ShowCalibrationWindow() { frmCalibrate().Show(); }

}  // namespace feedback
