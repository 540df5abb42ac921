/*
 * Builds and drives the File drop-down: five auto-sized Arial labels stacked at fixed tops, grey
 * at rest and black under the pointer. Moving over an item colours it and records whether Shift
 * alone is held. A click hides the menu and runs the matching load, save, layout or exit command,
 * with the save passing that Shift state on. Closing the window clears every pop-up.
 */
#include "app/commands/file_menu.h"

#include "app/evaluation/evaluation.h"
#include "app/commands/app_exit.h"
#include "app/commands/recording_io.h"
#include "app/session/state.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "platform/forms/pointer_leave.h"
#include "platform/forms/toolkit.h"

namespace {
// Index 0 is a placeholder so that item i reads kItemTops[i]; items 1..5 use the rest.
constexpr int kItemTops[6] = {0, 360, 840, 1560, 2040, 2760};
}  // namespace

FrmFileMenu::FrmFileMenu() : labM(this, 1, 5) {
    SetShowInTaskbar(false);
    SetCloseRule([] { shell::ClearPopUps(session::kCloseAll); });
    SetBackColor(0xFFFFFF);  // the system window colour
    Move(0, 0, 2190, 3105);
    labM.Wire([this](int i, platform::Label& l) {
        l.SetFont(platform::MakeFont("Arial", 12, true));
        l.SetBackStyle(0);
        l.SetForeColor(kItemIdle);
        l.SetAutoSize(true);
        l.Move(120, kItemTops[i]);
        l.MouseMove = [this, i](int, int shift, double, double) { labM_MouseMove(i, shift); };
        l.Click = [this, i] { labM_Click(i); };
        // Leaving an item turns it grey again; moving over the form's background resets all items
        // too.
        platform::OnPointerLeave(l.widget(), [&l] { l.SetForeColor(kItemIdle); });
    });
}

void FrmFileMenu::Form_Load() { SetAlpha(205); }

void FrmFileMenu::Form_MouseMove(int, int, double, double) {
    labM.ForEach([](int, platform::Label& l) { l.SetForeColor(kItemIdle); });
}

void FrmFileMenu::labM_MouseMove(int index, int shift) {
    labM(index).SetForeColor(kItemHover);
    // Shift with Ctrl or Alt is another gesture, not the demo save.
    ShiftHeld = shift == 1;
}

void FrmFileMenu::labM_Click(int index) {
    // The menu is hidden before the command runs, because the command may open a dialog or end the
    // program.
    Hide();
    switch (index) {
    case 1: commands::LoadRecording(); break;
    case 2:
        commands::SaveRecording(ShiftHeld);
        // SessionFilePath changes only when the save succeeds, so after a cancel or a failure the
        // label is set to the earlier path.
        evaluation::SetSpectrogramFileLabel(Session.SessionFilePath);
        break;
    case 3: shell::LoadConfiguration(shell::kLayoutFromDialog, true); break;
    case 4: shell::SaveConfiguration(shell::kLayoutFromDialog); break;
    case 5: commands::ExitApplication(); break;
    default: break;
    }
}
