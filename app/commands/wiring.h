#pragma once
// The hooks through which the layers below reach the shell and the commands
// (app/session/hooks.h, the File drop-down of app/shell/drop_down_menus.h).

namespace commands {

// Sets every hook. They are set before main runs, when this file is linked
// (the start-up calls this, so it always is); calling again changes nothing.
void WireCommands();

}  // namespace commands
