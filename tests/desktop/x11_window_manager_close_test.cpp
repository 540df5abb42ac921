// The window manager's close of the desk's windows on a real X server: a
// _NET_CLOSE_WINDOW request, as a task bar, a window list or Alt+F4 makes
// the window manager send it, ends the program through its exit, with the
// settings and the layout written; with an unsaved session the save
// question comes first and takes the real pointer: Cancel keeps the
// program running with nothing written, No ends it.
#include "x11_desk_env.h"

#include <QPointer>
#include <QTimer>

#include <cstring>
#include <filesystem>

#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/session/program_end.h"
#include "app/session/state.h"
#include "fixtures/at_every_box.h"
#include "fixtures/recording_maker.h"
#include "platform/paths.h"

namespace {

using namespace deskx11;
namespace fs = std::filesystem;

// What a pager or task bar sends the window manager to close a window.
void SendNetCloseWindow(QWidget* w) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = Xid(w);
    ev.type = Atom("_NET_CLOSE_WINDOW");
    ev.data.data32[0] = XCB_CURRENT_TIME;
    ev.data.data32[1] = 2;  // from a pager
    xcb_send_event(Conn(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(Conn());
}

constexpr int kNo = 1, kCancel = 3;

// The user's pointer at the save question: once the box is on the screen,
// a real click on answer label `answer` (1 No, 3 Cancel).
class ClickTheQuestion {
public:
    explicit ClickTheQuestion(int answer)
        : hand_([this, answer](FrmMessage& box) {
              ++asked;
              const QPointer<FrmMessage> at(&box);
              QTimer::singleShot(0, &box, [this, at, answer] {
                  if (!WaitForServer([&] { return at && Viewable(at); })) return;
                  SaveShot(std::string("close-question-") + (answer == kCancel ? "cancel" : "no"));
                  XClick(at->labA(answer));
                  clicked = true;
                  // A box the pointer could not reach must not hang the test.
                  if (!WaitForServer([&] { return !at || !at->isVisible(); }) && at) at->Unload();
              });
          }) {
        session::SetMessageAnswerer({});
    }
    int asked = 0;
    bool clicked = false;

private:
    fixtures::AtEveryBox hand_;
};

class WindowManagerClose : public DeskWithWindowManager {
protected:
    void SetUp() override {
        savedFolder = platform::ProgramFolder();
        program = fixtures::TempDir();
        fs::create_directories(fs::path(program) / "config");
        platform::SetProgramFolder(program);
        session::SetProgramEndHook([this] { ++ended; });
        DeskWithWindowManager::SetUp();
        session::RecordedMessages().clear();
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        session::SetProgramEndHook({});
        DeskWithWindowManager::TearDown();
        platform::SetProgramFolder(savedFolder);
    }
    std::string Config(const char* name) const { return program + "/config/" + name; }
    bool SettingsWritten() const { return fs::exists(Config("app.zrs")) && fs::exists(Config("prevConfig.zrc")); }
    bool NothingWritten() const { return !fs::exists(Config("app.zrs")) && !fs::exists(Config("prevConfig.zrc")); }

    std::string savedFolder, program;
    int ended = 0;
};

TEST_F(WindowManagerClose, EachDeskWindowsCloseEndsTheProgramWithItsSettingsWritten) {
    for (const char* which : {"main window", "canvas"}) {
        SCOPED_TRACE(which);
        if (ended) {
            // The next run of the program, in the same folder.
            session::ResetProgramEnded();
            ShowDesk();
        }
        ended = 0;
        fs::remove(Config("app.zrs"));
        fs::remove(Config("prevConfig.zrc"));
        ASSERT_TRUE(WaitForServer([&] { return Viewable(&M()) && Viewable(&C()); }));
        SendNetCloseWindow(std::string(which) == "canvas" ? static_cast<QWidget*>(&C()) : &M());
        ASSERT_TRUE(WaitForServer([&] { return ended == 1; })) << "the window manager's close did not end the program";
        EXPECT_TRUE(SettingsWritten());
        EXPECT_TRUE(session::RecordedMessages().empty());
    }
}

TEST_F(WindowManagerClose, WithAnUnsavedSessionTheSaveQuestionTakesThePointer) {
    Session.SessionUnsaved = true;
    Session.SessionSeconds = 10;
    {
        ClickTheQuestion hand(kCancel);
        SendNetCloseWindow(&M());
        ASSERT_TRUE(WaitForServer([&] { return hand.asked == 1 && hand.clicked && session::OpenMessageWindows().empty(); }));
        // Cancel: every window as it was, nothing written.
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(NothingWritten());
        EXPECT_TRUE(WaitForServer([&] { return Viewable(&M()) && Viewable(&C()) && InFront(&M(), &C()); }));
        SaveShot("close-cancelled");
    }
    ClickTheQuestion hand(kNo);
    SendNetCloseWindow(&C());
    ASSERT_TRUE(WaitForServer([&] { return ended == 1; })) << "No did not end the program";
    EXPECT_EQ(hand.asked, 1);
    EXPECT_TRUE(SettingsWritten());
}

}  // namespace
