#include "app/feedback/frm_language.h"

#include <QKeyEvent>

#include <algorithm>
#include <string>

#include "app/feedback/feedback.h"
#include "app/feedback/language_editor.h"
#include "app/feedback/state.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/language_table.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "platform/codepage.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/toolkit.h"
#include "platform/valuefile.h"

#ifndef SENVORA_LANGUAGE_PACK_PAGE
#define SENVORA_LANGUAGE_PACK_PAGE ""
#endif

namespace {

using platform::CommandButton;
using platform::Label;
using platform::ListBox;

// Design geometry, twips.
constexpr double kEditorWidth = 9645;
constexpr double kEditorDesignHeight = 6210;
// Without a script of its own the palette stays below the visible area.
constexpr double kHeightWesternTwips = 5220;
constexpr double kHeightWithPaletteTwips = 6735;
constexpr double kPaletteLeftStep = 340;
constexpr double kPaletteRowStep = 380;
constexpr double kPaletteTemplateLeft = 360;
constexpr double kPaletteTemplateTop = 4800;
constexpr double kPaletteCellWidth = 255;
constexpr double kPaletteCellHeight = 330;
constexpr int kPaletteRows = 3;
constexpr int kPaletteColumns = 24;

constexpr std::uint32_t kEditorBack = 0xE0E0E0;
constexpr std::uint32_t kCellHover = 0xFFFFFF;
constexpr std::uint32_t kCellPressed = 0x808080;
constexpr std::uint32_t kHeadingLine = 0x808080;
constexpr double kListPoints = 12;

QString Shown(int language, int textNumber) {
    return QString::fromStdString(
        platform::DecodeCodePage(Session.LangText(language, textNumber), session::LanguageCharset(language)));
}

QString NameOf(int language) { return QString::fromStdString(session::LanguageName(language)); }

void StyleCaption(Label& l, const char* text, double points = 9.75, bool bold = false) {
    l.SetFont(platform::MakeFont(QStringLiteral("Arial"), points, bold));
    l.SetBackStyle(0);
    l.SetAutoSize(true);
    l.SetCaption(QString::fromUtf8(text));
}

void Button(CommandButton& b, const char* caption, double left, double top, double width, double height) {
    b.SetCaption(QString::fromUtf8(caption));
    b.Move(left, top, width, height);
}

}  // namespace

FrmLanguage::FrmLanguage() : platform::Form(platform::FormFrame::FixedDialog) {
    // The canvas is the program's one entry in a task bar.
    SetShowInTaskbar(false);
    SetCloseRule([this] { comClose_Click(); });
    listItemsRef.Click = [this] { listItemsRef_Click(); };
    listItemsED.Click = [this] { listItemsED_Click(); };
    listRefLang.Click = [this] { listRefLang_Click(); };
    listEdLang.Click = [this] { listEdLang_Click(); };
    comApply.Click = [this] { comApply_Click(); };
    comDefault.Click = [this] { comDefault_Click(); };
    comCurrent.Click = [this] { comCurrent_Click(); };
    comG.Wire([this](int i, CommandButton& b) { b.Click = [this, i] { comG_Click(i); }; });
    comApplyEdition.Click = [this] { comApplyEdition_Click(); };
    comSave.Click = [this] { comSave_Click(); };
    comClose.Click = [this] { comClose_Click(); };
    labChar.Wire([this](int i, Label& l) {
        l.MouseMove = [this, i](int, int, double, double) { labChar_MouseMove(i); };
        l.MouseDown = [this, i](int, int, double, double) { labChar_MouseDown(i); };
        l.Click = [this, i] { labChar_Click(i); };
    });
    listItemsRef.installEventFilter(this);
    listItemsED.installEventFilter(this);
}

void FrmLanguage::placeControls() {
    SetCaption(QStringLiteral("Language Editor"));
    SetBackColor(kEditorBack);
    SetWidth(kEditorWidth);
    SetHeight(kEditorDesignHeight);

    StyleCaption(labHeading, "Language Editor", 12, true);
    labHeading.Move(120, 60);
    lineHeading.SetPoints(120, 420, 9360, 420);
    lineHeading.SetBorderColor(kHeadingLine);

    StyleCaption(labRefCaption, "Reference:");
    labRefCaption.Move(120, 540);
    StyleCaption(labReference, "", 12, true);
    labReference.Move(1140, 500);
    StyleCaption(labEdCaption, "Edition:");
    labEdCaption.Move(4860, 540);
    StyleCaption(labEdition, "", 12, true);
    labEdition.Move(5700, 500);
    StyleCaption(labICSNOte, "note: international character sets may not appear in list correctly", 8);
    labICSNOte.Move(4860, 840);
    labICSNOte.SetVisible(false);

    Button(comDefault, "default", 120, 1140, 900, 330);
    Button(comCurrent, "current", 1080, 1140, 900, 330);
    StyleCaption(labEditor, "Editor:");
    labEditor.Move(4860, 1140);
    tbEdit.Move(4860, 1420, 3840, 390);
    tbEdit.SetFont(platform::MakeFont(QStringLiteral("Arial"), kListPoints));
    // What the pack can write back as one value.
    tbEdit.SetMaxLength(static_cast<int>(platform::kMaxValueBytes));
    Button(comApply, "apply", 8760, 1420, 720, 390);
    StyleCaption(labHint, " use upper / lower case consitent with reference", 8);
    labHint.Move(4860, 1830);

    const QFont listFont = platform::MakeFont(QStringLiteral("Arial"), kListPoints);
    for (ListBox* l : {&listRefLang, &listItemsRef, &listEdLang, &listItemsED}) l->SetFont(listFont);
    listRefLang.Move(120, 2100, 1860, 2280);
    listItemsRef.Move(2040, 2100, 2700, 2280);
    listEdLang.Move(4860, 2100, 1860, 2280);
    listItemsED.Move(6780, 2100, 2700, 2280);

    Button(comG(0), "<", 2040, 4440, 270, 330);
    Button(comG(1), ">", 2340, 4440, 270, 330);
    StyleCaption(labPackCaption, "Official Language Pack:", 8);
    labPackCaption.Move(2640, 4500);
    // The address is shown only; nothing is fetched from it.
    Button(comGo, SENVORA_LANGUAGE_PACK_PAGE, 4380, 4440, 2520, 330);
    comGo.SetFlat(true);
    // The address reads whole, not clipped at both ends by the button.
    platform::FitButtonCaption(comGo, comGo.FontSize());
    Button(comApplyEdition, "Apply Edition", 6960, 4440, 1260, 330);
    Button(comSave, "Save", 8280, 4440, 540, 330);
    Button(comClose, "Close", 8880, 4440, 600, 330);

    Label& tpl = labChar(0);
    tpl.Move(kPaletteTemplateLeft, kPaletteTemplateTop, kPaletteCellWidth, kPaletteCellHeight);
    tpl.SetFont(platform::MakeFont(QStringLiteral("Arial"), kListPoints));
    tpl.SetAlignment(platform::AlignCenter);
    tpl.SetBackColor(kEditorBack);
    tpl.SetVisible(false);
}

void FrmLanguage::Form_Load() {
    placeControls();
    for (int n = 0; n < session::kLanguageCount; ++n) {
        listRefLang.AddItem(Shown(n, 0));
        listEdLang.AddItem(Shown(n, 0));
    }
    listRefLang.SetListIndex(0);
    labReference.SetCaption(NameOf(0));
    listEdLang.SetListIndex(Session.LanguageIndex == 0 ? 1 : Session.LanguageIndex);
    labEdition.SetCaption(NameOf(listEdLang.ListIndex()));
    // Each list shows the texts of the language named above it, at every
    // opening: column 0's texts under another language's name would go
    // into that language at the first apply.
    fillItems(listItemsRef, 0);
    fillItems(listItemsED, listEdLang.ListIndex());
    listItemsRef.SetListIndex(1);
    listItemsED.SetListIndex(1);
    BuildCharPalette();
    CenterOnScreen();
}

void FrmLanguage::Form_Unload() {
    // The settings window had the top-most state while the editor was away;
    // the exit unloads it first, and must not create it again here.
    if (platform::Form* settings = platform::FormRegistry::Find("frmSettings")) {
        settings->SetTopMost(true);
        settings->SetBand(platform::FormBand::DropDown);
    }
}

bool FrmLanguage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == &listItemsRef || watched == &listItemsED)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        ListBox& list = watched == &listItemsRef ? listItemsRef : listItemsED;
        const int row = list.ListIndex();
        // The Click handler passes over a marker downwards, so an arrow up
        // onto one would come straight back: it goes on to the text above.
        if (key->key() == Qt::Key_Up && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && row > 0) {
            const int above = feedback::EditableRowAbove(row);
            if (above != row - 1) {
                if (above != row) list.SetListIndex(above);
                return true;
            }
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void FrmLanguage::Form_MouseMove(int, int, double, double) {
    for (int k = 1; k <= labChar.UBound(); ++k) labChar(k).SetBackColor(kEditorBack);
}

void FrmLanguage::fillItems(ListBox& list, int language) {
    list.Clear();
    list.setUpdatesEnabled(false);
    for (int n = 0; n < session::kLanguageTexts; ++n) list.AddItem(Shown(language, n));
    list.setUpdatesEnabled(true);
}

void FrmLanguage::setEditorCaption(int row) {
    labEditor.SetCaption(QStringLiteral("Editor: Item #%1").arg(row));
}

int FrmLanguage::editedCharset() const { return session::LanguageCharset(std::max(0, listEdLang.ListIndex())); }

void FrmLanguage::listItemsRef_Click() {
    const int row = listItemsRef.ListIndex();
    if (row < 0) return;
    const int allowed = feedback::EditableRow(row);
    if (allowed != row) {
        listItemsRef.SetListIndex(allowed);  // runs this handler again for it
        return;
    }
    listItemsED.SetListIndex(row);
    setEditorCaption(listItemsED.ListIndex());
}

void FrmLanguage::listItemsED_Click() {
    const int row = listItemsED.ListIndex();
    if (row < 0) return;
    if (row == 0) {
        listItemsED.SetListIndex(1);
        return;
    }
    // The reference list passes over a marker and moves both lists on.
    listItemsRef.SetListIndex(row);
    const int shown = listItemsED.ListIndex();
    tbEdit.SetText(listItemsED.List(shown));
    setEditorCaption(shown);
}

void FrmLanguage::listRefLang_Click() {
    const int language = listRefLang.ListIndex();
    if (language < 0) return;
    fillItems(listItemsRef, language);
    labReference.SetCaption(NameOf(language));
    listItemsRef.SetListIndex(listItemsED.ListIndex());
}

void FrmLanguage::listEdLang_Click() {
    const int language = listEdLang.ListIndex();
    if (language < 0) return;
    fillItems(listItemsED, language);
    labEdition.SetCaption(NameOf(language));
    listItemsED.SetListIndex(listItemsRef.ListIndex());
    const int charset = session::LanguageCharset(language);
    labICSNOte.SetVisible(charset != 0);
    SetCharset(charset);
}

void FrmLanguage::comApply_Click() {
    const int row = listItemsED.ListIndex();
    const int language = listEdLang.ListIndex();
    if (row < 0 || language < 0) return;
    const feedback::EditedBytes edited = feedback::EditedTextToBytes(
        Session.LangText(language, row), tbEdit.Text().toStdString(), session::LanguageCharset(language));
    if (!edited.bytes) {
        session::ShowMessageText(edited.refusal, session::MsgOk);
        return;
    }
    std::string& stored = Session.LangText.at(language, row);
    if (stored != *edited.bytes) {
        stored = *edited.bytes;
        feedback::MarkLanguageEdited();
    }
    listItemsED.SetList(row, Shown(language, row));
    if (row < session::kMaxLangText) listItemsED.SetListIndex(row + 1);
}

void FrmLanguage::showReference(int language) {
    listRefLang.SetListIndex(language);
    labReference.SetCaption(NameOf(language));
    // Refilled with no row selected: apply waits for a new choice.
    fillItems(listItemsRef, language);
}

void FrmLanguage::comDefault_Click() { showReference(0); }

void FrmLanguage::comCurrent_Click() { showReference(std::clamp<int>(Session.LanguageIndex, 0, session::kMaxLanguage)); }

void FrmLanguage::comG_Click(int index) {
    Feedback.LanguageSectionCounter = feedback::StepSection(Feedback.LanguageSectionCounter, index == 0 ? -1 : 1);
    listItemsRef.SetListIndex(feedback::SectionMarkerRow(Feedback.LanguageSectionCounter));
}

void FrmLanguage::comApplyEdition_Click() {
    const int language = listEdLang.ListIndex();
    if (language < 0) return;
    Session.LanguageIndex = language;
    session::RunApplyLanguage();
    feedback::MarkSettingsLanguage(language);
    session::PlaceDropDowns();
}

void FrmLanguage::comSave_Click() {
    if (session::SaveLanguagePack()) Feedback.LanguageEditsUnsaved = false;
}

void FrmLanguage::comClose_Click() {
    if (!feedback::OfferToSaveLanguagePack()) return;
    Feedback.CharPaletteBuilt = false;
    Unload();
}

void FrmLanguage::labChar_MouseMove(int index) { labChar(index).SetBackColor(kCellHover); }

void FrmLanguage::labChar_MouseDown(int index) { labChar(index).SetBackColor(kCellPressed); }

void FrmLanguage::labChar_Click(int index) {
    const QString character = labChar(index).Caption();
    if (character.isEmpty()) return;  // a code the code page leaves undefined
    tbEdit.SetText(tbEdit.Text() + character);
}

void FrmLanguage::BuildCharPalette() {
    paletteCharset_ = editedCharset();
    const Label& tpl = labChar(0);
    int k = 0;
    for (int r = 1; r <= kPaletteRows; ++r)
        for (int c = 1; c <= kPaletteColumns; ++c) {
            ++k;
            if (!labChar.Exists(k)) {
                Label& cell = labChar.Load(k);
                cell.SetFont(tpl.font());
                cell.SetAlignment(platform::AlignCenter);
                cell.SetBackColor(kEditorBack);
                cell.Move(kPaletteLeftStep * c, tpl.Top() + kPaletteRowStep * r, tpl.Width(), tpl.Height());
            }
            labChar(k).SetCaption(QString::fromStdString(feedback::PaletteCharacter(k, paletteCharset_)));
        }
    showWholePaletteCells();
    Feedback.CharPaletteBuilt = true;
}

void FrmLanguage::showWholePaletteCells() {
    // The Western height ends just above the palette where a frame takes its
    // share of it; where none does (a bare server) the inner area would cut
    // the first row into a strip of glyph tops along the bottom edge. Only
    // the cells the inner area holds whole show.
    const double inner = ScaleHeight();
    for (int k = 1; k <= labChar.UBound(); ++k) {
        Label& cell = labChar(k);
        cell.SetVisible(cell.Top() + cell.Height() <= inner);
    }
}

void FrmLanguage::Form_Resize() { showWholePaletteCells(); }

void FrmLanguage::SetCharset(int charset) {
    charset_ = charset;
    if (Feedback.CharPaletteBuilt) {
        const QFont font = platform::MakeFont(QStringLiteral("Arial"), kListPoints);
        for (int k = 1; k <= labChar.UBound(); ++k) labChar(k).SetFont(font);
        tbEdit.SetFont(font);
        BuildCharPalette();
    }
    SetHeight(charset == 0 ? kHeightWesternTwips : kHeightWithPaletteTwips);
}

void FrmLanguage::SelectEditedLanguage(int language) {
    if (language < 0 || language > session::kMaxLanguage) return;
    listEdLang.SetListIndex(language);
    labEdition.SetCaption(NameOf(language));
}

void feedback::SetLanguageEditorCharset(int charset) { frmLanguage().SetCharset(charset); }

void feedback::ShowLanguageEditor() {
    FrmLanguage& editor = frmLanguage();
    // The start-up forgets the palette; it is captioned for the edited
    // column whenever the editor comes to the screen without one.
    if (!Feedback.CharPaletteBuilt) editor.BuildCharPalette();
    platform::Form* settings = platform::FormRegistry::Find("frmSettings");
    // In front of the settings drop-down it is opened from, which keeps its
    // place in front of the other top-most windows: the drop-down gives up
    // its top-most flag, not its band, and the editor stands with it as a
    // window it owns (the window manager keeps it above its owner).
    editor.SetOwner(settings && settings->isVisible() ? settings : nullptr);
    editor.Show();
    if (settings) settings->SetTopMost(false);
    editor.SetTopMost(true);
}

bool feedback::LanguageEditorShown() {
    const platform::Form* editor = platform::FormRegistry::Find("frmLanguage");
    return editor && editor->isVisible() && !editor->IsUnloading();
}

void feedback::SelectLanguageInEditor(int language) { frmLanguage().SelectEditedLanguage(language); }
