// The program closed by its user at the moments of its start: at each of the
// start's timers, during the splash's fades, while the desk shows "loading"
// and during its first paint, and during each message the start shows, with
// the odd files a start meets. The close comes as the window system brings a
// user's: queued, and handled at the program's next yield, wherever that is.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <iterator>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "app/commands/settings_table.h"
#include "app/session/frm_message.h"
#include "app/session/program_end.h"
#include "fixtures/at_every_box.h"
#include "fixtures/close_request.h"
#include "fixtures/desk_ready.h"
#include "fixtures/mouse_events.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

enum class CloseBy { CanvasCloseBox, CanvasCloseRequest, MainCloseRequest };

const char* CloseName(CloseBy by) {
    switch (by) {
    case CloseBy::CanvasCloseBox: return "the canvas's close box";
    case CloseBy::CanvasCloseRequest: return "the canvas's close request";
    case CloseBy::MainCloseRequest: return "the main window's close request";
    }
    return "";
}

using fixtures::QueueCloseRequest;

// A moment of the start: the `nth` tick of one of its timers, taken before
// the tick's own work, so that a close queued then is handled inside the
// tick's yields if it has any, else right after it; or taken once its work
// is done, so that the close is handled at whatever yields next.
struct Moment {
    const char* timer;
    int nth;
    bool afterTick;
    const char* what;
};

// From the moment the desk shows, where its close box is; the splash's
// moments before it run in every case.
const Moment kMoments[] = {
    {"timStartUp", 1, true, "the desk has come, showing loading"},
    {"timLoadingProgress", 20, false, "the desk shows loading"},
    {"timShowModules", 1, false, "the panels are revealed"},
    {"timPrintFirst", 1, false, "the first paint"},
};

// The close box runs the exit, and so does the window manager's close of
// either window of the desk.
const CloseBy kCloses[] = {CloseBy::CanvasCloseBox, CloseBy::CanvasCloseRequest, CloseBy::MainCloseRequest};

class CloseDuringStart : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        session::SetProgramEndHook([this] { ++ended; });
    }
    void TearDown() override {
        session::SetProgramEndHook({});
        StartupTest::TearDown();
    }

    // Queues the close; false while its window is not on the screen.
    static bool QueueClose(CloseBy by) {
        if (!frmCanvasSlot().Loaded() || !frmCanvas().Visible()) return false;
        switch (by) {
        case CloseBy::CanvasCloseBox: {
            QWidget* box = frmCanvas().picCtrl(0).widget();
            const QPointF at(box->width() / 2.0, box->height() / 2.0);
            fixtures::QueueMouseAt(QEvent::MouseMove, box, at, Qt::NoButton, Qt::NoButton);
            fixtures::QueueMouseAt(QEvent::MouseButtonPress, box, at, Qt::LeftButton, Qt::LeftButton);
            fixtures::QueueMouseAt(QEvent::MouseButtonRelease, box, at, Qt::LeftButton, Qt::NoButton);
            return true;
        }
        case CloseBy::CanvasCloseRequest: QueueCloseRequest(frmCanvas()); return true;
        case CloseBy::MainCloseRequest:
            if (!frmMainSlot().Loaded() || !frmMain().Visible()) return false;
            QueueCloseRequest(frmMain());
            return true;
        }
        return false;
    }

    // Calls `at` at every tick of the start's timers with the timer's name,
    // how often it ticked so far and whether its work is done, before and
    // after the tick's own work.
    static void Watch(std::function<void(const std::string&, int, bool)> at) {
        auto counts = std::make_shared<std::map<std::string, int>>();
        FrmAbout& splash = frmAbout();
        FrmMain& main = frmMain();
        const std::pair<const char*, platform::Timer*> timers[] = {
            {"timUp", &splash.timUp},
            {"timWait", &splash.timWait},
            {"timDown", &splash.timDown},
            {"timStartUp", &main.timStartUp},
            {"timLoadingProgress", &main.timLoadingProgress},
            {"timShowModules", &main.timShowModules},
            {"timPrintFirst", &main.timPrintFirst},
        };
        for (const auto& [name, timer] : timers)
            timer->Tick = [counts, at, name = std::string(name), tick = timer->Tick] {
                const int n = ++(*counts)[name];
                at(name, n, false);
                tick();
                at(name, n, true);
            };
    }

    // Runs the timers until none is armed, or a minute of their time passed.
    static void RunOut(platform::SteppedClock& clock) {
        const qint64 until = clock.NowMs() + 60000;
        for (;;) {
            platform::DoEvents();
            const std::optional<qint64> due = clock.NextDueMs();
            if (!due || *due > until) break;
            clock.AdvanceToNextDue();
        }
        platform::DoEvents();
    }

    void Restart() {
        ResetProgramState();
        ended = 0;
        session::RecordedMessages().clear();
    }

    int ended = 0;
};

struct StartFiles {
    const char* name;
    std::function<void(const std::string& config)> make;
};

std::vector<StartFiles> OddStartFiles() {
    return {
        {"the shipped files", [](const std::string&) {}},
        {"genmidi.txt of 1 GiB without a line end",
         [](const std::string& config) {
             const std::string path = config + "/genmidi.txt";
             std::ofstream(path, std::ios::binary | std::ios::trunc) << "Acoustic Grand";
             fs::resize_file(path, std::uintmax_t{1} << 30);
         }},
        {"genmidi.txt cut short inside a name",
         [](const std::string& config) {
             const std::string path = config + "/genmidi.txt";
             fs::resize_file(path, fs::file_size(path) / 2 + 3);
         }},
        {"config/ missing", [](const std::string& config) { fs::remove_all(config); }},
    };
}

// Each close at each moment, with each of the odd files: the start survives
// it, and the exit runs once, wherever the start stood.
TEST_F(CloseDuringStart, EveryMomentOfTheStartWithTheOddFilesSurvivesTheClose) {
    const std::string config = program + "/config";
    int closes = 0;
    for (const StartFiles& files : OddStartFiles()) {
        for (const Moment& moment : kMoments) {
            for (const CloseBy by : kCloses) {
                SCOPED_TRACE(std::string(files.name) + ", " + CloseName(by) + " at " + moment.timer + " tick " +
                             std::to_string(moment.nth) + " (" + moment.what + ")");
                std::error_code ec;
                fs::remove_all(config, ec);
                fs::create_directories(config);
                ShipPack();
                fs::copy_file(BuildFolder() + "/config/genmidi.txt", config + "/genmidi.txt");
                files.make(config);
                Restart();
                platform::SteppedClock clock;
                bool reached = false, sent = false;
                frmAbout();
                Watch([&](const std::string& timer, int n, bool done) {
                    if (timer != moment.timer || n != moment.nth || done != moment.afterTick) return;
                    reached = true;
                    sent = QueueClose(by);
                });
                RunOut(clock);
                ASSERT_TRUE(reached);
                ASSERT_TRUE(sent);
                ++closes;
                EXPECT_EQ(ended, 1);
            }
        }
    }
    EXPECT_EQ(closes, static_cast<int>(OddStartFiles().size() * std::size(kMoments) * std::size(kCloses)));
}

}  // namespace
}  // namespace startup_test

namespace startup_test {
namespace {

// Before the desk the splash is the program's one window: the window
// manager's close of it, at each moment of its fades and its hold, ends the
// splash as a click does, and the desk comes.
TEST_F(CloseDuringStart, TheSplashClosedDuringItsFadesStillHandsOverToTheDesk) {
    const Moment moments[] = {
        {"timUp", 1, false, "the splash begins to fade in"},
        {"timUp", 13, false, "the splash half faded in"},
        {"timWait", 1, false, "the splash shown whole"},
        {"timDown", 1, false, "the splash begins to fade out"},
        {"timDown", 24, false, "the splash's last fade step but one"},
    };
    ShipPack();
    for (const Moment& moment : moments) {
        SCOPED_TRACE(std::string(moment.timer) + " tick " + std::to_string(moment.nth) + " (" + moment.what + ")");
        Restart();
        platform::SteppedClock clock;
        bool reached = false;
        frmAbout();
        Watch([&](const std::string& timer, int n, bool done) {
            if (timer != moment.timer || n != moment.nth || done) return;
            reached = true;
            QueueCloseRequest(frmAbout());
        });
        RunOut(clock);
        ASSERT_TRUE(reached);
        EXPECT_TRUE(fixtures::DeskReady());
        EXPECT_TRUE(frmMain().Visible());
        EXPECT_FALSE(frmAboutSlot().Loaded());
        EXPECT_EQ(ended, 0);
    }
}

}  // namespace
}  // namespace startup_test

namespace startup_test {
namespace {

using fixtures::AtEveryBox;

bool StillAsks(FrmMessage* box) {
    const auto open = session::OpenMessageWindows();
    return std::find(open.begin(), open.end(), box) != open.end();
}

// Its answer as the user clicks it: OK where offered, else No, else Cancel.
void ClickAnAnswer(FrmMessage& box) {
    for (const int i : {2, 1, 3, 0})
        if (box.labA(i).Visible()) {
            fixtures::ClickOn(box.labA(i).widget());
            return;
        }
}

// Each message the odd start-up files make the start show, in the program's
// own box, closed by the user while the box waits, and the box answered
// after if it is still there: the start survives and the desk comes, a
// close of the desk's windows runs the exit once, and nothing is left asking. The messages
// come while the main window loads, before the desk shows: the box is then
// the one window on the screen, and a close of the canvas or of the main
// window is made only where it is there.
TEST_F(CloseDuringStart, EachMessageOfTheStartSurvivesTheCloseWhileItWaits) {
    const std::string config = program + "/config";
    const std::string userDirs = home + "/.config/user-dirs.dirs";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<int> messages;  // 0: the start's own sentence
    };
    const Case cases[] = {
        {"config/ missing", [&] { fs::remove_all(config); }, {288, 256, 257}},
        {"genmidi.txt of 1 GiB without a line end",
         [&] {
             const std::string path = config + "/genmidi.txt";
             std::ofstream(path, std::ios::binary | std::ios::trunc) << "Acoustic Grand";
             fs::resize_file(path, std::uintmax_t{1} << 30);
         },
         {0}},
        {"user-dirs.dirs a folder", [&] { fs::create_directories(userDirs); }, {0}},
    };
    enum class By { CanvasCloseBox, MainCloseRequest, BoxCloseRequest };
    const std::pair<By, const char*> closes[] = {
        {By::CanvasCloseBox, "the canvas's close box"},
        {By::MainCloseRequest, "the main window's close request"},
        {By::BoxCloseRequest, "the box's close request"},
    };
    const auto prepare = [&](const Case& c) {
        std::error_code ec;
        fs::remove_all(config, ec);
        fs::remove_all(userDirs, ec);
        fs::remove(DesktopEntryPath(), ec);
        fs::create_directories(config);
        ShipPack();
        fs::copy_file(BuildFolder() + "/config/genmidi.txt", config + "/genmidi.txt");
        // A kept program folder whose shortcut is still to be tried, so that
        // the start reads the desktop's files and says nothing else.
        ResetProgramState();
        commands::WriteAppSettings(session::AppSettingsFile());
        shell::WriteLayoutFile(config + "/prevConfig.zrc", shell::DefaultLayout());
        c.make();
        Restart();
        session::SetMessageAnswerer({});  // the program's own box
    };
    const auto onScreen = [](By by) {
        switch (by) {
        case By::CanvasCloseBox: return frmCanvasSlot().Loaded() && frmCanvas().Visible();
        case By::MainCloseRequest: return frmMainSlot().Loaded() && frmMain().Visible();
        case By::BoxCloseRequest: return true;
        }
        return false;
    };
    int starts = 0, closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start with each box answered as it shows: where each close
        // can be made.
        prepare(c);
        std::vector<std::vector<By>> possible;
        {
            const AtEveryBox hand([&](FrmMessage& box) {
                possible.emplace_back();
                for (const auto& [by, name] : closes)
                    if (onScreen(by)) possible.back().push_back(by);
                const QPointer<FrmMessage> at(&box);
                QTimer::singleShot(0, &box, [at] {
                    if (at && StillAsks(at)) ClickAnAnswer(*at);
                });
            });
            platform::SteppedClock clock;
            frmAbout();
            RunOut(clock);
        }
        ++starts;
        ASSERT_EQ(Messages(), c.messages);
        ASSERT_TRUE(fixtures::DeskReady());
        {
            // The boxes answered, the close box clicked while the desk shows
            // loading: the boxes' windows, let go during the main window's
            // load, are gone before the exit unloads the rest.
            SCOPED_TRACE("the canvas's close box while the desk shows loading, after the messages");
            prepare(c);
            bool sent = false;
            const AtEveryBox hand([](FrmMessage& box) {
                const QPointer<FrmMessage> at(&box);
                QTimer::singleShot(0, &box, [at] {
                    if (at && StillAsks(at)) ClickAnAnswer(*at);
                });
            });
            platform::SteppedClock clock;
            frmAbout();
            Watch([&](const std::string& timer, int n, bool done) {
                if (timer == "timLoadingProgress" && n == 20 && !done) sent = QueueClose(CloseBy::CanvasCloseBox);
            });
            RunOut(clock);
            ++starts;
            ASSERT_TRUE(sent);
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(session::OpenMessageWindows().empty());
        }
        for (std::size_t nth = 0; nth < possible.size(); ++nth) {
            for (const By by : possible[nth]) {
                SCOPED_TRACE(std::string(std::find_if(std::begin(closes), std::end(closes),
                                                      [by](const auto& p) { return p.first == by; })
                                             ->second) +
                             " while message " + std::to_string(nth + 1) + " waits");
                prepare(c);
                int shown = 0;
                bool sent = false, stillAsked = false;
                {
                    const AtEveryBox hand([&](FrmMessage& box) {
                        const bool target = shown++ == static_cast<int>(nth);
                        if (target) {
                            switch (by) {
                            case By::CanvasCloseBox: sent = QueueClose(CloseBy::CanvasCloseBox); break;
                            case By::MainCloseRequest: sent = QueueClose(CloseBy::MainCloseRequest); break;
                            case By::BoxCloseRequest:
                                QueueCloseRequest(box);
                                sent = true;
                                break;
                            }
                        }
                        // Queued behind the close: the close is handled first,
                        // and the close rule it queued in its turn.
                        const QPointer<FrmMessage> at(&box);
                        QTimer::singleShot(0, &box, [&stillAsked, target, at] {
                            if (at) QCoreApplication::sendPostedEvents(at.data(), platform::Form::CloseRuleEventType());
                            const bool asks = at && StillAsks(at);
                            if (target) stillAsked = asks;
                            if (asks) ClickAnAnswer(*at);
                        });
                    });
                    platform::SteppedClock clock;
                    frmAbout();
                    RunOut(clock);
                }
                ++starts;
                ASSERT_TRUE(sent);
                ++closed;
                EXPECT_EQ(Messages(), c.messages);
                EXPECT_TRUE(session::OpenMessageWindows().empty());
                for (QWidget* w : QApplication::topLevelWidgets())
                    EXPECT_FALSE(w->isVisible() && dynamic_cast<FrmMessage*>(w)) << "a box left on the screen";
                if (by != By::BoxCloseRequest) {
                    EXPECT_EQ(ended, 1);
                } else {
                    EXPECT_EQ(ended, 0);
                    EXPECT_TRUE(fixtures::DeskReady());
                }
                // The window manager's close of the box ends its call, as
                // an answer does.
                if (by == By::BoxCloseRequest) { EXPECT_FALSE(stillAsked); }
            }
        }
    }
    std::printf("%d starts, %d closes while a message waited\n", starts, closed);
    EXPECT_GE(closed, 5);
}

}  // namespace
}  // namespace startup_test
