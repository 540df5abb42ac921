#pragma once
// Shared set-up of the desk tests: the program at its start with the skin
// colours stored as the start-up stores them, the main window and the canvas
// created (hidden, as the start-up leaves them), and everything unloaded
// afterwards.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "app/commands/file_menu.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/look/skin_table.h"
#include "app/shell/state.h"
#include "fixtures/program_test.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "forms/forms_env.h"
#include "platform/forms/registry.h"
#include "platform/numbers.h"

namespace desktest {

// The values the start-up gives the desk before its windows show: the
// default layout with every panel normal, the skin colours stored (unless
// told), the smallest panel and canvas sizes.
inline void SetDeskValues(bool fillSkins = true) {
    shell::SetCurrentLayout(shell::DefaultLayout());
    for (int m : {0, 1, 2, 3, 4, 10}) shell::SetModuleState(m, 1);
    shell::ClearStoredLayouts();
    if (fillSkins) look::FillSkinTable();
    Shell.MinModuleWidth = 160 * platform::TwipsPerPixelX();
    Shell.MinModuleHeight = 80 * platform::TwipsPerPixelY();
    Shell.MinCanvasWidth = 480 * platform::TwipsPerPixelX();
    Shell.MinCanvasHeight = 240 * platform::TwipsPerPixelY();
}

// The program back at its start with the desk's values, for a test of its own.
inline void ResetToDesk(bool fillSkins = true) {
    ResetProgramState();
    SetDeskValues(fillSkins);
}

inline void UnloadDesk() {
    // The About box too, which a click on its label opens.
    platform::FormRegistry::UnloadForms({"frmAbout", "frmFrame", "frmCanvas", "frmMain", "frmFileMenu"});
    formstest::FlushDeletes();
}

// The colour a picture box shows at a pixel, as &HBBGGRR.
inline std::uint32_t ShownAt(const platform::PictureSurface& box, int x, int y) {
    return platform::FromQRgb(box.screenImage().pixel(x, y));
}

class Desk : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        formstest::EnsureApp();
        SetDeskValues();
    }

    // Shows the canvas and the main window as the start-up timer does, with
    // the canvas at `left`, `top`, `width` x `height` twips.
    void ShowDesk(double left = 1500, double top = 750, double width = 9000, double height = 6750) {
        frmFrame().Move(left, top, width, height);
        // The start-up's layout load arranges the canvas while it is hidden,
        // so it is mapped where it stands. Mapped at its first rectangle and
        // moved right after, a busy window manager placed it where it was at
        // the map and let the move go.
        shell::ArrangeCanvas();
        frmCanvas().Show();
        frmMain().Show();
        // By the time the user reaches the menus the start-up has hidden the
        // loading caption and stopped its animation. Left running here, the
        // caption sits in the corner where the window's creation put it and
        // grows across the first menu label every 1.75 s, taking the pointer
        // from it on a machine slow enough to reach that step.
        frmMain().timLoadingProgress.SetEnabled(false);
        frmMain().labLoading.SetVisible(false);
        shell::ArrangeCanvas();
        // The resize's 100 ms arrangement moves the canvas to the outline:
        // let it run before a test's drag puts the outline elsewhere, on
        // stepped time unless the desk runs on a real X server.
        const auto arranged = [] { return !frmCanvas().timMiniMaxi.Enabled(); };
        ASSERT_TRUE(realTimers ? fixtures::WaitForServer(arranged) : fixtures::StepTimersUntil(arranged));
    }

    // The desk of the X rounds, whose window manager and server answer in
    // real time, keeps the program's timers on real time too.
    bool realTimers = false;

    static QWidget* W(platform::ControlBase& c) { return c.widget(); }
    static QPoint Mid(platform::ControlBase& c) { return c.widget()->rect().center(); }
    static void Hover(platform::ControlBase& c, QPoint at) { formstest::Move(c.widget(), at); }
    static void Hover(platform::ControlBase& c) { Hover(c, Mid(c)); }
};

}  // namespace desktest
