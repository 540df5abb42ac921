#pragma once
// What the main menu and the start-up timer need of the help viewer and the
// About window, which the start-up code builds.

namespace platform {
class Form;
}

namespace shell {

// Main-menu label 5: opens the user guide, or closes it when it is open.
void OpenUserGuideFromMenu();
// The start-up timer's step: the help address becomes the user guide's page
// and the help window's rectangle is set for it (centred on the main window).
void PrepareUserGuideWindow();

// Main-menu label 6: remembers that About was asked for from the menu and
// shows the About window (without a second start-up); gives the window so
// that the menu can centre it, nullptr while there is none.
platform::Form* ShowAboutFromMenu();

}  // namespace shell
