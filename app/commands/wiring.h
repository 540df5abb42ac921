#pragma once
// The hooks through which the layers below reach the shell and the commands
// (app/session/hooks.h, the File drop-down of app/shell/drop_down_menus.h).

namespace commands {

// Sets every hook. The start-up calls it first thing (and a test program
// before its first test); calling again changes nothing.
void WireCommands();

}  // namespace commands
