#pragma once
// What the Evaluate menu, the buffer clear and the save call of the
// calibration window.

// Opens the calibration window (Evaluate item 0 with Shift, Ctrl or Alt held
// at the last move), or brings it in front when it is open.
void ShowCalibrationWindow();
