// The language editor: where its selections may stop, the section buttons,
// edited texts turned into their column's bytes (and back through a saved
// pack), the palette per code page, applying a language to the open windows,
// and the save question at close and exit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>

#include <deque>
#include <filesystem>
#include <string>

#include "app/feedback/frm_language.h"
#include "app/feedback/language_editor.h"
#include "app/feedback/state.h"
#include "app/session/app_exit.h"
#include "app/session/apply_language.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "fixtures/mouse_events.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/registry.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// CP1253 leaves 0xAA undefined; CP1251 writes Cyrillic.
constexpr char kGreekHole = '\xAA';

TEST(LanguageEditorRows, SelectionsPassOverTheTitleAndTheMarkers) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {15, 16}, {30, 31}, {400, 401}, {450, 451}, {499, 499}, {500, 500}};
    for (auto [row, ends] : cases) EXPECT_EQ(feedback::EditableRow(row), ends) << row;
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
        if (!c.bytes) EXPECT_NE(got.refusal.find("code page"), std::string::npos) << got.refusal;
    }
}

TEST(LanguageEditorTexts, ThePaletteShowsEachCodePageAndLeavesHolesEmpty) {
    EXPECT_EQ(feedback::PaletteCharacter(1, 204), "\xD1\x91");    // 184: Cyrillic small io
    EXPECT_EQ(feedback::PaletteCharacter(1, 0), "\xC2\xB8");      // 184: cedilla
    EXPECT_EQ(feedback::PaletteCharacter(72, 161), "");           // 255 is a hole in CP1253
    EXPECT_EQ(feedback::PaletteCharacter(0, 0), "");
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureQtApp();
        buildFolder = QCoreApplication::applicationDirPath().toStdString();
        program = fixtures::TempDir() + "/Cortaviq";
        fs::create_directories(program + "/config");
        platform::SetProgramFolder(program);
        Session = SessionState();
        Feedback = FeedbackState();
        session::ReadLanguagePack(buildFolder + "/config/langpack.zrl", Session.LangText);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([this](int, const std::string&, int buttons) {
            if (answers.empty()) return session::ClosedMessageAnswer(buttons);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        session::SetProgramEndHook([this] { ended = true; });
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        session::SetProgramEndHook({});
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
        platform::SetProgramFolder(buildFolder);
        Session = SessionState();
        Feedback = FeedbackState();
    }
    // The editor as the program makes it: hidden by the start-up's first
    // language application, the palette forgotten, then shown.
    FrmLanguage& Opened() {
        ApplyLanguage();
        Feedback.CharPaletteBuilt = false;
        ShowLanguageEditor();
        return frmLanguage();
    }
    static void ClickRow(QListWidget& list, int row) {
        list.scrollToItem(list.item(row));
        const QRect r = list.visualItemRect(list.item(row));
        fixtures::ClickAt(list.viewport(), QPoint(list.viewport()->width() / 2, r.center().y()));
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
    ApplyLanguage();
    ASSERT_TRUE(frmLanguageSlot().Loaded());
    FrmLanguage& e = frmLanguage();
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(e.listRefLang.ListIndex(), 0);
    EXPECT_EQ(e.listEdLang.ListIndex(), 1);
    EXPECT_EQ(e.labEdition.Caption(), QStringLiteral("dutch"));
    EXPECT_EQ(e.listItemsRef.ListIndex(), 2);
    EXPECT_EQ(e.listItemsED.ListIndex(), 2);
    EXPECT_EQ(e.tbEdit.Text().toStdString(), Session.LangText(0, 2));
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
    frmMain();
    FrmLanguage& e = Opened();
    ClickRow(e.listEdLang, 2);
    ClickRow(e.listItemsED, 2);
    e.tbEdit.SetText(QStringLiteral("Datei*"));
    fixtures::ClickOn(&e.comApply);
    fixtures::ClickOn(&e.comApplyEdition);
    EXPECT_EQ(Session.LanguageIndex, 2);
    EXPECT_EQ(frmMain().labMainMenu(1).Caption(), QStringLiteral("Datei*"));
}

TEST_F(EditorWindow, CloseAndExitAskToSaveAppliedTexts) {
    FrmLanguage& e = Opened();
    e.tbEdit.SetText(QStringLiteral("changed"));
    fixtures::ClickOn(&e.comApply);
    ASSERT_TRUE(Feedback.LanguageEditsUnsaved);

    answers = {session::MsgCancel};
    fixtures::ClickOn(&e.comClose);
    EXPECT_TRUE(frmLanguageSlot().Loaded());
    EXPECT_EQ(Texts(), std::string(feedback::kUnsavedLanguageQuestion) + "|");

    // At the exit the question follows the session's own, and its Cancel
    // stops the exit before anything is written.
    session::RecordedMessages().clear();
    Session.SessionUnsaved = true;
    answers = {session::MsgNo, session::MsgCancel};
    ExitApplication();
    EXPECT_FALSE(ended);
    EXPECT_EQ(Texts(), "263|" + std::string(feedback::kUnsavedLanguageQuestion) + "|");
    EXPECT_FALSE(fs::exists(program + "/config/app.zrs"));

    // No forgets the question for the run; the exit then goes through.
    session::RecordedMessages().clear();
    Session.SessionUnsaved = false;
    answers = {session::MsgNo};
    ExitApplication();
    EXPECT_TRUE(ended);
    EXPECT_EQ(Texts(), std::string(feedback::kUnsavedLanguageQuestion) + "|");
    EXPECT_FALSE(fs::exists(program + "/config/langpack.zrl"));
    EXPECT_FALSE(platform::FormRegistry::IsLoaded("frmSettings"));
}

TEST_F(EditorWindow, AFailedSaveAtTheExitStopsIt) {
    FrmLanguage& e = Opened();
    e.tbEdit.SetText(QStringLiteral("changed"));
    fixtures::ClickOn(&e.comApply);
    fs::remove_all(program + "/config");  // nowhere to write the pack
    answers = {session::MsgYes};
    ExitApplication();
    EXPECT_FALSE(ended);
    EXPECT_NE(Texts().find("289"), std::string::npos) << Texts();
    EXPECT_TRUE(Feedback.LanguageEditsUnsaved);
}

}  // namespace
