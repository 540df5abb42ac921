// The close buttons of the Evaluate menu's windows on a real X server, bare
// and under a window manager: each window is opened with the pointer through
// the menu, closed with its close button and opened again, and every opening
// shows the button's rest face, the lit one only under the pointer.
#include "fixtures/scripted_dialogs.h"
#include "x11_desk_env.h"

#include <memory>
#include <string>

#include "app/look/art.h"
#include "app/look/state.h"
#include "app/session/message_box.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/replay.h"
#include "fixtures/evaluate_windows.h"
#include "fixtures/strip_cell.h"
#include "platform/forms/dialogs.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

using fixtures::EvaluateWindow;

class X11CloseFace : public X11Desk, public ::testing::WithParamInterface<EvaluateWindow> {
public:
    void SetUp() override {
        X11Desk::SetUp();
        if (IsSkipped()) return;
        platform::SetFileDialogProvider(std::make_shared<fixtures::ScriptedFileDialogs>());
        session::SetMessageAnswerer([](int, const std::string&, int) { return int(session::MsgOk); });
    }
    void TearDown() override {
        shell::StopReplayTimer();
        platform::FormRegistry::UnloadForms({"frmSpectrogram", "frmProgressReport", "frmLongScan", "frmToolsMenu"});
        session::SetMessageAnswerer({});
        platform::SetFileDialogProvider(nullptr);
        X11Desk::TearDown();
    }

    static int CellShown(platform::PictureBox& face) {
        return fixtures::StripCellShown(face, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex).Picture());
    }

    // The window chosen with the pointer: a rest on the Evaluate label opens
    // its drop-down, a click on the item opens the window.
    void Open(const EvaluateWindow& w) {
        platform::Form* menu = XHoverMenuLabel(M().labMainMenu(4), 4);
        ASSERT_NE(menu, nullptr) << "the Evaluate drop-down did not open";
        XClick(frmToolsMenu().labM(w.item));
        if (HasFatalFailure()) return;
        platform::Form& f = w.form();
        ASSERT_TRUE(WaitForServer([&] { return Viewable(&f) && QtHasItWhereTheServerHas(&f); }))
            << w.name << " is not on the screen";
    }
};

TEST_P(X11CloseFace, EveryOpeningShowsTheCloseButtonAtRest) {
    const EvaluateWindow& w = GetParam();
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        Open(w);
        if (HasFatalFailure()) return;
        platform::PictureBox& close = w.close();
        EXPECT_EQ(CellShown(close), 1) << "the pointer is on the menu, not on the close button";
        XMoveTo(close.widget(), close.widget()->rect().center());
        EXPECT_TRUE(WaitForServer([&] { return CellShown(close) == 4; })) << "no lit face under the pointer";
        XDo({"click", "1"});
        ASSERT_TRUE(WaitForServer([&] { return !Viewable(&w.form()); })) << "the close button did not close it";
    }
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11CloseFace, ::testing::ValuesIn(fixtures::kClosableEvaluateWindows),
                         [](const ::testing::TestParamInfo<EvaluateWindow>& info) { return std::string(info.param.name); });

}  // namespace
