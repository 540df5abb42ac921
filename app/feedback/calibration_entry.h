#pragma once
// The calibration window as the Evaluate menu opens it, until it exists.
inline int CalibrationWindowShowCount = 0;

void ShowCalibrationWindow();
