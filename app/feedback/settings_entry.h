#pragma once
// What the start-up and the language texts need of the settings window until
// it exists.

struct SettingsEntryState {
    bool SettingsWindowLoaded = false;  // frmSettings loaded
    int LanguageMark = -1;              // the language the settings window marks
};

inline SettingsEntryState SettingsEntry;

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
