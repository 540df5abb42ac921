#pragma once
// A program started from the splash's load, without the splash, up to its
// desk: the panels shown and first painted. The start-up's own timers (the
// 100-ms start, the 2-s reveal of the panels, the 618-ms first paint) run on
// a stepped clock, so the start costs what its work costs; the test goes on
// in real time.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/file_menu.h"
#include "app/commands/settings_table.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/shell.h"
#include "fixtures/desk_ready.h"
#include "fixtures/mouse_events.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "platform/forms/dialogs.h"
#include "startup/startup_env.h"

namespace shelltest {

class StartedDesk : public startup_test::StartupTest {
protected:
    // A previous layout, `layout` or the default one, saves the start its
    // message about a missing one. A test may start the program again: the
    // files of the first start stay.
    void StartProgram(const shell::LayoutTable& layout = shell::DefaultLayout()) {
        if (!std::filesystem::exists(Config("langpack.zrl"))) ShipPack();
        shell::WriteLayoutFile(Config("prevConfig.zrc"), layout);
        Shell.ShowAboutAtStartup = false;
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
        session::RecordedMessages().clear();
        platform::SteppedClock clock;
        frmAbout();
        ASSERT_TRUE(fixtures::StepUntil(clock, fixtures::DeskReady));
    }
    std::string Config(const std::string& name) const { return program + "/config/" + name; }
    static void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    // Puts `layout` in effect through File > load layout, from the file
    // `path` written here.
    static void LoadLayoutThroughFileMenu(const std::string& path, const shell::LayoutTable& layout) {
        shell::WriteLayoutFile(path, layout);
        auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
        dialogs->Answer(path);
        FrmMain& f = frmMain();
        fixtures::MouseAt(QEvent::MouseMove, f.labMainMenu(1).widget(), f.labMainMenu(1).widget()->rect().center(),
                          Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(fixtures::WaitFor([] { return frmFileMenu().Visible(); }));
        fixtures::ClickOn(frmFileMenu().labM(3).widget());
        platform::SetFileDialogProvider(nullptr);
        ASSERT_EQ(dialogs->Requests().size(), 1u);
    }
    // Opens the View drop-down by hovering its label.
    static void OpenViewMenu() {
        FrmMain& m = frmMain();
        for (int label = 1; label <= 4; ++label) {
            if (shell::DropDownMenu(label, false) != &frmViewMenu()) continue;
            fixtures::MouseAt(QEvent::MouseMove, m.labMainMenu(label).widget(),
                              m.labMainMenu(label).widget()->rect().center(), Qt::NoButton, Qt::NoButton);
        }
        ASSERT_TRUE(fixtures::WaitFor([] { return frmViewMenu().Visible(); }));
    }
};

}  // namespace shelltest
