// The program's questions and menus over its own top-most windows, on a real
// X server, bare and under a window manager: a file dialog and a message box
// opened while a top-most window shows stand in front of every window of the
// program and wholly on the screen, and answer a real click; a drop-down
// opens in front of a top-most window it overlaps; the language editor keeps
// its own title and a frame that offers close only, and comes back from any
// state; the resize outline
// of a report window shows what lies below through its middle.
// A modal question blocks in its call: a queued probe reads the server's
// stacking while the question is up, then answers it with the pointer.
#include "fixtures/scripted_dialogs.h"
#include "x11_desk_env.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <string>

#include "app/evaluation/state.h"
#include "app/feedback/feedback.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/frm_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/state.h"
#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "app/startup.h"
#include "fixtures/recording_maker.h"
#include "fixtures/screen.h"
#include "platform/errors.h"
#include "platform/forms/dialogs.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

// The rectangle of what the user sees of the window: the window manager's
// frame where one runs, the window itself on a bare server.
QRect OuterRect(QWidget* w) {
    const xcb_window_t top = TopOf(Xid(w));
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), top), nullptr);
    QRect r;
    if (g) r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

// The program's other windows on the screen, tips and pop-ups aside.
std::vector<QWidget*> ShownWindowsBesides(QWidget* question) {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != question && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup &&
            Viewable(w))
            out.push_back(w);
    return out;
}

// Empty when the question stands in front of every other shown window of
// the program and wholly on the screen; else what is wrong.
std::string InFrontAndOnScreen(QWidget* question, const QRect& screen) {
    if (!Viewable(question)) return "not on the screen";
    for (QWidget* w : ShownWindowsBesides(question))
        if (!InFront(question, w))
            return "under " + w->objectName().toStdString() + " " + w->metaObject()->className();
    if (!screen.contains(OuterRect(question))) return "beyond the screen's edge";
    return {};
}

std::vector<std::string> AtomList(QWidget* w, const char* property) {
    xcb_connection_t* c = Conn();
    auto intern = [c](const char* n) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(n)), n), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    };
    std::vector<std::string> names;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Xid(w), intern(property), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (!r) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / 4;
    for (int i = 0; i < n; ++i) {
        xcb_get_atom_name_reply_t* a = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
        if (a) names.emplace_back(xcb_get_atom_name_name(a), xcb_get_atom_name_name_length(a));
        std::free(a);
    }
    std::free(r);
    return names;
}

std::string Utf8Property(QWidget* w, const char* property) {
    xcb_connection_t* c = Conn();
    xcb_intern_atom_reply_t* p =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(property)), property), nullptr);
    std::string out;
    if (p) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, Xid(w), p->atom, XCB_ATOM_ANY, 0, 256), nullptr);
        if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
    }
    std::free(p);
    return out;
}

// How many pixels of `area` differ between two screen images (alpha left
// out), and where the first of them lies.
int ChangedPixels(const QImage& before, const QImage& after, const QRect& area, QPoint* first = nullptr) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((before.pixel(x, y) ^ after.pixel(x, y)) & 0xFFFFFFu && changed++ == 0 && first) *first = QPoint(x, y);
    return changed;
}

// The program's top-most windows, each opened as its menu entry opens it.
struct TopMostWindow {
    const char* name;
    std::function<void()> open;
};

const std::vector<TopMostWindow>& TopMostWindows() {
    static const std::vector<TopMostWindow> windows = {
        {"frmSpectrogram", [] { shell::EvaluateMenuItem(1, 0); }},
        {"frmProgressReport", [] { shell::EvaluateMenuItem(3, 0); }},
        {"frmLongScan", [] { shell::EvaluateMenuItem(4, 0); }},
        {"frmReport", [] { shell::EvaluateMenuItem(0, 0); }},
        {"frmCalibrate", [] { shell::EvaluateMenuItem(0, 1); }},
        {"frmLanguage", [] { feedback::ShowLanguageEditor(); }},
    };
    return windows;
}

class X11Questions : public X11Desk {
protected:
    void SetUp() override {
        X11Desk::SetUp();
        if (IsSkipped()) return;
        platform::SetFileDialogProvider(nullptr);  // Qt's own dialog
        session::SetMessageAnswerer(nullptr);      // the program's own box
    }
    void TearDown() override {
        platform::FormRegistry::UnloadForms({"frmSpectrogram", "frmProgressReport", "frmLongScan", "frmReport",
                                             "frmSRFrame", "frmCalibrate", "frmLanguage", "frmSettings",
                                             "frmToolsMenu", "frmViewMenu"});
        X11Desk::TearDown();
    }
    platform::Form* Open(const TopMostWindow& w) {
        w.open();
        platform::Form* f = platform::FormRegistry::Find(w.name);
        if (!f) return nullptr;
        EXPECT_TRUE(f->TopMost());
        if (WaitForServer([&] { return Viewable(f); })) return f;
        ADD_FAILURE() << w.name << " not on the screen: visible " << f->isVisible() << ", minimised "
                      << f->isMinimized() << ", " << f->width() << " x " << f->height() << " at " << f->x() << ", "
                      << f->y() << ", outside " << f->testAttribute(Qt::WA_OutsideWSRange) << ", exposed "
                      << (f->windowHandle() && f->windowHandle()->isExposed()) << ", ids " << f->winId() << " "
                      << (f->windowHandle() ? f->windowHandle()->winId() : 0) << ", stack " << StackIndex(f);
        return nullptr;
    }
};

TEST_F(X11Questions, AFileDialogAndAMessageStandInFrontOfEachTopMostWindowAndAnswerTheMouse) {
    for (const TopMostWindow& tw : TopMostWindows()) {
        SCOPED_TRACE(tw.name);
        platform::Form* shown = Open(tw);
        ASSERT_NE(shown, nullptr) << "did not open";

        // The file dialog, as every load and save of the program opens it.
        std::string dialogFault = "never showed";
        bool cancelClicked = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = nullptr;
            if (!WaitForServer([&] { return (dialog = QApplication::activeModalWidget()) && Viewable(dialog); })) return;
            WaitForServer([&] { return (dialogFault = InFrontAndOnScreen(dialog, Screen())).empty(); });
            SaveShot(std::string(tw.name) + "-file-dialog");
            if (dialogFault.empty()) {
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->isVisible() && b->text().remove('&') == QStringLiteral("Cancel")) {
                        XClickAt(b, b->rect().center());
                        cancelClicked = true;
                        break;
                    }
            }
            // A dialog the pointer could not reach must not hang the test.
            if (!WaitForServer([&] { return !dialog->isVisible(); })) {
                cancelClicked = false;
                if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
            }
        });
        platform::CommonDialog cd;
        cd.DialogTitle = "Open";
        cd.Filter = "Cortaviq demo (*.zrd)|*.zrd";
        int error = 0;
        try {
            cd.ShowOpen();
        } catch (const platform::Error& e) {
            error = e.number();
        }
        EXPECT_EQ(dialogFault, "") << "file dialog";
        EXPECT_TRUE(cancelClicked) << "its Cancel did not take the click";
        EXPECT_EQ(error, platform::ErrCancelled);

        // The message box, as every question of the program asks.
        std::string boxFault = "never showed";
        QTimer::singleShot(0, [&] {
            FrmMessage* box = nullptr;
            if (!WaitForServer([&] {
                    const auto open = session::OpenMessageWindows();
                    return !open.empty() && Viewable(box = open.back());
                }))
                return;
            WaitForServer([&] { return (boxFault = InFrontAndOnScreen(box, Screen())).empty(); });
            SaveShot(std::string(tw.name) + "-message");
            QPointer<FrmMessage> guard(box);
            if (boxFault.empty()) XClick(box->labA(2));
            if (!WaitForServer([&] { return !guard || !guard->isVisible(); }) && guard) guard->Unload();
        });
        const int answer = session::ShowMessageText("A question over " + std::string(tw.name), session::MsgOk | session::MsgCancel);
        EXPECT_EQ(boxFault, "") << "message box";
        EXPECT_EQ(answer, session::MsgOk) << "its OK did not take the click";

        shown->Hide();
    }
}

TEST_F(X11Questions, ADropDownOpensInFrontOfTheTopMostWindowItOverlaps) {
    for (const char* name : {"frmLongScan", "frmProgressReport"}) {
        SCOPED_TRACE(name);
        const auto& all = TopMostWindows();
        platform::Form* shown =
            Open(*std::find_if(all.begin(), all.end(), [&](const TopMostWindow& w) { return std::string(w.name) == name; }));
        ASSERT_NE(shown, nullptr);
        // Right under the menu bar, where the drop-downs open.
        shown->Move(M().Left(), M().Top() + M().picTopBarMain.Height() + 15);
        shown->ZOrder(0);
        ASSERT_TRUE(WaitForServer([&] { return ServerRect(shown).top() > ServerRect(M().picTopBarMain.widget()).bottom(); }));
        for (int label : {1, 3, 4}) {
            SCOPED_TRACE(label);
            platform::Form* menu = XHoverMenuLabel(M().labMainMenu(label), label);
            ASSERT_NE(menu, nullptr) << "hovering the label did not open its drop-down";
            ASSERT_TRUE(OuterRect(menu).intersects(OuterRect(shown))) << "the case needs the two to overlap";
            EXPECT_TRUE(WaitForServer([&] { return InFront(menu, shown); }))
                << "the drop-down opened behind the window: menu at " << StackIndex(menu) << ", window at "
                << StackIndex(shown);
            shell::ClearPopUps(0);
            ASSERT_TRUE(WaitForServer([&] { return !Viewable(menu); }));
        }
        shown->Hide();
    }
}

TEST_F(X11Questions, TheLanguageEditorKeepsItsTitleAndComesBackFromAnyStateAtAShiftRelease) {
    ProductBranding();
    FrmLanguage& editor = frmLanguage();
    const auto& all = TopMostWindows();
    ASSERT_NE(Open(*std::find_if(all.begin(), all.end(),
                                 [](const TopMostWindow& w) { return std::string(w.name) == "frmLanguage"; })),
              nullptr);
    EXPECT_TRUE(WaitForServer([&] { return Utf8Property(&editor, "_NET_WM_NAME") == "Language Editor"; }))
        << Utf8Property(&editor, "_NET_WM_NAME");
    if (platform::WindowManagerRunning()) {
        // The frame of a fixed dialog: closed, never minimised or
        // maximised, also once shown again after its top-most flag changed
        // (which makes its native window anew).
        for (int round = 0; round < 2; ++round) {
            std::vector<std::string> actions;
            auto lacksMinimise = [&] {
                actions = AtomList(&editor, "_NET_WM_ALLOWED_ACTIONS");
                return !actions.empty() &&
                       std::count(actions.begin(), actions.end(), std::string("_NET_WM_ACTION_MINIMIZE")) == 0;
            };
            EXPECT_TRUE(WaitForServer(lacksMinimise)) << "round " << round << ": the window manager offers minimise";
            for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                EXPECT_EQ(std::count(actions.begin(), actions.end(), std::string(refused)), 0) << refused;
            EXPECT_EQ(std::count(actions.begin(), actions.end(), std::string("_NET_WM_ACTION_CLOSE")), 1);
            EXPECT_TRUE(WaitForServer([&] { return Viewable(&editor) && OuterRect(&editor).height() > editor.height(); }))
                << "round " << round << ": no title bar: viewable " << Viewable(&editor) << ", outer "
                << OuterRect(&editor).height() << ", inner " << editor.height() << ", types "
                << ::testing::PrintToString(AtomList(&editor, "_NET_WM_WINDOW_TYPE"));
            if (round == 0) {
                editor.Hide();
                // A user opens it again only after the window manager has let
                // it go (WM_STATE withdrawn or gone); a map before that races
                // the manager's own handling of the unmap.
                ASSERT_TRUE(WaitForServer([&] {
                    const std::string state = Utf8Property(&editor, "WM_STATE");
                    return !Viewable(&editor) && (state.size() < 4 || state.compare(0, 4, std::string(4, '\0')) == 0);
                }));
                feedback::ShowLanguageEditor();
                ASSERT_TRUE(WaitForServer([&] { return Viewable(&editor); }));
            }
        }
        // It takes the keyboard as any dialog does.
        XClick(editor.tbEdit);
        EXPECT_TRUE(WaitForServer([&] { return editor.isActiveWindow(); }));
    }
    SaveShot("language-editor");

    // Minimised by the program (a window manager may refuse it), then a
    // Shift + release on the settings' language page.
    editor.SetWindowState(platform::StateMinimized);
    platform::Form* settings = XHoverMenuLabel(M().labMainMenu(2), 2);
    ASSERT_NE(settings, nullptr);
    FrmSettings& s = frmSettings();
    s.ShowPage(8);
    ASSERT_TRUE(WaitForServer([&] { return Viewable(s.picSettings(8).widget()); }));
    XMoveTo(s.picSettings(8).widget(), QPoint(5, 5));
    XDo({"keydown", "shift", "click", "1", "keyup", "shift"});
    EXPECT_TRUE(WaitForServer([&] { return Viewable(&editor) && !editor.IsMinimized(); }))
        << "the first Shift + release left the editor away";
    // The settings drop-down gives way to the editor.
    EXPECT_TRUE(WaitForServer([&] { return InFront(&editor, &s); }));
}

// The outline of a sizer drag on a bare server: the ring shows the window
// below it through its middle, also when the drag starts on a top-most
// report window whose outline was last shown at another size.
TEST_F(X11Questions, TheReportWindowsSizerOutlineShowsWhatLiesBelowThroughItsMiddle) {
    if (platform::CompositorRunning()) GTEST_SKIP() << "a compositor shows the translucent outline itself";
    // The ring is the bare server's fallback. Under a window manager the
    // frame's own placement of the moved window races the reading of the
    // screen below it, so the check would read the window instead.
    if (platform::WindowManagerRunning()) GTEST_SKIP() << "the ring is checked on a bare server";
    const auto& all = TopMostWindows();
    platform::Form* shown = Open(*std::find_if(all.begin(), all.end(),
                                               [](const TopMostWindow& w) { return std::string(w.name) == "frmLongScan"; }));
    ASSERT_NE(shown, nullptr);
    auto& scan = static_cast<FrmLongScan&>(*shown);
    scan.Move(3000, 3000);
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&scan).topLeft() == QPoint(200, 200); }));
    const QRect before = ServerRect(&scan);
    const QPoint middle = before.center();
    const QRgb under = fixtures::SettledScreen().pixel(middle) & 0xFFFFFFu;
    QWidget* sizer = scan.picESizer.widget();
    XMoveTo(sizer, sizer->rect().center());
    XDo({"mousedown", "1"});
    const QPoint grip = sizer->mapToGlobal(sizer->rect().center());
    XDo({"mousemove", "--sync", QString::number(grip.x() + 40), QString::number(grip.y() + 40)});
    FrmFrame& outline = frmFrame();
    const bool shows = WaitForServer([&] { return Viewable(&outline) && ServerRect(&outline).width() > before.width(); });
    QRgb seen = 0;
    const bool through = shows && WaitForServer([&] { return (seen = fixtures::ScreenPixelAt(middle)) == under; });
    XDo({"mouseup", "1"});
    ASSERT_TRUE(shows) << "the drag showed no outline";
    EXPECT_TRUE(outline.ShowsAsRing());
    EXPECT_TRUE(through) << "the outline's middle shows 0x" << std::hex << seen << ", not the window below (0x"
                         << under << ")";
}

// Every handle of both report windows on a bare server, with a long-scan
// folder loaded through the window's own "file" label: while the outline
// shows, all of its middle is the screen as it was before the drag.
TEST_F(X11Questions, EachReportWindowHandleShowsTheScreenBelowThroughTheOutlinesMiddle) {
    if (platform::CompositorRunning()) GTEST_SKIP() << "a compositor shows the translucent outline itself";
    if (platform::WindowManagerRunning()) GTEST_SKIP() << "the ring is checked on a bare server";
    const std::string dir = fixtures::TempDir() + "/";
    for (int i = 1; i <= 6; ++i) {
        fixtures::RecordingSpec s;
        s.seconds = 2;
        s.date = 45100 - i;
        s.time = 0.5;
        s.scores[0] = 10.0 * i;
        s.document[0] = "session " + std::to_string(i);
        fixtures::WriteRecording(dir + "s" + std::to_string(i) + ".zri", s);
    }
    reports::WriteLongScanAnchor(6, "s1.zri", dir);
    auto scripted = std::make_shared<fixtures::ScriptedFileDialogs>();
    scripted->Answer(dir + reports::kLongScanAnchorName);
    platform::SetFileDialogProvider(scripted);
    // A blinking caret would change the screen below the outline.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto& all = TopMostWindows();
    auto open = [&](const std::string& name) {
        return Open(*std::find_if(all.begin(), all.end(), [&](const TopMostWindow& w) { return w.name == name; }));
    };
    auto* scan = static_cast<FrmLongScan*>(open("frmLongScan"));
    ASSERT_NE(scan, nullptr);
    XClick(scan->labLSMenu(0));
    ASSERT_TRUE(WaitForServer([&] { return Reports.LongScanCount == 6; }));

    struct Handle {
        const char* window;
        char which;  // corner, right, bottom sizer or title bar
        int dx, dy;
    };
    // Each sizer drag grows the long scan within the screen's height.
    for (const Handle& h : {Handle{"frmLongScan", 'E', 40, 40}, Handle{"frmLongScan", 'B', 0, 40},
                            Handle{"frmLongScan", 'R', 40, 0}, Handle{"frmLongScan", 'T', -150, 60},
                            Handle{"frmProgressReport", 'B', 0, 80}, Handle{"frmProgressReport", 'T', -150, 60}}) {
        SCOPED_TRACE(std::string(h.window) + " " + h.which);
        platform::Form* f = platform::FormRegistry::Find(h.window);
        if (!f || !Viewable(f)) f = open(h.window);
        ASSERT_NE(f, nullptr);
        auto pick = [&](auto& w) -> platform::PictureBox& {
            return h.which == 'E' ? w.picESizer : h.which == 'R' ? w.picRSizer : h.which == 'B' ? w.picBSizer : w.picTopBar;
        };
        QWidget* grip = std::string(h.window) == "frmLongScan" ? pick(static_cast<FrmLongScan&>(*f)).widget()
                                                               : pick(static_cast<FrmProgressReport&>(*f)).widget();
        // The title bars run beyond their windows: held near their left end.
        const QPoint at(h.which == 'T' ? 40 : grip->width() / 2, grip->height() / 2);
        // The screen below as the user sees it: the page drawn after the
        // last release, the window active (its caret shown) as the press
        // makes it.
        f->activateWindow();
        ASSERT_TRUE(WaitForServer([&] { return f->isActiveWindow() && !scan->timDrawLS.Enabled(); }));
        const QImage before = fixtures::SettledScreen(2000);
        const QRect was = ServerRect(f);
        XMoveTo(grip, at);
        XDo({"mousedown", "1"});
        const QPoint start = grip->mapToGlobal(at);
        for (int k = 1; k <= 4; ++k)
            XDo({"mousemove", "--sync", QString::number(start.x() + h.dx * k / 4),
                 QString::number(start.y() + h.dy * k / 4)});
        FrmFrame& outline = frmFrame();
        const bool moved = WaitForServer([&] { return Viewable(&outline) && ServerRect(&outline) != was; });
        const QRect ring = ServerRect(&outline);
        const QRect inner =
            ring.adjusted(FrmFrame::kBorderPx, FrmFrame::kBorderPx, -FrmFrame::kBorderPx, -FrmFrame::kBorderPx) &
            before.rect();
        QImage during;
        int changed = 0;
        QPoint first;
        auto middleAsBefore = [&] {
            during = fixtures::ScreenImage();
            changed = ChangedPixels(before, during, inner, &first);
            return changed == 0;
        };
        auto ringDrawn = [&] { return (during.pixel(ring.topLeft() + QPoint(2, 2)) & 0xFFFFFFu) == 0xFFFFFFu; };
        const bool through = moved && WaitForServer([&] { return middleAsBefore() && ringDrawn(); });
        XDo({"mouseup", "1"});
        ASSERT_TRUE(moved) << "the drag moved no outline";
        EXPECT_TRUE(outline.ShowsAsRing());
        EXPECT_TRUE(ringDrawn()) << "no white ring";
        EXPECT_TRUE(through) << "of the outline's middle " << changed << " pixels changed, the first at " << first.x()
                             << ", " << first.y() << " (0x" << std::hex << (during.pixel(first) & 0xFFFFFFu) << ")";
        ASSERT_TRUE(WaitForServer([&] { return !Viewable(&outline); }));
        SaveShot(std::string("outline-") + h.window + "-" + h.which);
    }
    QApplication::setCursorFlashTime(flash);
}

// The session report moves through a ghost of its own, translucent like
// the outline: on a bare server it too must show what lies below it.
TEST_F(X11Questions, TheSessionReportsDragGhostShowsTheScreenBelowThroughItsMiddle) {
    if (platform::CompositorRunning()) GTEST_SKIP() << "a compositor shows the translucent ghost itself";
    if (platform::WindowManagerRunning()) GTEST_SKIP() << "the ring is checked on a bare server";
    const auto& all = TopMostWindows();
    platform::Form* report = Open(*std::find_if(all.begin(), all.end(),
                                                [](const TopMostWindow& w) { return std::string(w.name) == "frmReport"; }));
    ASSERT_NE(report, nullptr);
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    report->activateWindow();
    ASSERT_TRUE(WaitForServer([&] { return report->isActiveWindow(); }));
    const QImage before = fixtures::SettledScreen(2000);
    const QRect was = ServerRect(report);
    // Pressed in the grab strip along its top.
    const QPoint at(80, 12);
    XMoveTo(report, at);
    XDo({"mousedown", "1"});
    const QPoint start = report->mapToGlobal(at);
    for (int k = 1; k <= 4; ++k)
        XDo({"mousemove", "--sync", QString::number(start.x() + 30 * k), QString::number(start.y() + 20 * k)});
    platform::Form* ghost = &frmSRFrame();
    const bool moved = WaitForServer([&] { return Viewable(ghost) && ServerRect(ghost).topLeft() != was.topLeft(); });
    const QRect inner = moved ? ServerRect(ghost).adjusted(3, 3, -3, -3) & before.rect() : QRect();
    int changed = 0;
    auto middleAsBefore = [&] {
        changed = ChangedPixels(before, fixtures::ScreenImage(), inner);
        return changed == 0;
    };
    const bool through = moved && WaitForServer(middleAsBefore);
    XDo({"mouseup", "1"});
    QApplication::setCursorFlashTime(flash);
    ASSERT_TRUE(moved) << "the drag showed no ghost";
    EXPECT_TRUE(ghost->ShowsAsRing());
    EXPECT_TRUE(through) << changed << " pixels of the ghost's middle hide the screen below it";
    ASSERT_TRUE(WaitForServer([&] { return !Viewable(ghost); }));
    EXPECT_TRUE(WaitForServer([&] { return ServerRect(report).topLeft() == was.topLeft() + QPoint(120, 80); }))
        << "the report did not take the ghost's place";
}

}  // namespace
