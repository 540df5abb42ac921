/*
 * Gives start-up code the settings window's load and language mark, and records the language
 * editor's charset, language, title and show count in SettingsEntry.
 */
#include "app/feedback/settings_entry.h"

#include "app/feedback/frm_settings.h"

void LoadSettingsWindow() { frmSettings(); }

void MarkSettingsLanguage(int language) { frmSettings().MarkLanguage(language); }

void SetLanguageEditorCharset(int charset) { SettingsEntry.EditorCharset = charset; }

void ShowLanguageEditorFromSettings() {
    // Checked on the slot, so showing the editor never loads the settings window.
    if (frmSettingsSlot().Loaded()) frmSettings().SetTopMost(false);
    ++SettingsEntry.EditorShows;
}

void SelectLanguageInEditor(int language, const std::string& title) {
    SettingsEntry.EditorLanguage = language;
    SettingsEntry.EditorTitle = title;
}
