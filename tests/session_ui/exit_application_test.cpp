// The exit sequence: the save question and its answers, the files written on
// the way out, the refusals, the window unloading and the end through Qt.
#include <gtest/gtest.h>

#include <QTimer>

#include <deque>
#include <filesystem>
#include <memory>

#include "app/evaluation/state.h"
#include "app/commands/app_exit.h"
#include "app/session/app_settings.h"
#include "app/commands/file_menu.h"
#include "app/session/frm_message.h"
#include "app/session/frm_progress.h"
#include "app/session/message_box.h"
#include "app/commands/recording_io.h"
#include "app/reports/longscan_load.h"
#include "app/session/state.h"
#include "app/shell/layout.h"
#include "app/shell/state.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_answers.h"
#include "fixtures/wait.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/paths.h"
#include "platform/valuefile.h"
#include "session_ui/message_test_env.h"

namespace {

namespace fs = std::filesystem;

// The guards below end a modal wait that must not begin at all: no work of
// the program's runs under them, so the time they allow is not the work's.
constexpr int kModalGuardMs = 20000;

// A message box whose answer was not queued is closed.
class ExitApplicationTest : public fixtures::ProgramTest, protected fixtures::ScriptedAnswers {
protected:
    void SetUp() override {
        msgtest::EnsureApp();
        savedProgramFolder = platform::ProgramFolder();
        FreshProgram();
    }
    // The program at its start in a new program folder; a table of cases
    // starts each case with it, the folder of the test's start kept for its
    // end.
    void FreshProgram() {
        ResetProgramState();
        ended = 0;
        program = fixtures::TempDir();
        fs::create_directories(fs::path(program) / "config");
        platform::SetProgramFolder(program);
        shell::SetCurrentLayout(shell::DefaultLayout());
        InstallAnswers(session::ClosedMessageAnswer);
        session::SetProgramEndHook([this] { ++ended; });
    }
    void TearDown() override {
        session::SetProgramEndHook({});
        ProgramTest::TearDown();
        RemoveAnswers();
        platform::SetProgramFolder(savedProgramFolder);
    }

    std::string ConfigFile(const char* name) const { return (fs::path(program) / "config" / name).string(); }

    std::string savedProgramFolder, program;
    int ended = 0;
};

TEST_F(ExitApplicationTest, SaveQuestionDecidesWhetherTheProgramEnds) {
    enum class Dialog { None, Cancel, Path };
    struct Case {
        const char* name;
        bool unsaved;
        int seconds;
        int answer;
        Dialog dialog;
        std::vector<int> messages;
        bool ends;
    };
    const Case cases[] = {
        {"saved session", false, 10, 0, Dialog::None, {}, true},
        {"No", true, 10, session::MsgNo, Dialog::None, {263}, true},
        {"Cancel", true, 10, session::MsgCancel, Dialog::None, {263}, false},
        {"Yes, too short to save", true, 4, session::MsgYes, Dialog::None, {263, 284}, false},
        {"Yes, dialog cancelled", true, 10, session::MsgYes, Dialog::Cancel, {263}, false},
        {"Yes, saved", true, 10, session::MsgYes, Dialog::Path, {263}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshProgram();
        Session.SessionUnsaved = c.unsaved;
        Session.SessionSeconds = c.seconds;
        if (c.answer) answers.push_back(c.answer);
        const std::string recording = platform::JoinPath(program, "s.zri");
        if (c.dialog == Dialog::Cancel) dialogs->Cancel();
        if (c.dialog == Dialog::Path) dialogs->Answer(recording);

        commands::ExitApplication();

        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        // The settings and the previous layout are written only on the way out.
        EXPECT_EQ(fs::exists(ConfigFile("app.zrs")), c.ends);
        EXPECT_EQ(fs::exists(ConfigFile("prevConfig.zrc")), c.ends);
        if (c.dialog == Dialog::Path) {
            EXPECT_TRUE(fs::exists(recording));
            EXPECT_FALSE(Session.SessionUnsaved);
        }
    }
}

TEST_F(ExitApplicationTest, PreviousLayoutHoldsTheLayoutInEffect) {
    commands::ExitApplication();
    const std::string path = ConfigFile("prevConfig.zrc");
    ASSERT_EQ(fixtures::CountLines(path), shell::kLayoutFileLines);
    platform::ValueReader in(path);
    const float panel0[4] = {150, 600, 5100, 2250};
    for (float v : panel0) EXPECT_EQ(in.readSingle(), v);
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readInt16(), 1);
    EXPECT_EQ(in.readInt16(), 1);
    for (int i = 8; i <= 35; ++i) in.readAny();
    EXPECT_EQ(in.readSingle(), 0.0f);
    EXPECT_EQ(in.readSingle(), 0.0f);
    EXPECT_EQ(in.readSingle(), 15360.0f);
    EXPECT_EQ(in.readSingle(), 11070.0f);
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readInt16(), 1);
    EXPECT_EQ(in.readInt16(), 1);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(ExitApplicationTest, UnwritableConfigFolderIsReportedAndTheExitGoesOn) {
    fs::remove_all(fs::path(program) / "config");
    commands::ExitApplication();
    EXPECT_EQ(Messages(), (std::vector<int>{290, 259}));
    EXPECT_EQ(ended, 1);
}

TEST_F(ExitApplicationTest, SaveQuestionWindowClosedWithoutAnAnswerKeepsTheProgramRunning) {
    session::SetMessageAnswerer({});
    Session.SessionUnsaved = true;
    Session.SessionSeconds = 10;
    QTimer::singleShot(0, [] {
        ASSERT_EQ(session::OpenMessageWindows().size(), 1u);
        session::OpenMessageWindows()[0]->close();
    });
    commands::ExitApplication();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(fs::exists(ConfigFile("app.zrs")));
}

TEST_F(ExitApplicationTest, RefusedWhileALoadOrAnotherExitRuns) {
    // An exit asked for inside the exit's own question does not start again.
    Session.SessionUnsaved = true;
    int questions = 0;
    session::SetMessageAnswerer([&](int n, const std::string&, int) {
        if (n == 263 && ++questions == 1) commands::ExitApplication();
        return int(session::MsgNo);
    });
    commands::ExitApplication();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ended, 1);

    // Nor inside the save question of a load or of the long scan's load,
    // which yield and go on to clear the session and draw afterwards (in a
    // program that runs again). The load's question is cancelled; an exit's
    // own would be answered No.
    const struct {
        const char* name;
        bool (*busy)();
        void (*load)();
    } loads[] = {
        {"a recording's load", commands::RecordingIoBusy, commands::LoadRecording},
        {"the long scan's load", reports::LongScanLoading, [] { reports::LoadLongScan(); }},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.name);
        session::SetProgramEndHook([this] { ++ended; });
        ended = 0;
        questions = 0;
        Session.SessionUnsaved = true;
        bool busyDuringQuestion = false;
        session::SetMessageAnswerer([&](int n, const std::string&, int) {
            if (n != 263) return int(session::MsgOk);
            if (++questions > 1) return int(session::MsgNo);
            busyDuringQuestion = load.busy();
            commands::ExitApplication();
            return int(session::MsgCancel);
        });
        load.load();
        EXPECT_TRUE(busyDuringQuestion);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(load.busy());
    }
}

TEST_F(ExitApplicationTest, UnloadsTheListedWindowsAndCreatesNoneOfTheOthers) {
    frmFileMenu().Show();
    session::ShowProgress("loading..");
    const auto before = platform::FormRegistry::LoadedForms();
    commands::UnloadAllForms();
    EXPECT_FALSE(frmFileMenuSlot().Loaded());
    // Not in the list: left to the program's end.
    EXPECT_TRUE(frmProgressBarSlot().Loaded());
    for (const std::string& name : platform::FormRegistry::LoadedForms())
        EXPECT_NE(std::find(before.begin(), before.end(), name), before.end()) << name;
    session::HideProgress();
    frmProgressBarSlot().Unload();
}

// The end returns into whatever called the exit, and timers and clicks
// queued before it may still run: none of them may start a load, a save,
// another exit or a message window.
TEST_F(ExitApplicationTest, NothingStartsAfterTheEnd) {
    Session.SessionUnsaved = true;
    Session.SessionSeconds = 10;
    answers = {session::MsgNo};
    commands::ExitApplication();
    ASSERT_EQ(ended, 1);
    ASSERT_TRUE(session::ProgramEnded());
    session::RecordedMessages().clear();
    const auto formsAtTheEnd = platform::FormRegistry::LoadedForms();

    dialogs->Answer(fixtures::TempDir() + "/any.zrd");
    commands::LoadRecording();
    commands::SaveRecording(true);
    EXPECT_EQ(Session.SaveResult, 0);
    commands::ExitApplication();
    EXPECT_TRUE(session::RecordedMessages().empty());
    // Without an answerer a message would open a real window and wait.
    session::SetMessageAnswerer({});
    bool shownAndWaited = false;
    // A guard only, not meant to fire (no busy machine can trip it): it
    // ends a wait that should not have begun, and dies with the test, so it
    // cannot close a later test's message window.
    QObject fallbackScope;
    QTimer::singleShot(kModalGuardMs, &fallbackScope, [&] {
        shownAndWaited = true;
        session::UnloadMessageWindows();
    });
    EXPECT_EQ(session::ShowMessage(263, session::MsgYes | session::MsgNo | session::MsgCancel), session::MsgCancel);
    EXPECT_FALSE(shownAndWaited);

    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(platform::FormRegistry::LoadedForms(), formsAtTheEnd);
}

// A load asked for while the exit waits for its answer does not start.
TEST_F(ExitApplicationTest, NoLoadStartsInsideTheExit) {
    Session.SessionUnsaved = true;
    bool exitRunning = false;
    session::SetMessageAnswerer([&](int n, const std::string&, int) {
        if (n == 263) {
            exitRunning = commands::ExitRunning();
            dialogs->Answer(fixtures::TempDir() + "/any.zrd");
            commands::LoadRecording();
        }
        return int(session::MsgNo);
    });
    commands::ExitApplication();
    EXPECT_TRUE(exitRunning);
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(commands::ExitRunning());
}

// Without a hook the exit ends the application's event loop.
TEST_F(ExitApplicationTest, EndsTheProgramThroughTheApplication) {
    session::SetProgramEndHook({});
    bool ranAfter = false;
    QTimer::singleShot(0, [] { commands::ExitApplication(); });
    // A guard only: it ends the loop should the exit not, and dies with the
    // test, as the one above.
    QObject fallbackScope;
    QTimer::singleShot(kModalGuardMs, &fallbackScope, [&] {
        ranAfter = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(ranAfter);
    EXPECT_TRUE(fs::exists(ConfigFile("prevConfig.zrc")));
}

}  // namespace
