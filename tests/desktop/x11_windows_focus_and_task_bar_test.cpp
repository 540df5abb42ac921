// The windows the program opens, on a real X server: each window a menu
// opens takes the keyboard (the window manager's active window, the server's
// focus on a bare server), so that an Alt+F4 closes that window
// and nothing else; and the program has one entry in a task bar, the
// canvas: every other window carries the skip-task-bar and skip-pager
// states from its first map on, also once its native window is made anew.
#include "x11_desk_env.h"

#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/evaluation/frm_info.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/feedback/frm_calibrate.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/look/frm_frame.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/frm_report.h"
#include "app/session/frm_message.h"
#include "app/session/frm_progress.h"
#include "app/session/message_box.h"
#include "app/session/program_end.h"
#include "app/shell/evaluate_menu.h"
#include "app/commands/file_menu.h"
#include "app/shell/frm_splash.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/help_viewer.h"
#include "fixtures/watchdog.h"
#include "fixtures/form_classes.h"

namespace {

using namespace deskx11;
namespace fs = std::filesystem;

std::vector<xcb_atom_t> NetWmState(QWidget* w) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        Conn(), xcb_get_property(Conn(), 0, Xid(w), Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (r && r->format == 32) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atoms.assign(a, a + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return atoms;
}

bool Carries(QWidget* w, const char* state) {
    const std::vector<xcb_atom_t> atoms = NetWmState(w);
    return std::find(atoms.begin(), atoms.end(), Atom(state)) != atoms.end();
}

bool OutOfTheTaskBar(QWidget* w) { return Carries(w, "_NET_WM_STATE_SKIP_TASKBAR") && Carries(w, "_NET_WM_STATE_SKIP_PAGER"); }


using fixtures::FormClassesInTheSources;

class X11OpenedWindows : public X11Desk {
protected:
    void SetUp() override {
        // What the windows write (the note of the saves among it) stays out
        // of the build's program folder, which other accounts' runs read.
        UseOwnProgramFolder();
        X11Desk::SetUp();
        if (IsSkipped()) return;
        session::SetProgramEndHook([this] { ++ended; });
        session::SetMessageAnswerer([](int, const std::string&, int buttons) {
            return buttons & session::MsgOk ? int(session::MsgOk) : int(session::MsgNo);
        });
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        session::SetProgramEndHook({});
        platform::FormRegistry::UnloadForms({"frmSpectrogram", "frmLongScan", "frmProgressReport", "frmReport",
                                             "frmSRFrame", "frmCalibrate", "frmHelp", "frmLanguage", "frmSettings",
                                             "frmToolsMenu", "frmViewMenu", "frmInfo", "frmProgressBar"});
        X11Desk::TearDown();
    }

public:
    // An Evaluate entry chosen with the real pointer; with Shift held, as
    // the calibration window is opened.
    void ChooseEvaluateEntry(int item, bool shift = false) {
        platform::Form* menu = shell::DropDownMenu(4, true);
        menu->SetOwner(&frmMain());
        menu->Show();
        ASSERT_TRUE(WaitForServer([&] { return Viewable(menu) && QtHasItWhereTheServerHas(menu); }))
            << "the Evaluate drop-down did not open";
        if (shift) XDo({"keydown", "shift"});
        XMoveTo(frmToolsMenu().labM(item).widget(), QPoint(3, 3));
        XClick(frmToolsMenu().labM(item));
        if (shift) XDo({"keyup", "shift"});
    }

protected:
    int ended = 0;
};

struct Opening {
    const char* name;
    std::function<void(X11OpenedWindows&)> open;
    // The window once the opening has made it (nullptr before): an opening
    // may unload a form and make it anew.
    std::function<platform::Form*()> window;
    // The user's click on the window's own close.
    std::function<void(platform::Form&)> closeByHand;
};

class X11OpenedWindowTakesTheKeys : public X11OpenedWindows, public ::testing::WithParamInterface<Opening> {};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

// Under a window manager an Alt+F4 closes the window; on a bare server,
// where no one takes that key, the user closes it with its own close.
TEST_P(X11OpenedWindowTakesTheKeys, AndItsCloseClosesItAlone) {
    const Opening& o = GetParam();
    fixtures::Watchdog dog(std::string("the opening of ") + o.name, std::chrono::seconds(150));
    o.open(*this);
    if (HasFatalFailure()) return;
    platform::Form* opened = nullptr;
    ASSERT_TRUE(WaitForServer([&] { return (opened = o.window()) && Viewable(opened); })) << o.name << " did not open";
    platform::Form& w = *opened;
    EXPECT_TRUE(WaitForServer([&] { return HasTheFocus(&w); }))
        << o.name << " opened without the keyboard: the focus is on " << ActiveWindow() << ", the window is " << Xid(&w);
    SaveShot(std::string("focus-") + o.name);
    dog.Step(std::string("the close of ") + o.name);
    if (platform::WindowManagerRunning())
        XKeys("alt+F4");
    else
        o.closeByHand(w);
    EXPECT_TRUE(WaitForServer([&] { return !w.isVisible(); })) << "the close did not close " << o.name;
    EXPECT_EQ(ended, 0) << "the close ended the program";
    EXPECT_TRUE(Viewable(&M()) && Viewable(&C()));
}

const Opening kOpenings[] = {
    {"SessionReport", [](X11OpenedWindows& t) { t.ChooseEvaluateEntry(0); }, []() -> platform::Form* { return frmReportSlot().Loaded() ? &frmReport() : nullptr; },
     [](platform::Form&) { XClick(frmReport().LabClose); }},
    {"Spectrogram", [](X11OpenedWindows& t) { t.ChooseEvaluateEntry(1); }, []() -> platform::Form* { return frmSpectrogramSlot().Loaded() ? &frmSpectrogram() : nullptr; },
     [](platform::Form&) { XClick(frmSpectrogram().picClose); }},
    {"ProgressReport", [](X11OpenedWindows& t) { t.ChooseEvaluateEntry(3); }, []() -> platform::Form* { return frmProgressReportSlot().Loaded() ? &frmProgressReport() : nullptr; },
     [](platform::Form&) { XClick(frmProgressReport().picClose); }},
    {"LongScan", [](X11OpenedWindows& t) { t.ChooseEvaluateEntry(4); }, []() -> platform::Form* { return frmLongScanSlot().Loaded() ? &frmLongScan() : nullptr; },
     [](platform::Form&) { XClick(frmLongScan().picClose); }},
    {"Calibration", [](X11OpenedWindows& t) { t.ChooseEvaluateEntry(0, true); }, []() -> platform::Form* { return frmCalibrateSlot().Loaded() ? &frmCalibrate() : nullptr; },
     [](platform::Form&) { XClick(frmCalibrate().labClose); }},
    {"Help", [](X11OpenedWindows&) { XClick(frmMain().labMainMenu(5)); }, []() -> platform::Form* { return frmHelpSlot().Loaded() ? &frmHelp() : nullptr; },
     [](platform::Form&) { XClick(frmHelp().imClose); }},
    {"About", [](X11OpenedWindows&) { XClick(frmMain().labMainMenu(6)); }, []() -> platform::Form* { return frmAboutSlot().Loaded() ? &frmAbout() : nullptr; },
     [](platform::Form& w) { XClickAt(&w, w.rect().center()); }},
    {"LanguageEditor",
     [](X11OpenedWindows&) {
         ASSERT_NE(XHoverMenuLabel(frmMain().labMainMenu(2), 2), nullptr) << "the settings did not open";
         FrmSettings& s = frmSettings();
         s.ShowPage(8);
         ASSERT_TRUE(WaitForServer([&] { return Viewable(s.picSettings(8).widget()); }));
         XMoveTo(s.picSettings(8).widget(), QPoint(5, 5));
         XDo({"keydown", "shift", "click", "1", "keyup", "shift"});
     },
     []() -> platform::Form* { return frmLanguageSlot().Loaded() ? &frmLanguage() : nullptr; },
     [](platform::Form&) { XClick(frmLanguage().comClose); }},
};

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11OpenedWindowTakesTheKeys, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

// Every form class of the program, shown once: out of the task bar but the
// canvas, also after a top-most change has made its native window anew.
TEST_F(X11OpenedWindows, OnlyTheCanvasStandsInTheTaskBar) {
    fixtures::Watchdog dog("the forms' showing", std::chrono::seconds(200));
    FrmMessage* box = nullptr;
    const std::map<std::string, std::function<platform::Form&()>> forms = {
        {"FrmAbout", [] () -> platform::Form& { return frmAbout(); }},
        {"FrmCalibrate", []() -> platform::Form& { return frmCalibrate(); }},
        {"FrmCanvas", []() -> platform::Form& { return frmCanvas(); }},
        {"FrmFileMenu", []() -> platform::Form& { return frmFileMenu(); }},
        {"FrmFrame", []() -> platform::Form& { return frmFrame(); }},
        {"FrmHelp",
         []() -> platform::Form& {
             if (!frmHelpSlot().Loaded() || !frmHelp().isVisible()) shell::OpenUserGuide();
             return frmHelp();
         }},
        {"FrmInfo", []() -> platform::Form& { return frmInfo(); }},
        {"FrmLanguage", []() -> platform::Form& { return frmLanguage(); }},
        {"FrmLongScan", []() -> platform::Form& { return frmLongScan(); }},
        {"FrmMain", []() -> platform::Form& { return frmMain(); }},
        {"FrmMessage",
         [&box]() -> platform::Form& {
             if (!box) {
                 box = new FrmMessage();
                 box->RunLoad();
                 box->LayOut(QStringLiteral("A question"), session::MsgOk);
             }
             return *box;
         }},
        {"FrmProgressBar", []() -> platform::Form& { return frmProgressBar(); }},
        {"FrmProgressReport", []() -> platform::Form& { return frmProgressReport(); }},
        {"FrmReport", []() -> platform::Form& { return frmReport(); }},
        {"FrmSRFrame", []() -> platform::Form& { return frmSRFrame(); }},
        {"FrmSettings", []() -> platform::Form& { return frmSettings(); }},
        {"FrmSpectrogram", []() -> platform::Form& { return frmSpectrogram(); }},
        {"FrmToolsMenu", []() -> platform::Form& { return frmToolsMenu(); }},
        {"FrmViewMenu", []() -> platform::Form& { return frmViewMenu(); }},
    };
    const std::set<std::string> classes = FormClassesInTheSources();
    ASSERT_GE(classes.size(), 10u) << "the program's sources were not found";
    for (const std::string& form : classes) EXPECT_TRUE(forms.count(form)) << form << " has no row: is it in the task bar?";

    for (const auto& [name, get] : forms) {
        SCOPED_TRACE(name);
        dog.Step("the showing of " + name);
        platform::Form& f = get();
        if (!f.isVisible()) f.Show();
        dog.Step(name + " on the screen");
        ASSERT_TRUE(WaitForServer([&] { return Viewable(&f); })) << name << " did not show";
        const bool canvas = name == "FrmCanvas";
        EXPECT_EQ(OutOfTheTaskBar(&f), !canvas) << name;
        EXPECT_EQ(Carries(&f, "_NET_WM_STATE_SKIP_TASKBAR"), !canvas) << name;
        // A top-most change on the shown window, then a showing that makes
        // its native window anew.
        const bool topMost = f.TopMost();
        const xcb_window_t before = Xid(&f);
        f.SetTopMost(!topMost);
        f.Hide();
        f.Show();
        f.SetTopMost(topMost);
        ASSERT_TRUE(WaitForServer([&] { return Viewable(&f); })) << name << " did not show again";
        // A window made anew is told once it is mapped: the window manager
        // takes a moment to write it down.
        EXPECT_TRUE(WaitForServer([&] { return OutOfTheTaskBar(&f) == !canvas; }))
            << name << " after a top-most change (window " << before << " then " << Xid(&f) << ")";
        if (!canvas && name != "FrmMain") f.Hide();
    }
    if (box) box->Unload();
    EXPECT_EQ(ended, 0);
}

}  // namespace
