#pragma once
// The shell's desk as the settings window reaches it: the layout of the
// module panels, their skinned backgrounds and the main window's background
// picture. The commands install the shell's desk as the program starts
// (app/commands/wiring.cpp); until then a do-nothing desk answers, and each
// of its calls tells the unset-hook handler (app/session/hooks.h).

namespace session {

class DeskControl {
public:
    virtual ~DeskControl() = default;
    // Puts the built-in default layout in effect.
    virtual void SetDefaultLayout() = 0;
    // Gives module panel m (0..4) the current skin's background and frames.
    virtual void PaintModuleBackground(int module) = 0;
    // Shows or hides the main window's background picture as the settings ask.
    virtual void ApplyBackgroundImage() = 0;
};

// The desk in effect; nullptr puts the do-nothing one back.
void InstallDeskControl(DeskControl* desk);
DeskControl& Desk();

}  // namespace session
