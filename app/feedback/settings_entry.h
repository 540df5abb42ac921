#pragma once
// What the start-up, the language texts and the settings window need of the
// settings window's load and of the language editor until the editor exists.
#include <string>

struct SettingsEntryState {
    int EditorCharset = 0;       // the language editor's character set
    int EditorShows = 0;         // the editor shown from the language page
    int EditorLanguage = -1;     // the language selected in the editor's list
    std::string EditorTitle;     // the editor's edited-language title
};

inline SettingsEntryState SettingsEntry;

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
// The language editor's texts follow the character set.
void SetLanguageEditorCharset(int charset);
// Shift + release on the language page: the settings window gives up its
// top-most place (without moving or showing) and the editor shows, top-most.
void ShowLanguageEditorFromSettings();
// A language chosen on the language page (not 0): the editor's list selects
// it and its title names it.
void SelectLanguageInEditor(int language, const std::string& title);
