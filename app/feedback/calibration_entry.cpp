/*
 * Opens the calibration window by calling Show on its form accessor.
 */
#include "app/feedback/calibration_entry.h"

#include "app/feedback/frm_calibrate.h"

void ShowCalibrationWindow() { frmCalibrate().Show(); }
