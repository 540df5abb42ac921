#pragma once
// What the other subsystems call of the feedback windows: the settings
// window's load and language, and the calibration window.

// What the start-up needs of the settings window: its load, its language
// mark and its language choice.

namespace feedback {

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
// Makes `language` current as a click on its label in the settings window
// does: the mark, the texts of every window, the language editor's edited
// column, the drop-down menus' places.
void ChooseSettingsLanguage(int language);

// What the Evaluate menu, the buffer clear and the save call of the
// calibration window.

// Opens the calibration window (Evaluate item 0 with Shift, Ctrl or Alt held
// at the last move), or brings it in front when it is open.
void ShowCalibrationWindow();

}  // namespace feedback
