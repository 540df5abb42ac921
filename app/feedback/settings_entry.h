#pragma once
// What the start-up needs of the settings window: its load and its language
// mark.

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
