#pragma once
// What the start-up and the language texts need of the settings window and
// the language editor until they exist.

struct SettingsEntryState {
    bool SettingsWindowLoaded = false;  // frmSettings loaded
    int LanguageMark = -1;              // the language the settings window marks
    int EditorCharset = 0;              // the language editor's character set
};

inline SettingsEntryState SettingsEntry;

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
// The language editor's texts follow the character set.
void SetLanguageEditorCharset(int charset);
