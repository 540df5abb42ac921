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

#include "app/commands/app_exit.h"
#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/session/program_end.h"
#include "app/session/state.h"
#include "fixtures/at_every_box.h"
#include "fixtures/recording_maker.h"
#include "fixtures/watchdog.h"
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

// Counts the close requests that reach each watched window from the server.
class CloseCounter : public QObject {
public:
    explicit CloseCounter(std::initializer_list<QWidget*> windows) {
        for (QWidget* w : windows) {
            w->winId();
            w->windowHandle()->installEventFilter(this);
        }
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++count;
        return false;
    }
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

// While the exit's question waits, the canvas's and the main window's close
// requests change nothing: no window is taken away, no second exit starts,
// then or after; the question has the keys, so an Alt+F4 answers it as its
// close (Cancel).
TEST_F(WindowManagerClose, ClosesWhileTheSaveQuestionWaitsKeepEveryWindowAndAskNothingMore) {
    Session.SessionUnsaved = true;
    Session.SessionSeconds = 10;
    // Undone, the mends leave a question waiting that no one answers.
    fixtures::Watchdog dog("the desk's focus", std::chrono::seconds(40));
    const xcb_window_t canvasId = Xid(&C()), mainId = Xid(&M());
    const QRect canvasAt = ServerRect(&C()), mainAt = ServerRect(&M());
    int asked = 0;
    bool boxHadTheKeys = false, windowsKept = false, stillAsking = false;
    {
        const fixtures::AtEveryBox hand([&](FrmMessage& box) {
            const QPointer<FrmMessage> at(&box);
            if (asked++) {
                // A second exit's question: closed at once, so that nothing
                // is left waiting once the test has failed.
                QTimer::singleShot(0, &box, [at] {
                    if (at) at->Unload();
                });
                return;
            }
            QTimer::singleShot(0, &box, [&, at] {
                dog.Step("the question's focus");
                boxHadTheKeys = WaitForServer([&] { return at && Viewable(at) && HasTheFocus(at); });
                SaveShot("close-question-focused");
                CloseCounter closes{&C(), &M()};
                SendNetCloseWindow(&C());
                SendNetCloseWindow(&C());
                SendNetCloseWindow(&M());
                dog.Step("three close requests");
                // A request to a window already taken away never arrives.
                fixtures::WaitFor([&] { return closes.count == 3; }, 15000);
                // The rules the requests queued, run as the loop would run them.
                QCoreApplication::sendPostedEvents(&C(), platform::Form::CloseRuleEventType());
                QCoreApplication::sendPostedEvents(&M(), platform::Form::CloseRuleEventType());
                windowsKept = Viewable(&C()) && Viewable(&M()) && Xid(&C()) == canvasId && Xid(&M()) == mainId;
                stillAsking = at && at->isVisible() && asked == 1;
                // The user's Alt+F4 at the box: its close, Cancel.
                dog.Step("the Alt+F4 on the question");
                if (at) XKeys("alt+F4");
                if (!WaitForServer([&] { return !at || !at->isVisible(); }) && at) at->Unload();
            });
        });
        ASSERT_TRUE(WaitForServer([&] { return HasTheFocus(&C()) || HasTheFocus(&M()); })) << "the desk has no focus";
        XDo({"windowactivate", "--sync", QString::number(canvasId)});
        dog.Step("the question after the Alt+F4 on the canvas, and its answer");
        XKeys("alt+F4");
        ASSERT_TRUE(WaitForServer([&] { return asked >= 1 && session::OpenMessageWindows().empty() && !commands::ExitRunning(); }))
            << "the Alt+F4 on the canvas did not ask, or the question was not answered";
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_TRUE(boxHadTheKeys) << "the question does not have the keyboard";
    EXPECT_TRUE(stillAsking) << "the question went, or another came, while the closes arrived";
    EXPECT_EQ(asked, 1) << "a second exit asked again";
    ASSERT_TRUE(windowsKept) << "a close request took a window away while the question waited";
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(NothingWritten());
    EXPECT_TRUE(WaitForServer([&] {
        return Viewable(&C()) && Viewable(&M()) && Xid(&C()) == canvasId && Xid(&M()) == mainId &&
               ServerRect(&C()) == canvasAt && ServerRect(&M()) == mainAt;
    })) << "canvas " << Str(ServerRect(&C())) << " (was " << Str(canvasAt) << "), main window " << Str(ServerRect(&M()))
        << " (was " << Str(mainAt) << ")";
    SaveShot("close-question-after-cancel");
    dog.Step("the end after No");

    ClickTheQuestion no(kNo);
    SendNetCloseWindow(&C());
    ASSERT_TRUE(WaitForServer([&] { return ended == 1; })) << "No did not end the program";
    EXPECT_EQ(no.asked, 1);
    EXPECT_TRUE(SettingsWritten());
}

}  // namespace
