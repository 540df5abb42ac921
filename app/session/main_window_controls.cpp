#include "app/session/main_window_controls.h"

#include "app/session/hooks.h"

namespace session {

namespace {

// Controls of a window that is never shown, for the calls made while no
// main window is installed.
struct StandInWindow {
    // This is the parent of every control below, and it is never shown.
    QWidget window;
    platform::ControlArray<platform::PictureBox> picModule{&window, 0, 5};
    platform::ControlArray<platform::PictureBox> picTopBar{&window, 0, 5};
    platform::ControlArray<platform::PictureBox> picBSizer{&window, 0, 5};
    platform::PictureBox picTopBarMain{&window};
    platform::PictureBox picTopCover{&window};
    platform::PictureBox picQS{&window};
    platform::ControlArray<platform::Label> labQSMenu{&window, 0, 2};
    platform::HScrollBar hsHB{&window};
    platform::HScrollBar hsGCEM{&window};
    platform::PictureBox picQZES{&window};
    platform::PictureBox picCloseES{&window};
    platform::PictureBox picESPlay{&window};
    platform::ControlArray<platform::PictureBox> picNote{&window, 0, 2};
    platform::PictureBox picClickMap{&window};
    platform::ControlArray<platform::Label> labESAv{&window, 0, 4};
    platform::ControlArray<platform::Label> labESResult{&window, 0, 4};
};

class UninstalledMainWindow : public MainWindowControls {
public:
    EvaluationControls Controls() override {
        TellUnsetHook("mainWindow.Controls");
        // Made on first use and kept: a caller may hold on to its controls.
        static StandInWindow* w = new StandInWindow;
        // The references point into an object that is never deleted, so they stay valid for the
        // rest of the run.
        return {w->window,      w->picModule, w->picTopBar,  w->picBSizer,  w->picTopBarMain, w->picTopCover,
                w->picQS,       w->labQSMenu, w->hsHB,       w->hsGCEM,     w->picQZES,       w->picCloseES,
                w->picESPlay,   w->picNote,   w->picClickMap, w->labESAv,   w->labESResult};
    }
    void LayoutModuleFrame(int) override { TellUnsetHook("mainWindow.LayoutModuleFrame"); }
    const QImage* QuickScanGround() override {
        TellUnsetHook("mainWindow.QuickScanGround");
        // This keeps the interface's rule that nullptr means no ground can be drawn.
        return nullptr;
    }
    void ShowPanelInFront(int) override { TellUnsetHook("mainWindow.ShowPanelInFront"); }
    void OpenReference(const std::string&) override { TellUnsetHook("mainWindow.OpenReference"); }
    void CloseHelp() override { TellUnsetHook("mainWindow.CloseHelp"); }
};

MainWindowControls* g_installed = nullptr;

}  // namespace

void InstallMainWindowControls(MainWindowControls* controls) { g_installed = controls; }

MainWindowControls& MainWindow() {
    static UninstalledMainWindow idle;
    return g_installed ? *g_installed : idle;
}

}  // namespace session
