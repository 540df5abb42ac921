// The language editor: where its selections may stop, the section buttons,
// edited texts turned into their column's bytes (and back through a saved
// pack), the palette per code page, applying a language to the open windows,
// the save question at close and exit, and whole sequences of a translator's
// work from the program's start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QWindow>

#include <deque>
#include <filesystem>
#include <string>

#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/language_editor.h"
#include "app/feedback/state.h"
#include "app/commands/app_exit.h"
#include "app/commands/settings_table.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/sentences.h"
#include "app/session/state.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_main.h"
#include "fixtures/mouse_events.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "platform/codepage.h"
#include "platform/forms/registry.h"
#include "platform/paths.h"
#include "startup/startup_env.h"

namespace {

namespace fs = std::filesystem;

// The editor's save question, in the current language.
std::string Question() { return session::SentenceText(session::Sentence::UnsavedLanguagePack); }

// CP1253 leaves 0xAA undefined; CP1251 writes Cyrillic.
constexpr char kGreekHole = '\xAA';

// Messages answered from `answers`, then as a closed box would; the program's
// end only noted in `ended`.
void AnswerAndEndInto(std::deque<int>& answers, bool& ended) {
    session::SetMessageAnswerer([&answers](int, const std::string&, int buttons) {
        if (answers.empty()) return session::ClosedMessageAnswer(buttons);
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    session::SetProgramEndHook([&ended] { ended = true; });
}

// A hand's click: the pointer rests on the row between press and release,
// which reports a move with the button held.
void ClickRow(QListWidget& list, int row, bool held = true) {
    list.scrollToItem(list.item(row));
    const QRect r = list.visualItemRect(list.item(row));
    QWidget* view = list.viewport();
    const QPoint at(view->width() / 2, r.center().y());
    fixtures::MouseAt(QEvent::MouseMove, view, at, Qt::NoButton, Qt::NoButton);
    // Queued together, as the window system queues a click.
    fixtures::QueueMouseAt(QEvent::MouseButtonPress, view, at, Qt::LeftButton, Qt::LeftButton);
    if (held) fixtures::QueueMouseAt(QEvent::MouseMove, view, at, Qt::NoButton, Qt::LeftButton);
    fixtures::QueueMouseAt(QEvent::MouseButtonRelease, view, at, Qt::LeftButton, Qt::NoButton);
    fixtures::DeliverQueuedMouse(view);
}

// A quick click: the X server reports no move between press and release.
void TapRow(QListWidget& list, int row) { ClickRow(list, row, false); }

// A key pressed and released in the window, as the window system delivers
// it: to the window's focus widget.
void PressKey(QWidget* anyInWindow, int key) {
    QWindow* window = anyInWindow->window()->windowHandle();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

TEST(LanguageEditorRows, SelectionsPassOverTheTitleAndTheMarkers) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {15, 16}, {30, 31}, {400, 401}, {450, 451}, {499, 499}, {500, 500}};
    for (auto [row, ends] : cases) EXPECT_EQ(feedback::EditableRow(row), ends) << row;
}

TEST(LanguageEditorRows, AStepUpPassesOverTheMarkersAndStopsBelowTheFirst) {
    const std::pair<int, int> cases[] = {{2, 2}, {3, 2}, {16, 14}, {17, 16}, {31, 29},
                                         {151, 149}, {451, 449}, {500, 499}, {1, 1}, {0, 0}};
    for (auto [row, ends] : cases) EXPECT_EQ(feedback::EditableRowAbove(row), ends) << row;
}

TEST(LanguageEditorRows, TheSectionCounterWrapsBothWays) {
    EXPECT_EQ(feedback::StepSection(0, 1), 1);
    EXPECT_EQ(feedback::StepSection(0, -1), 9);
    EXPECT_EQ(feedback::StepSection(9, 1), 0);
    EXPECT_EQ(feedback::SectionMarkerRow(1), 15);
    EXPECT_EQ(feedback::SectionMarkerRow(9), 450);
}

TEST(LanguageEditorTexts, EditedTextsBecomeTheirColumnsBytes) {
    struct Case {
        const char* label;
        std::string original;
        const char* edited;
        int charset;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"quotes and line breaks", "", "say \"hi\"\r\nnow", 0, "say 'hi'  now"},
        {"cyrillic", "", "\xD0\x9F\xD1\x80\xD0\xB8", 204, "\xCF\xF0\xE8"},
        {"a kept hole", std::string("a") + kGreekHole + "b", "A\xEF\xBF\xBD" "B", 161, std::string("A") + kGreekHole + "B"},
        {"two holes in order", std::string("\x81x\xAA", 3), "\xEF\xBF\xBDy\xEF\xBF\xBD", 161, std::string("\x81y\xAA", 3)},
        {"a hole too many", "plain", "\xEF\xBF\xBD", 161, std::nullopt},
        {"cyrillic in a western column", "", "\xD0\x9F", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const feedback::EditedBytes got = feedback::EditedTextToBytes(c.original, c.edited, c.charset);
        EXPECT_EQ(got.bytes, c.bytes);
        if (!c.bytes) { EXPECT_NE(got.refusal.find("code page"), std::string::npos) << got.refusal; }
    }
}

TEST(LanguageEditorTexts, ThePaletteShowsEachCodePageAndLeavesHolesEmpty) {
    EXPECT_EQ(feedback::PaletteCharacter(1, 204), "\xD1\x91");    // 184: Cyrillic small io
    EXPECT_EQ(feedback::PaletteCharacter(1, 0), "\xC2\xB8");      // 184: cedilla
    EXPECT_EQ(feedback::PaletteCharacter(72, 161), "");           // 255 is a hole in CP1253
    EXPECT_EQ(feedback::PaletteCharacter(0, 0), "");
}

class EditorWindow : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        fixtures::EnsureQtApp();
        buildFolder = QCoreApplication::applicationDirPath().toStdString();
        program = fixtures::TempDir() + "/Cortaviq";
        fs::create_directories(program + "/config");
        platform::SetProgramFolder(program);
        session::ReadLanguagePack(buildFolder + "/config/langpack.zrl", Session.LangText);
        session::RecordedMessages().clear();
        AnswerAndEndInto(answers, ended);
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        session::SetProgramEndHook({});
        ProgramTest::TearDown();
        platform::SetProgramFolder(buildFolder);
    }
    // The editor as the program makes it: hidden by the start-up's first
    // language application, the palette forgotten, then shown.
    FrmLanguage& Opened() {
        commands::ApplyLanguage();
        Feedback.CharPaletteBuilt = false;
        feedback::ShowLanguageEditor();
        return frmLanguage();
    }
    static std::string Texts() {
        std::string out;
        for (const auto& m : session::RecordedMessages()) out += (m.textNumber ? std::to_string(m.textNumber) : m.text) + "|";
        return out;
    }

    std::string buildFolder, program;
    std::deque<int> answers;
    bool ended = false;
};

TEST_F(EditorWindow, TheStartUpMakesItHiddenOnEnglishBesideColumnOne) {
    commands::ApplyLanguage();
    ASSERT_TRUE(frmLanguageSlot().Loaded());
    FrmLanguage& e = frmLanguage();
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(e.listRefLang.ListIndex(), 0);
    EXPECT_EQ(e.listEdLang.ListIndex(), 1);
    EXPECT_EQ(e.labEdition.Caption(), QStringLiteral("dutch"));
    EXPECT_EQ(e.listItemsRef.ListIndex(), 2);
    EXPECT_EQ(e.listItemsED.ListIndex(), 2);
    // The edited list and the edit box show the texts of the language named
    // above them, the reference list English.
    EXPECT_EQ(e.tbEdit.Text().toStdString(), Session.LangText(1, 2));
    EXPECT_EQ(e.listItemsED.List(2).toStdString(), Session.LangText(1, 2));
    EXPECT_EQ(e.listItemsRef.List(2).toStdString(), Session.LangText(0, 2));
    ASSERT_NE(Session.LangText(1, 2), Session.LangText(0, 2));
    EXPECT_EQ(e.labEditor.Caption(), QStringLiteral("Editor: Item #2"));
    EXPECT_EQ(e.Height(), 5220);
}

TEST_F(EditorWindow, ClickedRowsNeverStopOnTheTitleOrAMarkerAndBothListsFollow) {
    FrmLanguage& e = Opened();
    const std::pair<int, int> cases[] = {{15, 16}, {1, 2}, {400, 401}, {37, 37}};
    for (auto [row, ends] : cases) {
        SCOPED_TRACE(row);
        ClickRow(e.listItemsRef, row);
        EXPECT_EQ(e.listItemsRef.ListIndex(), ends);
        EXPECT_EQ(e.listItemsED.ListIndex(), ends);
        ClickRow(e.listItemsED, row);
        EXPECT_EQ(e.listItemsRef.ListIndex(), ends);
        EXPECT_EQ(e.listItemsED.ListIndex(), ends);
        EXPECT_EQ(e.tbEdit.Text(), e.listItemsED.List(ends));
    }
}

TEST_F(EditorWindow, TheSectionButtonsStepThroughTheSectionsForTheWholeRun) {
    FrmLanguage& e = Opened();
    fixtures::ClickOn(&e.comG(1));
    EXPECT_EQ(e.listItemsED.ListIndex(), 16);
    fixtures::ClickOn(&e.comG(0));
    fixtures::ClickOn(&e.comG(0));
    EXPECT_EQ(e.listItemsED.ListIndex(), 451);
    for (int i = 0; i < 10; ++i) fixtures::ClickOn(&e.comG(1));
    EXPECT_EQ(e.listItemsED.ListIndex(), 451);
    fixtures::ClickOn(&e.comG(1));
    EXPECT_EQ(e.listItemsED.ListIndex(), 2);
    // Closing and opening again keeps the counter.
    fixtures::ClickOn(&e.comClose);
    fixtures::FlushDeletes();
    FrmLanguage& again = Opened();
    fixtures::ClickOn(&again.comG(1));
    EXPECT_EQ(again.listItemsED.ListIndex(), 16);
}

TEST_F(EditorWindow, ARussianEditAndAGreekHoleSurviveSaveAndReadByteForByte) {
    FrmLanguage& e = Opened();
    std::string greek = Session.LangText(14, 40);
    greek.push_back(kGreekHole);
    Session.LangText.at(14, 40) = greek;

    ClickRow(e.listEdLang, 10);
    EXPECT_TRUE(e.labICSNOte.Visible());
    EXPECT_EQ(e.Height(), 6735);
    EXPECT_EQ(e.labChar(1).Caption(), QString::fromUtf8("\xD1\x91"));
    ClickRow(e.listItemsED, 37);
    e.tbEdit.SetText(QString());
    fixtures::ClickOn(&e.labChar(1));
    e.tbEdit.SetText(e.tbEdit.Text() + QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8 \"x\""));
    fixtures::ClickOn(&e.comApply);
    EXPECT_EQ(e.listItemsED.ListIndex(), 38);
    EXPECT_EQ(Session.LangText(10, 37), "\xB8\xCF\xF0\xE8 'x'");

    // An unrelated edit in the Greek column keeps the hole of another text.
    ClickRow(e.listEdLang, 14);
    ClickRow(e.listItemsED, 40);
    e.tbEdit.SetText(e.tbEdit.Text() + QStringLiteral("!"));
    fixtures::ClickOn(&e.comApply);
    EXPECT_EQ(Session.LangText(14, 40), greek + "!");

    fixtures::ClickOn(&e.comSave);
    EXPECT_FALSE(Feedback.LanguageEditsUnsaved);
    session::LanguageTable read;
    session::ReadLanguagePack(session::LanguagePackPath(), read);
    for (int language : {10, 14})
        for (int n = 0; n < session::kLanguageTexts; ++n)
            ASSERT_EQ(read(language, n), Session.LangText(language, n)) << language << " " << n;
}

TEST_F(EditorWindow, ACharacterTheColumnCannotWriteIsRefusedAndNothingChanges) {
    FrmLanguage& e = Opened();
    ClickRow(e.listEdLang, 10);
    ClickRow(e.listItemsED, 37);
    const std::string before = Session.LangText(10, 37);
    e.tbEdit.SetText(QString::fromUtf8("\xCE\xA9"));  // Greek Omega in a Cyrillic column
    fixtures::ClickOn(&e.comApply);
    EXPECT_EQ(Session.LangText(10, 37), before);
    EXPECT_EQ(e.listItemsED.ListIndex(), 37);
    EXPECT_NE(Texts().find("CP1251"), std::string::npos) << Texts();
    EXPECT_FALSE(Feedback.LanguageEditsUnsaved);
}

TEST_F(EditorWindow, ApplyEditionPutsTheEditedLanguageOnTheOpenWindows) {
    FrmMain& m = frmMain();
    for (int label = 1; label <= 4; ++label) ASSERT_NE(shell::DropDownMenu(label, true), nullptr);
    shell::PlaceDropDownMenus();  // as the start-up leaves them
    FrmLanguage& e = Opened();
    ClickRow(e.listEdLang, 2);
    ClickRow(e.listItemsED, 2);
    e.tbEdit.SetText(QStringLiteral("Datei*"));
    fixtures::ClickOn(&e.comApply);
    fixtures::ClickOn(&e.comApplyEdition);
    EXPECT_EQ(Session.LanguageIndex, 2);
    EXPECT_EQ(frmMain().labMainMenu(1).Caption(), QStringLiteral("Datei*"));
    // The captions of the new language have widths of their own: each
    // drop-down stands under its caption again.
    for (int label = 1; label <= 4; ++label) {
        SCOPED_TRACE(label);
        const platform::Form* menu = shell::DropDownMenu(label, false);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Left(), m.Left() + m.labMainMenu(label).Left());
        EXPECT_EQ(menu->Top(), m.Top() + m.picTopBarMain.Height());
    }
}

TEST_F(EditorWindow, CloseAndExitAskToSaveAppliedTexts) {
    FrmLanguage& e = Opened();
    e.tbEdit.SetText(QStringLiteral("changed"));
    fixtures::ClickOn(&e.comApply);
    ASSERT_TRUE(Feedback.LanguageEditsUnsaved);

    answers = {session::MsgCancel};
    fixtures::ClickOn(&e.comClose);
    EXPECT_TRUE(frmLanguageSlot().Loaded());
    EXPECT_EQ(Texts(), std::string(Question()) + "|");

    // At the exit the question follows the session's own, and its Cancel
    // stops the exit before anything is written.
    session::RecordedMessages().clear();
    Session.SessionUnsaved = true;
    answers = {session::MsgNo, session::MsgCancel};
    commands::ExitApplication();
    EXPECT_FALSE(ended);
    EXPECT_EQ(Texts(), "263|" + std::string(Question()) + "|");
    EXPECT_FALSE(fs::exists(program + "/config/app.zrs"));

    // No covers the texts applied so far; the exit then goes through.
    session::RecordedMessages().clear();
    Session.SessionUnsaved = false;
    answers = {session::MsgNo};
    commands::ExitApplication();
    EXPECT_TRUE(ended);
    EXPECT_EQ(Texts(), std::string(Question()) + "|");
    EXPECT_FALSE(fs::exists(program + "/config/langpack.zrl"));
    EXPECT_FALSE(platform::FormRegistry::IsLoaded("frmSettings"));
}

TEST_F(EditorWindow, AFailedSaveAtTheExitStopsIt) {
    FrmLanguage& e = Opened();
    e.tbEdit.SetText(QStringLiteral("changed"));
    fixtures::ClickOn(&e.comApply);
    fs::remove_all(program + "/config");  // nowhere to write the pack
    answers = {session::MsgYes};
    commands::ExitApplication();
    EXPECT_FALSE(ended);
    EXPECT_NE(Texts().find("289"), std::string::npos) << Texts();
    EXPECT_TRUE(Feedback.LanguageEditsUnsaved);
}

// A translator's sequences from a real start (the stored language as given):
// the editor opened from the settings window's language page with Shift,
// texts applied, the editor closed and opened again, rows clicked, and the
// exit. Each step names the save questions it must ask.
class EditorSequence : public startup_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        AnswerAndEndInto(answers, ended);
    }
    void TearDown() override {
        session::SetProgramEndHook({});
        StartupTest::TearDown();
    }
    void Start(int storedLanguage) {
        ShipPack();
        ResetProgramState();
        commands::SetDefaultAppSettings();
        Session.LanguageIndex = static_cast<std::int16_t>(storedLanguage);
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
        frmAbout();
    }
    // Page 8 of the settings window through its link label, then Shift and
    // a mouse-up on the page.
    static FrmLanguage& Open() {
        FrmSettings& s = frmSettings();
        s.Show();
        fixtures::MouseAt(QEvent::MouseMove, &s.labM(1), QPoint(3, 3), Qt::NoButton, Qt::NoButton);
        fixtures::ClickOn(&s.labSetting(1));
        fixtures::ClickAt(&s.picSettings(8), QPoint(5, 5), Qt::ShiftModifier);
        return frmLanguage();
    }
    static std::vector<int> Lit(const QListWidget& list) {
        std::vector<int> rows;
        for (const QListWidgetItem* item : list.selectedItems()) rows.push_back(list.row(item));
        return rows;
    }

    std::deque<int> answers;
    bool ended = false;
};

TEST_F(EditorSequence, QuestionsColumnsAndLitRowsFollowWhatTheTranslatorDid) {
    enum class Act { Open, Apply, ApplyUnchanged, Close, Exit, ClickRef, ClickEd, TapRef, TapEd, KeyRef, KeyEd };
    struct Step {
        Act act;
        int row = -1;               // the list row a click aims at
        std::vector<int> answers{};  // to the questions this step asks
        int asked = 0;              // save questions asked by this step
        int lit = -1;               // the row both item lists light, from a click or key
        int key = 0;                // pressed in the list a Key step names
    };
    struct Case {
        const char* name;
        int storedLanguage;
        std::vector<Step> steps;
        int editedColumn;  // where the applied texts went
    };
    const int No = session::MsgNo;
    constexpr int kChosenColumn = 3;
    const Case cases[] = {
        {"a No covers only the texts applied before it",
         0,
         {{Act::Open}, {Act::Apply}, {Act::Close, -1, {No}, 1}, {Act::Open}, {Act::Apply}, {Act::Close, -1, {No}, 1},
          {Act::Open}, {Act::Apply}, {Act::Exit, -1, {No}, 1}},
         kChosenColumn},
        {"after a No an unchanged apply asks nothing, a changed one asks at the exit",
         0,
         {{Act::Open}, {Act::Apply}, {Act::Close, -1, {No}, 1}, {Act::Open}, {Act::ApplyUnchanged}, {Act::Close},
          {Act::Open}, {Act::Apply}, {Act::Exit, -1, {No}, 1}},
         kChosenColumn},
        {"an apply that changes nothing marks nothing", 0, {{Act::Open}, {Act::ApplyUnchanged}, {Act::Close}, {Act::Exit}}, -1},
        {"a start with a stored language edits that language",
         2,
         {{Act::Open}, {Act::Apply}, {Act::Close, -1, {No}, 1}, {Act::Open}, {Act::Apply}, {Act::Exit, -1, {No}, 1}},
         2},
        {"a click on the title or a marker lights the row edited",
         0,
         {{Act::Open}, {Act::ClickRef, 15, {}, 0, 16}, {Act::ClickEd, 30, {}, 0, 31}, {Act::ClickEd, 0, {}, 0, 2},
          {Act::ClickRef, 1, {}, 0, 2}, {Act::ClickRef, 400, {}, 0, 401}, {Act::ClickEd, 37, {}, 0, 37}},
         -1},
        {"a quick click or an arrow key onto the title or a marker lights the row edited",
         0,
         {{Act::Open}, {Act::TapRef, 15, {}, 0, 16}, {Act::TapEd, 30, {}, 0, 31}, {Act::TapEd, 0, {}, 0, 2},
          {Act::TapRef, 7, {}, 0, 7}, {Act::TapRef, 1, {}, 0, 2}, {Act::TapEd, 400, {}, 0, 401},
          {Act::ClickRef, 14, {}, 0, 14}, {Act::KeyRef, -1, {}, 0, 16, Qt::Key_Down},
          {Act::KeyRef, -1, {}, 0, 14, Qt::Key_Up}, {Act::KeyRef, -1, {}, 0, 16, Qt::Key_Down},
          {Act::KeyRef, -1, {}, 0, 17, Qt::Key_Down}, {Act::KeyRef, -1, {}, 0, 16, Qt::Key_Up},
          {Act::ClickEd, 164, {}, 0, 164}, {Act::KeyEd, -1, {}, 0, 166, Qt::Key_Down},
          {Act::KeyEd, -1, {}, 0, 164, Qt::Key_Up}, {Act::KeyEd, -1, {}, 0, 2, Qt::Key_Home},
          {Act::KeyEd, -1, {}, 0, 2, Qt::Key_Up}, {Act::ClickRef, 20, {}, 0, 20},
          {Act::KeyRef, -1, {}, 0, 2, Qt::Key_Home}, {Act::KeyRef, -1, {}, 0, 2, Qt::Key_Up}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Start(c.storedLanguage);
        const session::LanguageTable started = Session.LangText;
        int applied = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            session::RecordedMessages().clear();
            answers.assign(step.answers.begin(), step.answers.end());
            switch (step.act) {
            case Act::Open: {
                FrmLanguage& e = Open();
                ASSERT_TRUE(e.Visible());
                // At every opening the edited list and the edit box show the
                // texts of the language named above them.
                const int edited = c.storedLanguage == 0 ? 1 : c.storedLanguage;
                EXPECT_EQ(e.listEdLang.ListIndex(), edited);
                EXPECT_EQ(e.labEdition.Caption(), QString::fromStdString(session::LanguageName(edited)));
                const int row = e.listItemsED.ListIndex();
                const QString own = QString::fromStdString(platform::DecodeCodePage(Session.LangText(edited, row), 0));
                EXPECT_EQ(e.listItemsED.List(row), own);
                EXPECT_EQ(e.tbEdit.Text(), own);
                if (c.storedLanguage == 0) ClickRow(e.listEdLang, kChosenColumn);
                break;
            }
            case Act::Apply:
            case Act::ApplyUnchanged: {
                FrmLanguage& e = frmLanguage();
                if (step.act == Act::Apply) e.tbEdit.SetText(QStringLiteral("edit %1").arg(++applied));
                fixtures::ClickOn(&e.comApply);
                break;
            }
            case Act::Close: fixtures::ClickOn(&frmLanguage().comClose); break;
            case Act::Exit:
                commands::ExitApplication();
                EXPECT_TRUE(ended);
                break;
            case Act::ClickRef:
            case Act::ClickEd:
            case Act::TapRef:
            case Act::TapEd:
            case Act::KeyRef:
            case Act::KeyEd: {
                FrmLanguage& e = frmLanguage();
                const bool ref = step.act == Act::ClickRef || step.act == Act::TapRef || step.act == Act::KeyRef;
                platform::ListBox& list = ref ? e.listItemsRef : e.listItemsED;
                if (step.act == Act::ClickRef || step.act == Act::ClickEd) ClickRow(list, step.row);
                if (step.act == Act::TapRef || step.act == Act::TapEd) TapRow(list, step.row);
                if (step.act == Act::KeyRef || step.act == Act::KeyEd) {
                    // The click of an earlier step gave this list the focus.
                    ASSERT_EQ(e.focusWidget(), &list);
                    PressKey(&list, step.key);
                }
                EXPECT_EQ(e.listItemsRef.ListIndex(), step.lit);
                EXPECT_EQ(e.listItemsED.ListIndex(), step.lit);
                EXPECT_EQ(Lit(e.listItemsRef), std::vector<int>{step.lit});
                EXPECT_EQ(Lit(e.listItemsED), std::vector<int>{step.lit});
                EXPECT_EQ(e.tbEdit.Text(), e.listItemsED.List(step.lit));
                break;
            }
            }
            int asked = 0;
            for (const auto& m : session::RecordedMessages()) asked += m.text == Question();
            EXPECT_EQ(asked, step.asked);
            EXPECT_EQ(session::RecordedMessages().size(), static_cast<std::size_t>(step.asked));
            fixtures::FlushDeletes();
        }
        // The applied texts went into the edited column and nowhere else.
        for (int language = 0; language < session::kLanguageCount; ++language)
            for (int n = 0; n < session::kLanguageTexts; ++n) {
                const bool edited = Session.LangText(language, n).rfind("edit ", 0) == 0;
                if (language != c.editedColumn) { ASSERT_EQ(Session.LangText(language, n), started(language, n)) << language << " " << n; }
                if (edited) { EXPECT_EQ(language, c.editedColumn); }
            }
        EXPECT_FALSE(fs::exists(program + "/config/langpack.zrl") &&
                     startup_test::ReadFile(program + "/config/langpack.zrl") !=
                         startup_test::ReadFile(startup_test::BuildFolder() + "/config/langpack.zrl"));
    }
}

// The translator's journey: a language chosen, the editor opened, closed and
// opened again, a text applied unchanged, the language applied to the
// program. Whichever opening it is, the texts under a language's name are
// that language's, and applying them writes back what was there.
TEST_F(EditorSequence, EveryOpeningShowsTheTextsOfTheLanguageNamedAboveThem) {
    struct Case {
        const char* name;
        int storedLanguage;
        int edited;  // the language named above the edited list
    };
    const Case cases[] = {{"german", 2, 2}, {"russian, a code page of its own", 10, 10}, {"english beside dutch", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Start(c.storedLanguage);
        const session::LanguageTable started = Session.LangText;
        const auto own = [&c](int row) { return QString::fromStdString(session::DecodeLangText(Session.LangText, c.edited, row)); };
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE(opening);
            session::RecordedMessages().clear();
            FrmLanguage& e = Open();
            ASSERT_TRUE(e.Visible());
            EXPECT_EQ(e.labEdition.Caption(), QString::fromStdString(session::LanguageName(c.edited)));
            for (int row : {2, 3, 20, 474}) EXPECT_EQ(e.listItemsED.List(row), own(row)) << row;
            EXPECT_EQ(e.tbEdit.Text(), own(e.listItemsED.ListIndex()));
            // A row clicked shows its own text in the edit box; an apply of
            // it changes nothing and asks nothing.
            ClickRow(e.listItemsED, 3);
            EXPECT_EQ(e.tbEdit.Text(), own(3));
            fixtures::ClickOn(&e.comApply);
            EXPECT_FALSE(Feedback.LanguageEditsUnsaved);
            if (opening == 3) {
                fixtures::ClickOn(&e.comApplyEdition);
                EXPECT_EQ(Session.LanguageIndex, c.edited);
                EXPECT_EQ(frmMain().labMainMenu(1).Caption(), own(2));
            }
            fixtures::ClickOn(&e.comClose);
            fixtures::FlushDeletes();
            EXPECT_TRUE(session::RecordedMessages().empty());
        }
        EXPECT_TRUE(Session.LangText == started);
        // A text changed and the editor closed: the question speaks the
        // language now current, in its own words.
        FrmLanguage& e = Open();
        e.tbEdit.SetText(QStringLiteral("changed"));
        fixtures::ClickOn(&e.comApply);
        session::RecordedMessages().clear();
        answers = {session::MsgNo};
        fixtures::ClickOn(&e.comClose);
        fixtures::FlushDeletes();
        ASSERT_EQ(session::RecordedMessages().size(), 1u);
        EXPECT_EQ(session::RecordedMessages()[0].text,
                  session::SentenceIn(Session.Sentences, session::Sentence::UnsavedLanguagePack, c.edited));
        EXPECT_NE(session::RecordedMessages()[0].text, session::SentenceEnglish(session::Sentence::UnsavedLanguagePack));
        if (c.edited == 2) { EXPECT_EQ(session::RecordedMessages()[0].text, "Die Sprachtexte wurden ge\xC3\xA4ndert. Das Sprachpaket speichern?"); }
        commands::ExitApplication();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(fs::exists(program + "/config/langpack.zrl") &&
                     startup_test::ReadFile(program + "/config/langpack.zrl") !=
                         startup_test::ReadFile(startup_test::BuildFolder() + "/config/langpack.zrl"));
    }
}

}  // namespace
