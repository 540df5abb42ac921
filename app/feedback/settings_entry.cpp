#include "app/feedback/settings_entry.h"

void LoadSettingsWindow() { SettingsEntry.SettingsWindowLoaded = true; }

void MarkSettingsLanguage(int language) { SettingsEntry.LanguageMark = language; }
