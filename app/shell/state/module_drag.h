#pragma once
// Where a module panel's drag was grabbed. Plain data; the drags are in
// app/shell/module_manager.h.

namespace shell {

// The press point: the pointer inside a title bar or sizer at the last move
// without a button. Lives as long as the program.
struct ModuleDragState {
    double PressX = 0;
    double PressY = 0;
    bool operator==(const ModuleDragState&) const = default;
};

}  // namespace shell

inline shell::ModuleDragState ModuleDrag;
