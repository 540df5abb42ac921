#include "app/shell/windows_entry.h"

#include "app/session/file_menu.h"

namespace shell {

platform::Form* DropDownMenu(int label, bool create) {
    switch (label) {
    case 1: {
        if (!create && !frmFileMenuSlot().Loaded()) return nullptr;
        // Shown at every hover move over its label: never activated or raised again.
        FrmFileMenu& menu = frmFileMenu();
        menu.SetPassive(true);
        return &menu;
    }
    default:
        // The settings, View and Evaluate drop-downs come with their windows.
        return nullptr;
    }
}

void SetViewMenuTick(int, bool) {}

void PaintOtherWindowsRestFaces() {}

void SetOtherWindowsTitleBarColour(std::uint32_t) {}

}  // namespace shell
