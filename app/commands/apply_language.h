#pragma once
// Puts the current language's texts into the fixed captions of the program's
// windows, fills the quick-scan info texts and chooses the character set of
// the main menu and the language editor. Runs at start-up and whenever a
// language is chosen or applied from the language editor, each time after
// Session.LanguageIndex was set.
#include <QString>

#include <map>
#include <string>

#include "app/session/caption_text.h"

namespace commands {

void ApplyLanguage();

// The six main-menu labels' font: Arial 12 bold in the given character set.
void SetMainMenuFont(int charset);

// The steps of ApplyLanguage for one window each; the windows are created
// hidden when they do not exist yet.
void ApplyFileMenuTexts();
void ApplyReportWindowTexts();
void ApplySpectrogramTexts();

// Captions of windows that are not built yet, by "form.control" name
// ("frmSettings.labM(1)"): they take them from here when they are.
const std::map<std::string, QString>& PendingCaptions();

// The character set chosen last for the main menu (Overview table) and the
// font built for it.
int MainMenuCharset();

// No caption kept for a window, no main-menu character set or font chosen:
// as before the first application of a language.
void ResetAppliedLanguage();

}  // namespace commands
