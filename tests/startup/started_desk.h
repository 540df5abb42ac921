#pragma once
// A program started as the user starts it (the splash's load, without the
// splash), at its desk, and the menus driven with the pointer: a drop-down
// opened by resting on its label, an item chosen with a click, recordings
// given to the File menu's load through a scripted file dialog.
#include <memory>
#include <string>

#include "app/commands/file_menu.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/skins.h"
#include "fixtures/mouse_events.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/strip_cell.h"
#include "fixtures/wait.h"
#include "platform/forms/dialogs.h"
#include "startup/startup_env.h"

namespace startup_test {

class StartedDesk : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
    }
    void TearDown() override {
        platform::SetFileDialogProvider(nullptr);
        StartupTest::TearDown();
    }

    // Starts the program from the splash's load, without the splash, up to
    // its desk.
    void StartProgram() { StartToDesk(); }

    static void Hover(platform::ControlBase& c) {
        QWidget* w = c.widget();
        fixtures::MoveTo(w, w->rect().center());
    }
    // Rests the pointer on main-menu label `label` until its drop-down is open.
    static platform::Form* OpenMenu(int label) {
        platform::Form* menu = nullptr;
        Hover(frmMain().labMainMenu(label));
        EXPECT_TRUE(fixtures::WaitFor([&] { return (menu = shell::DropDownMenu(label, false)) && menu->Visible(); }))
            << "menu " << label << " did not open";
        return menu;
    }
    static void ChooseEvaluateItem(int item) {
        if (!OpenMenu(4)) return;
        Hover(frmToolsMenu().labM(item));
        fixtures::ClickOn(frmToolsMenu().labM(item).widget());
    }
    // The File menu's load, answered with `path`.
    void LoadThroughTheFileMenu(const std::string& path) {
        if (!OpenMenu(1)) return;
        dialogs->Answer(path);
        Hover(frmFileMenu().labM(1));
        fixtures::ClickOn(frmFileMenu().labM(1).widget());
    }

    // The cell of the main window's control strip a close button shows, 0
    // for none.
    static int CloseCellShown(platform::PictureBox& face) {
        return fixtures::StripCellShown(face, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex).Picture());
    }

    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs;
};

}  // namespace startup_test
