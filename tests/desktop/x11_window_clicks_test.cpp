// Windows opened and clicked on a real X server, bare and under a window
// manager, each case read back from the server's stacking and from what the
// window shows: the spectrogram draws its page as it opens, with no click
// into it; a click on the visible part of a top-most window brings it in
// front of the top-most window that covered it, also where no window
// manager raises a pressed window; and the language editor opened from the
// settings drop-down leaves the long scan behind that drop-down.
#include "fixtures/scripted_dialogs.h"
#include "x11_desk_env.h"

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/state.h"
#include "app/feedback/feedback.h"
#include "app/feedback/frm_calibrate.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_report.h"
#include "app/reports/state.h"
#include "app/session/message_box.h"
#include "app/commands/recording_io.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/help_viewer.h"
#include "app/shell/replay.h"
#include "fixtures/recording_maker.h"
#include "fixtures/screen.h"
#include "platform/forms/dialogs.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

// What the user sees of a window: the window manager's frame where one
// runs, the window itself on a bare server.
QRect SeenRect(QWidget* w) {
    const xcb_window_t top = TopOf(Xid(w));
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), top), nullptr);
    QRect r;
    if (g) r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

std::string Order(QWidget* a, QWidget* b) {
    return a->objectName().toStdString() + " " + a->metaObject()->className() + " at " +
           std::to_string(StackIndex(a)) + ", " + b->metaObject()->className() + " at " +
           std::to_string(StackIndex(b));
}

// For looking at: saved as clicks-<name>-<bare|wm>.png (SaveShot).
void ShotOfTheCase(const std::string& name) { SaveShot("clicks-" + name); }

class X11WindowClicks;

struct WindowCase {
    const char* name;
    void (*run)(X11WindowClicks&);
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class X11WindowClicks : public X11Desk, public ::testing::WithParamInterface<WindowCase> {
public:
    void SetUp() override {
        X11Desk::SetUp();
        if (IsSkipped()) return;
        dialogs_ = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs_);
        session::SetMessageAnswerer([](int, const std::string&, int buttons) {
            return buttons & session::MsgOk ? int(session::MsgOk) : int(session::MsgNo);
        });
    }
    void TearDown() override {
        shell::StopReplayTimer();
        platform::FormRegistry::UnloadForms({"frmSpectrogram", "frmLongScan", "frmReport", "frmSRFrame", "frmCalibrate",
                                             "frmHelp", "frmLanguage", "frmSettings", "frmToolsMenu", "frmViewMenu"});
        session::SetMessageAnswerer({});
        platform::SetFileDialogProvider(nullptr);
        X11Desk::TearDown();
    }

    // A recording of many pages, loaded through the File menu's load.
    void LoadLongRecording() {
        fixtures::RecordingSpec spec;
        spec.seconds = 300;
        spec.demo = true;
        spec.document[3] = "12 Mar 2026";
        spec.document[4] = "10:15";
        const std::string path = fixtures::TempDir() + "/pages.zrd";
        fixtures::WriteRecording(path, spec);
        dialogs_->Answer(path);
        commands::LoadRecording();
        shell::StopReplayTimer();
    }

    // An Evaluate entry chosen with the pointer, as the user chooses it. The
    // drop-down is opened as its label's hover opens it: a hover right after
    // another case's last hover on that label can leave it closed.
    void ChooseEvaluateEntry(int item) {
        platform::Form* menu = shell::DropDownMenu(4, true);
        menu->SetOwner(&frmMain());
        menu->Show();
        ASSERT_TRUE(WaitForServer([&] { return Viewable(menu) && QtHasItWhereTheServerHas(menu); }))
            << "the Evaluate drop-down did not open";
        XClick(frmToolsMenu().labM(item));
    }

    // On the screen; under a window manager with the keyboard's focus too,
    // which a window the program opens takes once the manager has mapped it
    // (and raises it then, over what came to the screen meanwhile).
    platform::Form* Shown(platform::Form& f) {
        if (WaitForServer([&] {
                return Viewable(&f) && QtHasItWhereTheServerHas(&f) &&
                       (!platform::WindowManagerRunning() || HasTheFocus(&f));
            }))
            return &f;
        ADD_FAILURE() << f.metaObject()->className() << " is not on the screen: viewable " << Viewable(&f) << " Qt "
                      << Str(f.geometry()) << " mapped " << Str(QRect(f.mapToGlobal(QPoint(0, 0)), QSize())) << " server "
                      << Str(ServerRect(&f)) << " visible " << f.isVisible() << " focused " << HasTheFocus(&f);
        return nullptr;
    }

    // `above` over `below`, leaving the left end of below's top strip in
    // view; then a click there. The pressed window comes in front.
    void ClickTheCoveredWindow(platform::Form& below, platform::Form& above, QPoint at) {
        below.Move(60 * platform::TwipsPerPixelX(), 520 * platform::TwipsPerPixelY());
        above.Move(below.Left() + (at.x() + 60) * platform::TwipsPerPixelX(), below.Top() + 30 * platform::TwipsPerPixelY());
        ASSERT_TRUE(WaitForServer([&] { return QtHasItWhereTheServerHas(&below) && QtHasItWhereTheServerHas(&above); }));
        ASSERT_TRUE(WaitForServer([&] { return InFront(&above, &below); })) << "the case needs " << Order(&above, &below);
        const QPoint global = below.mapToGlobal(at);
        ASSERT_TRUE(SeenRect(&below).contains(global) && !SeenRect(&above).contains(global))
            << "the click point must lie on the visible part of the window below";
        XClickAt(&below, at);
        EXPECT_TRUE(WaitForServer([&] { return InFront(&below, &above); })) << "the click left it behind: " << Order(&below, &above);
        ShotOfTheCase(below.metaObject()->className());
    }

private:
    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs_;
};

TEST_P(X11WindowClicks, Case) { GetParam().run(*this); }

const WindowCase kWindowCases[] = {
    {"TheSpectrogramDrawsItsPageAsItOpens",
     [](X11WindowClicks& t) {
         t.LoadLongRecording();
         t.ChooseEvaluateEntry(1);
         if (::testing::Test::HasFatalFailure()) return;
         FrmSpectrogram& w = frmSpectrogram();
         ASSERT_NE(t.Shown(w), nullptr);
         ASSERT_GT(w.PageCount(), 1) << "the case needs a recording of several pages";
         EXPECT_TRUE(WaitForServer([&] { return w.labPage.Caption().endsWith(" " + QString::number(w.PageCount())); }))
             << "the opened window shows \"" << w.labPage.Caption().toStdString() << "\" for a recording of "
             << w.PageCount() << " pages";
         EXPECT_TRUE(w.labPage.Caption().contains(" 1 ")) << w.labPage.Caption().toStdString();
         ShotOfTheCase("spectrogram");
     }},
    {"AClickOnTheSessionReportBringsItInFrontOfTheSpectrogram",
     [](X11WindowClicks& t) {
         t.ChooseEvaluateEntry(0);
         if (::testing::Test::HasFatalFailure()) return;
         platform::Form* report = t.Shown(frmReport());
         t.ChooseEvaluateEntry(1);
         if (::testing::Test::HasFatalFailure()) return;
         platform::Form* spectrogram = t.Shown(frmSpectrogram());
         ASSERT_TRUE(report && spectrogram);
         t.ClickTheCoveredWindow(*report, *spectrogram, QPoint(40, 12));
     }},
    {"AClickOnTheHelpWindowBringsItInFrontOfTheCalibrationWindow",
     [](X11WindowClicks& t) {
         shell::OpenUserGuide();
         platform::Form* help = t.Shown(frmHelp());
         feedback::ShowCalibrationWindow();
         platform::Form* calibration = t.Shown(frmCalibrate());
         ASSERT_TRUE(help && calibration);
         t.ClickTheCoveredWindow(*help, *calibration, QPoint(40, frmHelp().picTopBar.heightPx() / 2));
         // Its close button is in reach again.
         ASSERT_TRUE(WaitForServer([&] { return InFront(help, calibration); }));
         XClick(frmHelp().imClose);
         EXPECT_TRUE(WaitForServer([&] { return !frmHelpSlot().Loaded() || !frmHelp().isVisible(); }));
     }},
    {"TheLanguageEditorOpenedFromTheSettingsLeavesTheLongScanBehindThem",
     [](X11WindowClicks& t) {
         t.ChooseEvaluateEntry(4);
         if (::testing::Test::HasFatalFailure()) return;
         platform::Form* scan = t.Shown(frmLongScan());
         ASSERT_NE(scan, nullptr);
         // Right under the menu bar, where the settings drop-down opens.
         scan->Move(frmMain().Left(), frmMain().Top() + frmMain().picTopBarMain.Height() + 15);
         ASSERT_TRUE(WaitForServer([&] { return QtHasItWhereTheServerHas(scan); }));
         platform::Form* settings = XHoverMenuLabel(frmMain().labMainMenu(2), 2);
         ASSERT_NE(settings, nullptr);
         ASSERT_TRUE(SeenRect(settings).intersects(SeenRect(scan))) << "the case needs the two to overlap";
         ASSERT_TRUE(WaitForServer([&] { return InFront(settings, scan); })) << Order(settings, scan);
         FrmSettings& s = frmSettings();
         s.ShowPage(8);
         ASSERT_TRUE(WaitForServer([&] { return Viewable(s.picSettings(8).widget()); }));
         XMoveTo(s.picSettings(8).widget(), QPoint(5, 5));
         XDo({"keydown", "shift", "click", "1", "keyup", "shift"});
         FrmLanguage& editor = frmLanguage();
         ASSERT_TRUE(WaitForServer([&] { return Viewable(&editor); })) << "the Shift + release did not open the editor";
         EXPECT_TRUE(WaitForServer([&] { return InFront(&editor, settings) && InFront(&editor, scan); }))
             << Order(&editor, settings) << "; " << Order(&editor, scan);
         EXPECT_TRUE(WaitForServer([&] { return InFront(settings, scan); })) << "the long scan came forward: " << Order(settings, scan);
         EXPECT_FALSE(settings->TopMost()) << "the editor takes the top-most state from the settings";
         ShotOfTheCase("language-editor");
         // And once the editor has gone, the settings are top-most again.
         XClick(editor.comClose);
         EXPECT_TRUE(WaitForServer([&] { return !frmLanguageSlot().Loaded(); }));
         EXPECT_TRUE(settings->TopMost());
     }},
};

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11WindowClicks, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
