#pragma once
// Puts the current language's texts into the fixed captions of the program's
// windows, fills the quick-scan info texts and chooses the character set of
// the main menu and the language editor. Runs at start-up and whenever a
// language is chosen or applied from the language editor, each time after
// Session.LanguageIndex was set.
#include <QString>

#include <map>
#include <string>

namespace platform {
class PictureBox;
}

void ApplyLanguage();

// The six main-menu labels' font: Arial 12 bold in the given character set.
void SetMainMenuFont(int charset);

namespace session {

// Text n of the current language for a caption. Languages 17..30 ship with
// empty texts; a caption there takes the language-0 text instead of
// shrinking a menu label to nothing. The stored texts are left as they are.
QString CaptionText(int textNumber);

// The steps of ApplyLanguage for one window each; the windows are created
// hidden when they do not exist yet.
void ApplyFileMenuTexts();
void ApplyReportWindowTexts();
void ApplySpectrogramTexts();

// A title bar as the module panels and the evaluation windows draw it: a
// solid band of skin colour 2 from y = 1 px to 23 px and the title in white
// at (3 px, -1 px).
void DrawTitleBar(platform::PictureBox& bar, const QString& title);
// Only the title, on whatever the bar shows.
void PrintTitle(platform::PictureBox& bar, const QString& title);

// Captions of windows that are not built yet, by "form.control" name
// ("frmSettings.labM(1)"): they take them from here when they are.
const std::map<std::string, QString>& PendingCaptions();
QString PendingCaption(const std::string& name);

// The character set chosen last for the main menu (Overview table) and the
// font built for it.
int MainMenuCharset();

// No caption kept for a window, no main-menu character set or font chosen:
// as before the first application of a language.
void ResetAppliedLanguage();

}  // namespace session
