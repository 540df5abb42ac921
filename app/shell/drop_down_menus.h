#pragma once
// The drop-down windows under the main menu's labels, which other parts of
// the program build (the File, View and Evaluate drop-downs and the settings
// window), as the main menu and the skins reach them. Each returns or does
// nothing while its window does not exist.

#include <functional>

namespace platform {
class Form;
}

namespace shell {

// The drop-down window under main-menu label 1..4 (File, Settings, View,
// Evaluate); with `create` false nothing is created, and a window that is
// not loaded gives nullptr.
platform::Form* DropDownMenu(int label, bool create);

// The File drop-down is the commands' (app/commands/file_menu.h): they name
// it here at start-up, as a function that returns it (created when `create`
// is set) or nullptr.
void SetFileMenuSource(std::function<platform::Form*(bool create)> source);

// Shows or hides the View menu's tick of panel m (0..3).
void SetViewMenuTick(int m, bool shown);

// Keeps the drop-down the user opened through a step of the program's own
// that closes every drop-down as it rests the faces (the start-up's first
// paint lays out every panel, and each layout closes them). Notes the open
// drop-down when made; when it goes, a drop-down that step closed while the
// pointer still rests on its label or on it opens again, its label lit, as
// the pointer's resting there opened it.
class DropDownKept {
public:
    DropDownKept();
    ~DropDownKept();
    DropDownKept(const DropDownKept&) = delete;
    DropDownKept& operator=(const DropDownKept&) = delete;

private:
    int label_ = 0;
};

}  // namespace shell
