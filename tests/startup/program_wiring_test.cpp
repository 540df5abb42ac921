// The commands are wired into the windows below them before a test program's
// first test, as the start-up wires them: a window a test builds by hand
// runs the program's commands. A hook that nobody set fails the test that
// calls it, while the program itself goes on without it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/session/hooks.h"
#include "app/session/replay_control.h"

namespace {

TEST(ProgramWiring, EveryHookIsSetBeforeTheFirstTest) {
    const session::UpwardHooks& hooks = session::Hooks();
    EXPECT_TRUE(hooks.statusText);
    EXPECT_TRUE(hooks.clearPopUps);
    EXPECT_TRUE(hooks.visibleMainWindowRect);
    EXPECT_TRUE(hooks.viewShownChanged);
    EXPECT_TRUE(hooks.statusSentence);
    EXPECT_TRUE(hooks.visibleMainWindowView);
    EXPECT_TRUE(hooks.mainWindowLoaded);
    EXPECT_TRUE(hooks.placeDropDowns);
    EXPECT_TRUE(hooks.sessionChanged);
    EXPECT_TRUE(hooks.loadMainWindow);
    EXPECT_TRUE(hooks.applyLanguage);
    EXPECT_TRUE(hooks.exitApplication);
    EXPECT_TRUE(hooks.saveRecording);
    EXPECT_TRUE(hooks.recordingIoBusy);
    EXPECT_TRUE(hooks.clearMainBuffers);
    session::Replay().TimerEnabled();  // fails the test while none is installed
}

struct HookCall {
    const char* hook;
    std::function<void()> call;
};

// Every hook's caller. The commands are not run: every hook is unset.
std::vector<HookCall> EveryHookCall() {
    return {
        {"statusText", [] { session::TellStatus(1); }},
        {"clearPopUps", [] { session::CloseDropDowns(session::kCloseAll); }},
        {"visibleMainWindowRect", [] { EXPECT_FALSE(session::MainWindowRect()); }},
        {"viewShownChanged", [] { session::TellViewShownChanged(); }},
        {"statusSentence", [] { session::TellStatus(session::Sentence::NoSessionLoaded); }},
        {"visibleMainWindowView", [] { EXPECT_FALSE(session::VisibleMainWindowView()); }},
        {"mainWindowLoaded", [] { EXPECT_FALSE(session::MainWindowLoaded()); }},
        {"placeDropDowns", [] { session::PlaceDropDowns(); }},
        {"sessionChanged", [] { session::TellSessionChanged(); }},
        {"loadMainWindow", [] { session::LoadMainWindow(); }},
        {"applyLanguage", [] { session::RunApplyLanguage(); }},
        {"exitApplication", [] { session::RunExitApplication(); }},
        {"saveRecording", [] { session::RunSaveRecording(true); }},
        {"recordingIoBusy", [] { EXPECT_FALSE(session::LoadOrSaveRunning()); }},
        {"clearMainBuffers", [] { session::RunClearMainBuffers(); }},
        // the replay the commands install, a hook of its own
        {"Replay().TimerEnabled", [] { EXPECT_FALSE(session::Replay().TimerEnabled()); }},
        {"Replay().StopTimer", [] { session::Replay().StopTimer(); }},
        {"Replay().Pause", [] { session::Replay().Pause(); }},
        {"Replay().Rewind", [] { session::Replay().Rewind(); }},
        {"Replay().PaintButtonFace", [] { session::Replay().PaintButtonFace(session::kReplayButton, 1); }},
        {"Replay().RedrawPanels", [] { session::Replay().RedrawPanels(); }},
        {"Replay().LayoutPanels", [] { session::Replay().LayoutPanels(true); }},
    };
}

class UnsetHooks : public ::testing::Test {
protected:
    void SetUp() override {
        wired_ = std::exchange(session::Hooks(), {});
        replay_ = &session::Replay();
        session::InstallReplayControl(nullptr);
    }
    void TearDown() override {
        session::InstallReplayControl(replay_);
        session::Hooks() = wired_;
    }

private:
    session::UpwardHooks wired_;
    session::ReplayControl* replay_ = nullptr;
};

TEST_F(UnsetHooks, FailTheTestThatCallsThem) {
    for (const HookCall& c : EveryHookCall()) {
        SCOPED_TRACE(c.hook);
        EXPECT_NONFATAL_FAILURE(c.call(), std::string("hook ") + c.hook + " called unset");
    }
}

TEST_F(UnsetHooks, DoNothingInTheProgram) {
    session::UnsetHookHandler tests = session::SetUnsetHookHandler({});
    for (const HookCall& c : EveryHookCall()) {
        SCOPED_TRACE(c.hook);
        c.call();
    }
    session::SetUnsetHookHandler(std::move(tests));
}

}  // namespace
