// Every top-level window class of the program closed by the window system
// (Alt+F4, a window manager's close button, a task bar): the close request
// arrives as the window system sends it, a spontaneous close event of the
// window, and the program does what that window's own close does. The rows
// are the form classes found in the program's sources, so that a window
// added later without a close rule of its own fails here.
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/evaluation/frm_info.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/feedback/frm_calibrate.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/frm_long_scan.h"
#include "app/session/frm_message.h"
#include "app/session/frm_progress.h"
#include "app/session/program_end.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/replay.h"
#include "fixtures/at_every_box.h"
#include "fixtures/close_request.h"
#include "fixtures/form_classes.h"
#include "fixtures/watchdog.h"
#include "session_ui/load_save_env.h"
#include "startup/started_desk.h"

namespace {

using fixtures::CloseRequest;
using fixtures::QueueCloseRequest;
using startup_test::StartedDesk;
namespace fs = std::filesystem;

using fixtures::FormClassesInTheSources;

// The user's hand at the program's own message boxes: each box, as it
// shows, gets `answer` with the pointer (the label's index, 0 Yes .. 3
// Cancel), or the window system's close of the box when `answer` is -1.
class AtTheBoxes {
public:
    explicit AtTheBoxes(int answer)
        : hand_([this, answer](FrmMessage& box) {
              shown.push_back(box.labMessage.Caption().toStdString());
              const QPointer<FrmMessage> at(&box);
              QTimer::singleShot(0, &box, [at, answer] {
                  if (!at) return;
                  if (answer < 0)
                      CloseRequest(*at);
                  else
                      fixtures::ClickOn(at->labA(answer).widget());
              });
          }) {
        session::SetMessageAnswerer({});
    }
    std::vector<std::string> shown;

private:
    fixtures::AtEveryBox hand_;
};

constexpr int kNo = 1, kCancel = 3;

class CloseRequestTest : public StartedDesk {
protected:
    void SetUp() override {
        StartedDesk::SetUp();
        recording = fixtures::TempDir() + "/close_request.zrd";
        fixtures::RecordingSpec spec;
        spec.seconds = 20;
        spec.demo = true;
        fixtures::WriteRecording(recording, spec);
    }
    void TearDown() override {
        session::SetProgramEndHook({});
        StartedDesk::TearDown();
    }

    std::string Config(const char* name) const { return program + "/config/" + name; }
    void ForgetWrittenFiles() const {
        fs::remove(Config("app.zrs"));
        fs::remove(Config("prevConfig.zrc"));
    }
    bool FilesWritten() const { return fs::exists(Config("app.zrs")) && fs::exists(Config("prevConfig.zrc")); }

    static bool AnyDropDownShown() {
        for (platform::Form* menu : {static_cast<platform::Form*>(&frmFileMenu()), static_cast<platform::Form*>(&frmSettings()),
                                     static_cast<platform::Form*>(&frmViewMenu()), static_cast<platform::Form*>(&frmToolsMenu())})
            if (menu->Visible()) return true;
        return false;
    }
    static void ExpectRunning() {
        EXPECT_FALSE(session::ProgramEnded());
        EXPECT_TRUE(frmMain().Visible());
        EXPECT_TRUE(frmCanvas().Visible());
    }
    // An Evaluate view after its close: hidden, flag and tick cleared.
    static void ExpectViewClosed(platform::Form& view, bool shownFlag, int tick) {
        EXPECT_FALSE(view.Visible());
        EXPECT_FALSE(shownFlag);
        EXPECT_FALSE(shell::EvaluateTickShown(tick));
        ExpectRunning();
    }

    // A close of a desk window with an unsaved session: Cancel keeps the
    // program running with nothing written; No ends it with code 0, the
    // settings and the layout in use written.
    void CloseTheDesk(platform::Form& window) {
        LoadThroughTheFileMenu(recording);
        ASSERT_EQ(Session.SessionFilePath, recording);
        Session.SessionUnsaved = true;
        const shell::LayoutTable layout = shell::CurrentLayout();
        ForgetWrittenFiles();
        {
            AtTheBoxes hand(kCancel);
            CloseRequest(window);
            EXPECT_EQ(hand.shown.size(), 1u);
        }
        ExpectRunning();
        EXPECT_TRUE(Session.SessionUnsaved);
        EXPECT_FALSE(fs::exists(Config("app.zrs")));
        EXPECT_FALSE(fs::exists(Config("prevConfig.zrc")));

        AtTheBoxes hand(kNo);
        // The program's own end: its event loop returns the code.
        session::SetProgramEndHook({});
        QTimer::singleShot(0, &window, [&window] { CloseRequest(window); });
        QObject guardScope;
        QTimer::singleShot(fixtures::kServerLimitMs, &guardScope, [] { QCoreApplication::exit(1); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(hand.shown.size(), 1u);
        EXPECT_TRUE(session::ProgramEnded());
        ASSERT_TRUE(FilesWritten());
        EXPECT_TRUE(shell::ReadLayoutFile(Config("prevConfig.zrc")) == layout) << "not the layout in use";
    }

    struct Row {
        const char* form;
        std::function<void()> closeAndCheck;
    };
    std::vector<Row> Rows();

    std::string recording;
    int ended = 0;
};

std::vector<CloseRequestTest::Row> CloseRequestTest::Rows() {
    using loadsave_test::TypeInto;
    return {
        {"FrmSpectrogram",
         [this] {
             ChooseEvaluateItem(1);
             CloseRequest(frmSpectrogram());
             ExpectViewClosed(frmSpectrogram(), Evaluation.SpectrogramShown, 1);
             // The next load replays instead of taking the load for the view.
             LoadThroughTheFileMenu(recording);
             EXPECT_TRUE(Shell.ReplayRunning);
             shell::PauseReplay();
         }},
        {"FrmReport",
         [this] {
             ChooseEvaluateItem(0);
             FrmReport& report = frmReport();
             auto* name = qobject_cast<QLineEdit*>(report.tbSD(5).editor());
             ASSERT_NE(name, nullptr);
             name->setFocus();
             TypeInto(name, QStringLiteral("Ann"));
             const QString typed = report.tbSD(5).Text();
             const QString caption = report.labSD(5).Caption();
             ASSERT_FALSE(caption.isEmpty());
             CloseRequest(report);
             ExpectViewClosed(report, Reports.SessionReportShown, 0);
             EXPECT_EQ(Document.SessionDocument[5], typed.toStdString()) << "the typed text was not stored";
             ChooseEvaluateItem(0);
             EXPECT_TRUE(report.Visible());
             EXPECT_TRUE(shell::EvaluateTickShown(0));
             EXPECT_EQ(report.tbSD(5).Text(), typed);
             EXPECT_EQ(report.labSD(5).Caption(), caption);
             fixtures::ClickOn(report.LabClose.widget());
         }},
        {"FrmSRFrame",
         [] {
             ChooseEvaluateItem(0);
             FrmReport& report = frmReport();
             const QPoint grab(80, 12);
             fixtures::MoveTo(&report, grab);
             fixtures::MouseAt(QEvent::MouseButtonPress, &report, grab, Qt::LeftButton, Qt::LeftButton);
             fixtures::MoveTo(&report, grab + QPoint(40, 30), Qt::LeftButton);
             ASSERT_TRUE(frmSRFrame().Visible());
             CloseRequest(frmSRFrame());
             EXPECT_TRUE(frmSRFrame().Visible()) << "the drag's frame has no close";
             fixtures::MouseAt(QEvent::MouseButtonRelease, &report, grab + QPoint(40, 30), Qt::LeftButton,
                               Qt::NoButton);
             EXPECT_FALSE(frmSRFrame().Visible());
             fixtures::ClickOn(report.LabClose.widget());
             ExpectRunning();
         }},
        {"FrmProgressReport",
         [this] {
             ChooseEvaluateItem(3);
             CloseRequest(frmProgressReport());
             ExpectViewClosed(frmProgressReport(), Reports.ProgressReportShown, 3);
         }},
        {"FrmLongScan",
         [this] {
             ChooseEvaluateItem(4);
             CloseRequest(frmLongScan());
             ExpectViewClosed(frmLongScan(), Reports.LongScanShown, 4);
         }},
        {"FrmCalibrate",
         [this] {
             // Item 0 with Shift held at the pointer's last move over it.
             if (!OpenMenu(4)) return;
             QWidget* item = frmToolsMenu().labM(0).widget();
             fixtures::MoveTo(item, item->rect().center(), Qt::NoButton, Qt::ShiftModifier);
             fixtures::ClickOn(item, Qt::ShiftModifier);
             ASSERT_TRUE(frmCalibrateSlot().Loaded() && frmCalibrate().Visible());
             CloseRequest(frmCalibrate());
             EXPECT_FALSE(frmCalibrateSlot().Loaded()) << "its close label unloads it";
             ExpectRunning();
         }},
        {"FrmHelp",
         [] {
             fixtures::ClickOn(frmMain().labMainMenu(5).widget());
             ASSERT_TRUE(Help.UserGuideShown);
             CloseRequest(frmHelp());
             EXPECT_FALSE(Help.UserGuideShown);
             EXPECT_FALSE(frmHelpSlot().Loaded());
             ExpectRunning();
             // So the menu's Help opens it again, rather than closing it.
             fixtures::ClickOn(frmMain().labMainMenu(5).widget());
             EXPECT_TRUE(frmHelpSlot().Loaded() && frmHelp().Visible());
             fixtures::ClickOn(frmHelp().imClose.widget());
         }},
        {"FrmAbout",
         [] {
             fixtures::ClickOn(frmMain().labMainMenu(6).widget());
             ASSERT_TRUE(frmAboutSlot().Loaded());
             ASSERT_TRUE(fixtures::WaitFor([] { return frmAbout().Visible(); }));
             CloseRequest(frmAbout());
             // It fades out as after a click, then goes.
             EXPECT_TRUE(fixtures::WaitFor([] { return !frmAboutSlot().Loaded(); }));
             ExpectRunning();
         }},
        {"FrmSettings",
         [this] {
             FrmSettings& settings = *static_cast<FrmSettings*>(OpenMenu(2));
             QWidget* page = settings.labM(3).widget();
             fixtures::MoveTo(page, page->rect().center());
             ASSERT_NE(settings.FrontPage, 1);
             CloseRequest(settings);
             EXPECT_FALSE(settings.Visible());
             EXPECT_EQ(settings.FrontPage, 1) << "its close button brings page 1 to the front";
             ExpectRunning();
         }},
        {"FrmLanguage",
         [] {
             feedback::ShowLanguageEditor();
             ASSERT_TRUE(frmLanguage().Visible());
             CloseRequest(frmLanguage());
             EXPECT_FALSE(frmLanguageSlot().Loaded() && frmLanguage().Visible());
             ExpectRunning();
         }},
        {"FrmInfo",
         [] {
             frmInfo().ShowRowLines(1);
             frmInfo().ShowNoActivate();
             CloseRequest(frmInfo());
             EXPECT_FALSE(frmInfo().Visible()) << "a click on it hides it";
             ExpectRunning();
         }},
        {"FrmFileMenu",
         [this] {
             OpenMenu(1);
             CloseRequest(frmFileMenu());
             EXPECT_FALSE(AnyDropDownShown());
             ExpectRunning();
         }},
        {"FrmViewMenu",
         [this] {
             OpenMenu(3);
             CloseRequest(frmViewMenu());
             EXPECT_FALSE(AnyDropDownShown());
             ExpectRunning();
         }},
        {"FrmToolsMenu",
         [this] {
             OpenMenu(4);
             CloseRequest(frmToolsMenu());
             EXPECT_FALSE(AnyDropDownShown());
             ExpectRunning();
         }},
        {"FrmMessage",
         [this] {
             // The load's save question closed: Cancel, as offered, so the
             // load goes no further and the session stays as it was.
             Session.SessionUnsaved = true;
             const std::size_t asked = dialogs->Requests().size();
             {
                 AtTheBoxes hand(-1);
                 LoadThroughTheFileMenu(recording);
                 EXPECT_EQ(hand.shown.size(), 1u);
             }
             EXPECT_EQ(dialogs->Requests().size(), asked) << "the load went on to its file dialog";
             EXPECT_TRUE(Session.SessionUnsaved);
             EXPECT_TRUE(session::OpenMessageWindows().empty());
             ExpectRunning();
             Session.SessionUnsaved = false;
         }},
        {"FrmProgressBar",
         [] {
             session::ShowProgress("loading..");
             CloseRequest(frmProgressBar());
             EXPECT_TRUE(frmProgressBar().Visible()) << "the progress window has no close";
             session::HideProgress();
             ExpectRunning();
         }},
        {"FrmFrame",
         [] {
             // The canvas dragged by its top bar: the outline follows.
             FrmCanvas& canvas = frmCanvas();
             QWidget* bar = canvas.picTopBarCanvas.widget();
             const QPoint at(bar->width() / 2, bar->height() / 2);
             fixtures::MoveTo(bar, at);
             fixtures::MouseAt(QEvent::MouseButtonPress, bar, at, Qt::LeftButton, Qt::LeftButton);
             fixtures::MoveTo(bar, at + QPoint(30, 20), Qt::LeftButton);
             ASSERT_TRUE(frmFrame().Visible());
             CloseRequest(frmFrame());
             EXPECT_TRUE(frmFrame().Visible()) << "the outline has no close";
             fixtures::MouseAt(QEvent::MouseButtonRelease, bar, at + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
             EXPECT_FALSE(frmFrame().Visible());
             ExpectRunning();
         }},
        {"FrmMain", [this] { CloseTheDesk(frmMain()); }},
        {"FrmCanvas", [this] { CloseTheDesk(frmCanvas()); }},
    };
}

TEST_F(CloseRequestTest, EveryWindowTakesTheWindowSystemsCloseAsItsOwnClose) {
    const std::set<std::string> classes = FormClassesInTheSources();
    ASSERT_GE(classes.size(), 10u) << "the program's sources were not found";
    const std::vector<Row> rows = Rows();
    std::set<std::string> covered;
    for (const Row& row : rows) covered.insert(row.form);
    for (const std::string& form : classes)
        EXPECT_TRUE(covered.count(form)) << form << " has no row: what does the window system's close do to it?";
    for (const std::string& form : covered) EXPECT_TRUE(classes.count(form)) << form << " is no form class";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        if (!frmMainSlot().Loaded() || session::ProgramEnded()) {
            // The start ships the pack afresh.
            for (const char* pack : {"langpack.zrl", "langsentences.zrl"}) fs::remove(Config(pack));
            StartProgram();
        }
        ASSERT_TRUE(fixtures::DeskReady());
        row.closeAndCheck();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Whatever a window's close did, a program whose windows are all gone (the
// desktop took the desk's windows away without a close) ends as its exit
// ends it; an iconified canvas still counts as there.
TEST_F(CloseRequestTest, AProgramLeftWithoutAWindowEnds) {
    // Counted, not ended through Qt: an end outside the event loop would
    // leave every later nested wait of this process to return at once.
    session::SetProgramEndHook([this] { ++ended; });
    StartProgram();
    const auto helpOverHiddenDesk = [](bool iconified) {
        fixtures::ClickOn(frmMain().labMainMenu(5).widget());
        ASSERT_TRUE(frmHelpSlot().Loaded() && frmHelp().Visible());
        frmMain().Hide();
        if (iconified)
            frmCanvas().SetWindowState(platform::StateMinimized);
        else
            frmCanvas().Hide();
    };
    helpOverHiddenDesk(true);
    CloseRequest(frmHelp());
    EXPECT_EQ(ended, 0) << "the iconified canvas is still there";

    frmCanvas().SetWindowState(platform::StateNormal);
    frmMain().Show();
    helpOverHiddenDesk(false);
    ForgetWrittenFiles();
    CloseRequest(frmHelp());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(FilesWritten());
}

// A close request that the window system brings while a replay tick yields:
// the exit neither runs inside the tick nor is lost; it asks once the tick
// has returned.
TEST_F(CloseRequestTest, ACloseInsideAReplayTicksYieldRunsTheExitOnceTheTickHasReturned) {
    fixtures::Watchdog dog("the exit's question after the tick", std::chrono::seconds(60));
    session::SetProgramEndHook([this] { ++ended; });
    StartProgram();
    LoadThroughTheFileMenu(recording);
    ASSERT_TRUE(shell::ReplayTimerEnabled());
    Session.SessionUnsaved = true;
    std::vector<bool> askedInATick;
    {
        const fixtures::AtEveryBox hand([&](FrmMessage& box) {
            askedInATick.push_back(shell::ReplayTickRunning());
            const QPointer<FrmMessage> at(&box);
            QTimer::singleShot(0, &box, [at] {
                if (at) fixtures::ClickOn(at->labA(kCancel).widget());
            });
        });
        session::SetMessageAnswerer({});
        QueueCloseRequest(frmCanvas());
        shell::ReplayTick();
        fixtures::WaitFor([&] { return !askedInATick.empty() && session::OpenMessageWindows().empty(); });
    }
    ASSERT_EQ(askedInATick.size(), 1u) << "the close was lost or asked twice";
    EXPECT_FALSE(askedInATick[0]) << "the exit ran inside the tick";
    EXPECT_EQ(ended, 0);
    ExpectRunning();
}

// The sampling start's save question answered No: the session it offered
// is gone and the new one holds nothing, so the exit asks nothing.
TEST_F(CloseRequestTest, AfterTheSamplingStartsNoTheExitOffersNoEmptySession) {
    session::SetProgramEndHook([this] { ++ended; });
    StartProgram();
    LoadThroughTheFileMenu(recording);
    Session.SessionUnsaved = true;
    {
        AtTheBoxes hand(kNo);
        fixtures::ClickOn(frmMain().picStartSmp.widget());
        ASSERT_EQ(hand.shown.size(), 1u) << "the sampling start did not offer the session";
    }
    ASSERT_TRUE(Shell.Sampling);
    AtTheBoxes hand(kNo);
    CloseRequest(frmCanvas());
    EXPECT_TRUE(hand.shown.empty()) << "the exit offered the empty session: " << hand.shown.front();
    EXPECT_EQ(ended, 1);
}

// The canvas's close box clicked again while the exit's question waits
// starts no second exit: one question, and Cancel keeps everything.
TEST_F(CloseRequestTest, TheCanvasCloseBoxWhileTheSaveQuestionWaitsAsksNothingMore) {
    fixtures::Watchdog dog("the save question's Cancel", std::chrono::seconds(60));
    session::SetProgramEndHook([this] { ++ended; });
    StartProgram();
    LoadThroughTheFileMenu(recording);
    Session.SessionUnsaved = true;
    ForgetWrittenFiles();
    int asked = 0;
    {
        const fixtures::AtEveryBox hand([&](FrmMessage& box) {
            const QPointer<FrmMessage> at(&box);
            const bool first = asked++ == 0;
            QTimer::singleShot(0, &box, [at, first] {
                if (first) fixtures::ClickOn(frmCanvas().picCtrl(0).widget());
                if (at) fixtures::ClickOn(at->labA(kCancel).widget());
            });
        });
        session::SetMessageAnswerer({});
        fixtures::ClickOn(frmCanvas().picCtrl(0).widget());
        fixtures::WaitFor([&] { return asked > 0 && session::OpenMessageWindows().empty(); });
    }
    EXPECT_EQ(asked, 1) << "the second click started a second exit";
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Session.SessionUnsaved);
    EXPECT_FALSE(FilesWritten());
    ExpectRunning();
}

}  // namespace
