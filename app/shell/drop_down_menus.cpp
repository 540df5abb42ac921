/*
 * Hands out the four drop-down windows under the main menu's labels by label number. The File
 * drop-down comes from a function the commands register, and the other three come from their form
 * slots. DropDownKept brackets a program step that closes the drop-downs. It notes the visible one
 * at construction and replays its label's hover at destruction if the pointer is still on that
 * label or on the menu.
 */
#include "app/shell/drop_down_menus.h"

#include <QCursor>
#include <QRect>

#include <utility>

#include "app/feedback/frm_settings.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"

namespace shell {

namespace {
// A function-local static, so it exists before any registration. It stays empty until
// SetFileMenuSource runs, and label 1 then gives nullptr.
std::function<platform::Form*(bool)>& FileMenuSource() {
    static std::function<platform::Form*(bool)> source;
    return source;
}
}  // namespace

void SetFileMenuSource(std::function<platform::Form*(bool create)> source) { FileMenuSource() = std::move(source); }

platform::Form* DropDownMenu(int label, bool create) {
    switch (label) {
    case 1: {
        platform::Form* menu = FileMenuSource() ? FileMenuSource()(create) : nullptr;
        if (!menu) return nullptr;
        // Shown at every hover move over its label: never activated or raised again.
        menu->SetPassive(true);
        menu->SetBand(platform::FormBand::DropDown);
        return menu;
    }
    case 3: {
        // With create false, a slot that is not loaded gives nullptr without calling the accessor.
        if (!create && !frmViewMenuSlot().Loaded()) return nullptr;
        FrmViewMenu& menu = frmViewMenu();
        menu.SetPassive(true);
        menu.SetBand(platform::FormBand::DropDown);
        return &menu;
    }
    case 4: {
        if (!create && !frmToolsMenuSlot().Loaded()) return nullptr;
        FrmToolsMenu& menu = frmToolsMenu();
        menu.SetPassive(true);
        menu.SetBand(platform::FormBand::DropDown);
        return &menu;
    }
    case 2: {
        if (!create && !frmSettingsSlot().Loaded()) return nullptr;
        FrmSettings& settings = frmSettings();
        settings.SetPassive(true);
        // A language editor opened from it stands in front of it as a
        // window it owns.
        settings.SetBand(platform::FormBand::DropDown);
        return &settings;
    }
    default: return nullptr;
    }
}

void SetViewMenuTick(int m, bool shown) {
    // Any m outside 0..3 is ignored.
    if (m >= 0 && m <= 3) SetPanelMenuTick(m, shown);
}

DropDownKept::DropDownKept() {
    // Queries with create false so that no window is made. If several drop-downs are visible, the
    // highest label wins.
    for (int label = 1; label <= 4; ++label)
        if (platform::Form* menu = DropDownMenu(label, false); menu && menu->Visible()) label_ = label;
}

DropDownKept::~DropDownKept() {
    if (label_ == 0 || !frmMainSlot().Loaded()) return;
    platform::Form* menu = DropDownMenu(label_, false);
    // Acts only when the guarded step left the menu hidden.
    if (!menu || menu->Visible()) return;
    FrmMain& f = frmMain();
    QWidget* label = f.labMainMenu(label_).widget();
    const QPoint pointer = QCursor::pos();
    // The label's rectangle is mapped to screen coordinates so it can be compared with
    // QCursor::pos.
    const bool onLabel = QRect(label->mapToGlobal(QPoint(0, 0)), label->size()).contains(pointer);
    // Replaying the label's hover handler reopens the drop-down and lights its label.
    if (onLabel || menu->frameGeometry().contains(pointer)) f.labMainMenu_MouseMove(label_);
}

}  // namespace shell
