// The interfaces the commands install for the windows below the shell (the
// desk of the settings window, the main window's controls of the quick-scan
// page and the suite overlay) are the shell's before a test program's first
// test, as the start-up installs them. One that nobody installed tells the
// unset-hook handler on every call, so that the test calling it fails, while
// the program goes on with a stand-in that shows nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/session/desk.h"
#include "app/session/hooks.h"
#include "app/session/main_window_controls.h"
#include "app/shell/frm_main.h"
#include "fixtures/qt_app.h"

namespace {

struct InterfaceCall {
    const char* hook;
    std::function<void()> call;
};

// Every call of the two interfaces, made on the uninstalled ones.
std::vector<InterfaceCall> EveryInterfaceCall() {
    return {
        {"desk.SetDefaultLayout", [] { session::Desk().SetDefaultLayout(); }},
        {"desk.PaintModuleBackground", [] { session::Desk().PaintModuleBackground(2); }},
        {"desk.ApplyBackgroundImage", [] { session::Desk().ApplyBackgroundImage(); }},
        {"mainWindow.Controls", [] { session::MainWindow().Controls().picQS.SetVisible(true); }},
        {"mainWindow.LayoutModuleFrame", [] { session::MainWindow().LayoutModuleFrame(4); }},
        {"mainWindow.QuickScanGround", [] { EXPECT_EQ(session::MainWindow().QuickScanGround(), nullptr); }},
        {"mainWindow.ShowPanelInFront", [] { session::MainWindow().ShowPanelInFront(0); }},
        {"mainWindow.OpenReference", [] { session::MainWindow().OpenReference("#orlanthe"); }},
        {"mainWindow.CloseHelp", [] { session::MainWindow().CloseHelp(); }},
    };
}

class UninstalledInterfaces : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureQtApp();
        desk_ = &session::Desk();
        mainWindow_ = &session::MainWindow();
        session::InstallDeskControl(nullptr);
        session::InstallMainWindowControls(nullptr);
    }
    void TearDown() override {
        session::InstallDeskControl(desk_);
        session::InstallMainWindowControls(mainWindow_);
    }

private:
    session::DeskControl* desk_ = nullptr;
    session::MainWindowControls* mainWindow_ = nullptr;
};

TEST(InstalledInterfaces, AreTheShellsBeforeTheFirstTest) {
    fixtures::EnsureQtApp();
    // The controls are the main window's own, not the stand-in's.
    const session::EvaluationControls c = session::MainWindow().Controls();
    FrmMain& f = frmMain();
    EXPECT_EQ(&c.window, static_cast<QWidget*>(&f));
    EXPECT_EQ(&c.picQS, &f.picQS);
    EXPECT_EQ(&c.picQZES, &f.picQZES);
    EXPECT_EQ(&c.labESResult(3), &f.labESResult(3));
    // The desk in effect is not the one a reset puts back.
    session::DeskControl* wired = &session::Desk();
    session::InstallDeskControl(nullptr);
    session::DeskControl* idle = &session::Desk();
    session::InstallDeskControl(wired);
    EXPECT_NE(wired, idle);
}

TEST_F(UninstalledInterfaces, FailTheTestThatCallsThem) {
    for (const InterfaceCall& c : EveryInterfaceCall()) {
        SCOPED_TRACE(c.hook);
        EXPECT_NONFATAL_FAILURE(c.call(), std::string("hook ") + c.hook + " called unset");
    }
}

TEST_F(UninstalledInterfaces, AnswerWithAStandInInTheProgram) {
    session::UnsetHookHandler tests = session::SetUnsetHookHandler({});
    for (const InterfaceCall& c : EveryInterfaceCall()) {
        SCOPED_TRACE(c.hook);
        c.call();
    }
    // The stand-in's controls are of no window that shows.
    const session::EvaluationControls c = session::MainWindow().Controls();
    EXPECT_NE(&c.picQS, &frmMain().picQS);
    EXPECT_FALSE(c.window.isVisible());
    EXPECT_EQ(&c.picQS, &session::MainWindow().Controls().picQS);
    session::SetUnsetHookHandler(std::move(tests));
}

}  // namespace
