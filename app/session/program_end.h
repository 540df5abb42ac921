#pragma once
// The end of the program: the exit's last step, and what every routine that
// must not start once the program has ended asks.
#include <functional>

namespace session {

// The last step of the exit, which ends the program through the Qt
// application (its event loops all return). Tests put their own in its place;
// an empty function restores the program's. Either starts afresh: the
// program counts as running again.
void SetProgramEndHook(std::function<void()> end);

// True once the exit's last step has run.
bool ProgramEnded();
// The program counts as running again; the end hook stays.
void ResetProgramEnded();

// The exit's last step: from here on the program counts as ended.
void EndProgram();

}  // namespace session
