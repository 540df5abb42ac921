#pragma once
// The main window's controls that the quick-scan page and the suite overlay
// draw on and attach their handlers to, and the few things of the shell they
// do beside them (a panel's frame, a panel brought up, the help). Those two
// views stand below the shell and reach the window only through this
// interface, which the commands install as the program starts
// (app/commands/wiring.cpp). Until one is installed a stand-in answers: its
// controls belong to no window and show nothing, and each call tells the
// unset-hook handler (app/session/hooks.h).
#include <QImage>
#include <QWidget>

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"

namespace session {

// The controls, named as the main window names them. Reaching them builds
// the main window (hidden) if it is not built yet.
struct EvaluationControls {
    QWidget& window;                                        // stacks the module panels among its children
    platform::ControlArray<platform::PictureBox>& picModule;  // 4 is the quick-scan panel
    platform::ControlArray<platform::PictureBox>& picTopBar;
    platform::ControlArray<platform::PictureBox>& picBSizer;
    platform::PictureBox& picTopBarMain;

    // The quick-scan page, its command strip and its menu labels (0 scan,
    // 1 print), and the two hidden tuning bars on the page.
    platform::PictureBox& picTopCover;
    platform::PictureBox& picQS;
    platform::ControlArray<platform::Label>& labQSMenu;
    platform::HScrollBar& hsHB;
    platform::HScrollBar& hsGCEM;

    // The suite overlay and the main window's controls on it.
    platform::PictureBox& picQZES;
    platform::PictureBox& picCloseES;
    platform::PictureBox& picESPlay;
    platform::ControlArray<platform::PictureBox>& picNote;  // 0, 1
    platform::PictureBox& picClickMap;
    platform::ControlArray<platform::Label>& labESAv;      // 0..3
    platform::ControlArray<platform::Label>& labESResult;  // 0..3
};

class MainWindowControls {
public:
    virtual ~MainWindowControls() = default;
    virtual EvaluationControls Controls() = 0;
    // Places the title bar, sizers and border of panel m for its size.
    virtual void LayoutModuleFrame(int module) = 0;
    // The quick-scan panel's ground; nullptr while none can be drawn.
    virtual const QImage* QuickScanGround() = 0;
    // Ticks panel m in the View drop-down, shows it and brings it in front.
    virtual void ShowPanelInFront(int module) = 0;
    // Opens the help at a session reference's anchor; closes the help.
    virtual void OpenReference(const std::string& anchor) = 0;
    virtual void CloseHelp() = 0;
};

// The controls in effect; nullptr puts the stand-in back.
void InstallMainWindowControls(MainWindowControls* controls);
MainWindowControls& MainWindow();

}  // namespace session
