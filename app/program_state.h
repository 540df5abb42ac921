#pragma once
// The whole program back at its start, as it stands before the start-up
// runs: every window unloaded and every subsystem's state as it is first
// made. A start-up after it runs as the first one does. It stands at the top
// with the start-up, since it reaches every subsystem; each subsystem puts
// its own state back through a routine beside that state.
void ResetProgramState();
