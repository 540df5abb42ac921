#pragma once
// Puts the replay loop, the sampling controls and the panel manager onto the
// main window's controls: the buttons' and drag controls' handlers, the
// replay and processing timers, and the live panels as the layout routines'
// host. The main window calls it once, while it is being built.
class FrmMain;

namespace shell {

void InstallReplayHandlers(FrmMain& main);
// A layout applied before the main window exists puts the outline window at
// its canvas rectangle once the outline window is there. Set where the
// program starts, before its first layout is applied.
void FollowCanvasWithOutline();
// Deletes the main window's host once the window is gone, so that the next
// main window is installed as the first one is, taking the canvas's
// rectangle from the stand-in host.
void ForgetMainWindowHost();

}  // namespace shell
