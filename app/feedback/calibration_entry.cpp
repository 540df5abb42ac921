#include "app/feedback/calibration_entry.h"

void ShowCalibrationWindow() { ++CalibrationWindowShowCount; }
