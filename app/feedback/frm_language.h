#pragma once
// The language editor: a translator edits any text of any language beside a
// reference language, applies a text to the table in memory or a whole
// language to the running program, and saves the pack. Its captions are
// fixed English: the editor must stay usable whatever a language holds.
//
// It is created hidden by the first character-set change at start-up (the
// language application sets its height), shown from the settings window's
// language page, and destroyed by its Close.
#include "platform/forms/controls.h"
#include "platform/forms/registry.h"


class FrmLanguage : public platform::Form {
    Q_OBJECT
public:
    FrmLanguage();

    platform::Label labHeading{this};
    platform::Line lineHeading{this};
    platform::Label labRefCaption{this};
    platform::Label labReference{this};
    platform::Label labEdCaption{this};
    platform::Label labEdition{this};
    platform::Label labICSNOte{this};
    platform::CommandButton comDefault{this};
    platform::CommandButton comCurrent{this};
    platform::Label labEditor{this};
    platform::TextBox tbEdit{this};
    platform::Label labHint{this};
    platform::CommandButton comApply{this};
    platform::ListBox listRefLang{this};
    platform::ListBox listEdLang{this};
    platform::ListBox listItemsRef{this};
    platform::ListBox listItemsED{this};
    platform::ControlArray<platform::CommandButton> comG{this, 0, 2};
    platform::Label labPackCaption{this};
    platform::CommandButton comGo{this};
    platform::CommandButton comApplyEdition{this};
    platform::CommandButton comSave{this};
    platform::CommandButton comClose{this};
    // Cell 0 is the hidden template; 1..72 are loaded from it.
    platform::ControlArray<platform::Label> labChar{this, 0, 1};

    // The character set the editor was last given (0 Western, else the
    // script's), and the code page its palette shows.
    int Charset() const { return charset_; }
    int PaletteCharset() const { return paletteCharset_; }

    // Height for the character set (the palette shows only with a script of
    // its own); with the palette built, it is captioned again.
    void SetCharset(int charset);
    // Captions the palette in the edited column's code page, creating its
    // cells the first time.
    void BuildCharPalette();
    // The edited language list selects `language`, as the settings window's
    // language choice asks.
    void SelectEditedLanguage(int language);

    // The handlers, public so that other windows and tests can drive them.
    void listItemsRef_Click();
    void listItemsED_Click();
    void listRefLang_Click();
    void listEdLang_Click();
    void comApply_Click();
    void comDefault_Click();
    void comCurrent_Click();
    void comG_Click(int index);
    void comApplyEdition_Click();
    void comSave_Click();
    void comClose_Click();
    void labChar_MouseMove(int index);
    void labChar_MouseDown(int index);
    void labChar_Click(int index);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void fillItems(platform::ListBox& list, int language);
    void showReference(int language);
    void setEditorCaption(int row);
    void showWholePaletteCells();
    int editedCharset() const;

    int charset_ = 0;
    int paletteCharset_ = 0;
};

PLATFORM_FORM(FrmLanguage, frmLanguage)

namespace feedback {

// The character set of the current language: the editor's height follows it
// (and creates the editor hidden the first time).
void SetLanguageEditorCharset(int charset);
// Shows the editor (creating it first), non-modal and top-most; the settings
// window gives up its own top-most state to it.
void ShowLanguageEditor();
// Whether the editor is open (shown, or minimised by the window manager).
bool LanguageEditorShown();
// The settings window's language choice: the editor edits that language.
void SelectLanguageInEditor(int language);

}  // namespace feedback
