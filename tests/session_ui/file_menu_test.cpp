// The File menu: the Shift-alone flag, item hover, and what its save and
// layout items do with the dialogs' answers.
#include <gtest/gtest.h>

#include <memory>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/commands/apply_language.h"
#include "app/commands/file_menu.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_dialogs.h"
#include "forms/forms_env.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/paths.h"
#include "platform/valuefile.h"
#include "session_ui/message_test_env.h"

namespace {

class FileMenu : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        msgtest::EnsureApp();
        // The base fixture leaves no desk loaded, which would take a layout
        // read here as its own and snap the canvas to whole pixels: the
        // items' layouts are the files' as written. Nor a report window,
        // whose boxes the session document a save stores is read from.
        shell::SetCurrentLayout(shell::DefaultLayout());
        folder = fixtures::TempDir();
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([](int, const std::string&, int) { return int(session::MsgOk); });
        // The items take their captions from the language texts, as at start-up.
        session::LoadLanguagePack();
        commands::ApplyFileMenuTexts();
        frmFileMenu().Show();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        session::SetMessageAnswerer({});
        platform::SetFileDialogProvider(nullptr);
    }

    QWidget* Item(int i) { return frmFileMenu().labM(i).widget(); }
    void MoveOver(int i, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        formstest::Move(Item(i), Item(i)->rect().center(), Qt::NoButton, mods);
    }
    void ClickItem(int i) {
        const QPoint mid = Item(i)->rect().center();
        formstest::Press(Item(i), mid);
        formstest::Release(Item(i), mid);
    }
    static std::vector<int> Messages() {
        std::vector<int> n;
        for (const auto& m : session::RecordedMessages()) n.push_back(m.textNumber);
        return n;
    }

    std::string folder;
    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs;
};

TEST_F(FileMenu, ShiftHeldOnlyForShiftAlone) {
    struct Case {
        Qt::KeyboardModifiers mods;
        bool expected;
    };
    const Case cases[] = {
        {Qt::NoModifier, false},
        {Qt::ShiftModifier, true},
        {Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::ShiftModifier | Qt::AltModifier, false},
        {Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        MoveOver(2, c.mods);
        EXPECT_EQ(frmFileMenu().ShiftHeld, c.expected) << int(c.mods);
    }
    // The last move counts: Shift released before the click gives channel data.
    MoveOver(2, Qt::ShiftModifier);
    MoveOver(2);
    EXPECT_FALSE(frmFileMenu().ShiftHeld);
}

TEST_F(FileMenu, ItemUnderThePointerTurnsBlackUntilThePointerMovesOverTheMenu) {
    MoveOver(3);
    EXPECT_EQ(frmFileMenu().labM(3).ForeColor(), FrmFileMenu::kItemHover);
    EXPECT_EQ(frmFileMenu().labM(1).ForeColor(), FrmFileMenu::kItemIdle);
    formstest::Move(&frmFileMenu(), QPoint(4, 4));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(frmFileMenu().labM(i).ForeColor(), FrmFileMenu::kItemIdle) << i;
}

TEST_F(FileMenu, SaveItemWritesTheKindTheShiftStateChoseAndShowsThePathInTheSpectrogram) {
    // The saves note their temporary files in the program folder's config/.
    UseOwnProgramFolder();
    Session.SessionSeconds = 5;
    Session.SessionUnsaved = true;
    const std::string demo = platform::JoinPath(folder, "a.zrd");
    dialogs->Answer(demo);
    MoveOver(2, Qt::ShiftModifier);
    ClickItem(2);
    EXPECT_FALSE(frmFileMenu().Visible());
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].filters.at(0).patterns.at(0), "*.zrd");
    EXPECT_EQ(Session.SaveResult, 999);
    EXPECT_EQ(fixtures::CountLines(demo), 39 + 1280 * 5);
    EXPECT_EQ(evaluation::SpectrogramFileLabel(), demo);

    // A cancelled channel-data save leaves the label on the unchanged path.
    frmFileMenu().Show();
    evaluation::SetSpectrogramFileLabel("");
    dialogs->Cancel();
    MoveOver(2);
    ClickItem(2);
    EXPECT_EQ(dialogs->Requests().at(1).filters.at(0).patterns.at(0), "*.zri");
    EXPECT_EQ(Session.SaveResult, 32755);
    EXPECT_EQ(evaluation::SpectrogramFileLabel(), demo);
}

TEST_F(FileMenu, LayoutItemsWriteAndReadAFortyTwoLineFile) {
    const std::string path = platform::JoinPath(folder, "mine.zrc");
    dialogs->Answer(path);
    ClickItem(4);
    EXPECT_EQ(dialogs->Requests().at(0).filters.at(0).patterns.at(0), "*.zrc");
    ASSERT_EQ(fixtures::CountLines(path), 42);
    {
        platform::ValueReader in(path);
        EXPECT_EQ(in.readSingle(), 150.0f);
        EXPECT_EQ(in.readSingle(), 600.0f);
        EXPECT_EQ(in.readSingle(), 5100.0f);
    }

    // A changed file read back becomes the layout that the next save writes.
    fixtures::ReplaceLine(path, 38, "20000");  // canvas width
    fixtures::ReplaceLine(path, 13, "2");      // panel 1 vertical
    dialogs->Answer(path);
    frmFileMenu().Show();
    ClickItem(3);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(shell::CurrentLayout()[10].Width, 20000.0f);
    EXPECT_EQ(shell::CurrentLayout()[1].HV, 2);

    // A cancelled dialog keeps it; a short file puts the default in effect.
    dialogs->Cancel();
    shell::LoadConfiguration(shell::kLayoutFromDialog, true);
    EXPECT_EQ(shell::CurrentLayout()[10].Width, 20000.0f);
    EXPECT_TRUE(Messages().empty());
    fixtures::TruncateToLines(path, 41);
    dialogs->Answer(path);
    shell::LoadConfiguration(shell::kLayoutFromDialog, true);
    EXPECT_EQ(Messages(), std::vector<int>{257});
    EXPECT_EQ(shell::CurrentLayout()[10].Width, 15360.0f);
    EXPECT_EQ(shell::CurrentLayout()[1].HV, 1);
}

TEST_F(FileMenu, FailedLayoutSaveReportsAndLeavesTheEarlierFileWhole) {
    const std::string path = platform::JoinPath(folder, "kept.zrc");
    dialogs->Answer(path);
    shell::SaveConfiguration(shell::kLayoutFromDialog);
    ASSERT_EQ(fixtures::CountLines(path), 42);
    dialogs->Answer(platform::JoinPath(folder, "gone/none.zrc"));
    shell::SaveConfiguration(shell::kLayoutFromDialog);
    EXPECT_EQ(Messages(), std::vector<int>{259});
    EXPECT_EQ(fixtures::CountLines(path), 42);
}

}  // namespace
