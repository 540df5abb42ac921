// The language editor on a real X server, bare and under a window manager,
// opened as a user opens it (a Shift release on the settings window's
// language page): it stays in front of the settings window when the pointer
// leaves the drop-down and comes back onto "Settings", and its window is as
// tall as its character set asks, frame included, at its first showing as
// after each change of the edited language, painted whole down to its
// bottom edge with no cut palette row there.
#include "x11_desk_env.h"

#include <QListWidget>

#include <cstring>

#include "app/commands/apply_language.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/session/state.h"
#include "fixtures/screen.h"
#include "session_ui/load_save_env.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

// Returns once the window manager has handled every request the program
// made before: it answers a frame-extents request for a window of our own
// only after the map and raise requests that came first.
bool WindowManagerCaughtUp() {
    if (!platform::WindowManagerRunning()) return true;
    xcb_connection_t* c = Conn();
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = probe;
    ev.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    const bool answered = WaitForServer([&] {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool set = r && xcb_get_property_value_length(r) > 0;
        std::free(r);
        return set;
    });
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

// What the user sees of the window: the window manager's frame where one
// runs, the window itself on a bare server.
QRect Outer(QWidget* w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), TopOf(Xid(w))), nullptr);
    QRect r;
    if (g) r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

class X11LanguageEditor : public X11Desk {
protected:
    // The settings window's captions, with which its labels have their sizes.
    void SetUp() override {
        X11Desk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Session.LangText = loadsave_test::ShippedTexts();
        commands::ApplyLanguage();
    }
    void TearDown() override {
        platform::FormRegistry::UnloadForms({"frmLanguage", "frmSettings"});
        X11Desk::TearDown();
    }

    // The pointer onto "Settings", over the general page's label, a click
    // on "select language", and a Shift release on the language page.
    void OpenEditor() {
        ASSERT_NE(XHoverMenuLabel(M().labMainMenu(2), 2), nullptr)
            << "the settings drop-down did not open: the label shows " << M().labMainMenu(2).ForeColor();
        FrmSettings& s = frmSettings();
        XMoveTo(s.labM(1).widget(), QPoint(3, 3));
        XClick(s.labSetting(1));
        QWidget* page = s.picSettings(8).widget();
        ASSERT_TRUE(WaitForServer([&] { return s.FrontPage == 8 && Viewable(page); }));
        XMoveTo(page, QPoint(5, 5));
        XDo({"keydown", "shift", "click", "1", "keyup", "shift"});
        ASSERT_TRUE(WaitForServer([] { return frmLanguageSlot().Loaded() && Viewable(&frmLanguage()); }));
    }

    // Off the drop-down onto the menu bar's free end, which closes it.
    void LeaveTheDropDown() {
        QWidget* bar = M().picTopBarMain.widget();
        XMoveTo(bar, QPoint(bar->width() - 40, bar->height() / 2));
        ASSERT_TRUE(WaitForServer([] { return !Viewable(&frmSettings()); }));
    }

    // A click on a row of the edited-language list.
    static void ChooseEditedLanguage(FrmLanguage& e, int language) {
        QListWidget& list = e.listEdLang;
        list.scrollToItem(list.item(language));
        ASSERT_TRUE(WaitForServer([&] { return list.visualItemRect(list.item(language)).top() >= 0; }));
        XClickAt(list.viewport(), QPoint(list.viewport()->width() / 2, list.visualItemRect(list.item(language)).center().y()));
        ASSERT_TRUE(WaitForServer([&] { return e.listEdLang.ListIndex() == language; }));
    }
};

TEST_F(X11LanguageEditor, ThePointerBackOnSettingsLeavesTheEditorInFrontOfTheSettingsWindow) {
    OpenEditor();
    if (HasFatalFailure()) return;
    FrmLanguage& editor = frmLanguage();
    FrmSettings& s = frmSettings();
    ASSERT_TRUE(WaitForServer([&] { return InFront(&editor, &s); }));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        LeaveTheDropDown();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Viewable(&editor));
        ASSERT_NE(XHoverMenuLabel(M().labMainMenu(2), 2), nullptr);
        ASSERT_TRUE(WindowManagerCaughtUp());
        EXPECT_TRUE(WaitForServer([&] { return InFront(&editor, &s); }))
            << "the settings drop-down came back over the editor: editor at " << StackIndex(&editor)
            << ", settings at " << StackIndex(&s);
        EXPECT_TRUE(editor.TopMost());
        EXPECT_FALSE(s.TopMost());
    }
    // The pointer off the label again: left on it while the windows are
    // unloaded, the next desk's label took no hover from it.
    LeaveTheDropDown();
}

TEST_F(X11LanguageEditor, TheWindowIsAsTallAsItsCharacterSetAsksAndShowsWholeDownToItsEdge) {
    OpenEditor();
    if (HasFatalFailure()) return;
    FrmLanguage& e = frmLanguage();
    // The first showing, then Russian and Dutch again in the edited-language list.
    const std::pair<int, int> steps[] = {{0, 5220}, {10, 6735}, {1, 5220}};
    for (auto [language, twips] : steps) {
        SCOPED_TRACE(language);
        if (language != 0) ChooseEditedLanguage(e, language);
        if (HasFatalFailure()) return;
        const int want = platform::TwipsToPixelsY(twips);
        EXPECT_TRUE(WaitForServer([&] { return Outer(&e).height() == want && QtHasItWhereTheServerHas(&e); }))
            << "the window is " << Outer(&e).height() << " px tall on the screen, not " << want;
        // Below the lowest thing the height shows (the button row, or the
        // palette's last row), down to the inner area's edge: the back colour.
        const QRect inner = ServerRect(&e);
        const QWidget* lowest = twips == 5220 ? static_cast<QWidget*>(e.comClose.widget()) : e.labChar(72).widget();
        const int from = inner.top() + lowest->geometry().bottom() + 2;
        ASSERT_LT(from, inner.bottom());
        const QImage screen = fixtures::SettledScreen();
        int wrong = 0;
        QPoint first;
        for (int y = from; y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                if ((screen.pixel(x, y) & 0xFFFFFFu) != 0xE0E0E0u && wrong++ == 0) first = QPoint(x, y);
        EXPECT_EQ(wrong, 0) << "pixels other than the back colour along the bottom, the first at " << first.x() - inner.left()
                            << ", " << first.y() - inner.top() << " in the window";
        if (const char* dir = std::getenv("DESK_X11_SHOTS"))
            screen.save(QString::fromStdString(std::string(dir) + "/language-editor-" + std::to_string(language) + "-" +
                                               (platform::WindowManagerRunning() ? "wm" : "bare") + ".png"));
    }
}

}  // namespace
