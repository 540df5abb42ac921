#pragma once
// What the start-up needs of the settings window: its load, its language
// mark and its language choice.

// Loads the settings window when it is not loaded yet.
void LoadSettingsWindow();
// Moves the settings window's language mark to `language`.
void MarkSettingsLanguage(int language);
// Makes `language` current as a click on its label in the settings window
// does: the mark, the texts of every window, the language editor's edited
// column, the drop-down menus' places.
void ChooseSettingsLanguage(int language);
