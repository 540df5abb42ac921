// Loading a demo recording from the File menu: what a successful load puts
// in place, and that every failure leaves the previous session alone.
#include "app/reports/frm_long_scan.h"
#include <QElapsedTimer>
#include <QTimer>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>

#include "app/evaluation/quickscan_panel.h"
#include "app/reports/frm_progress_report.h"
#include "app/session/frm_progress.h"
#include "app/commands/recording_io.h"
#include "app/session/small_routines.h"
#include "app/shell/frm_main.h"
#include "app/shell/shell.h"
#include "fixtures/recording_maker.h"
#include "fixtures/watchdog.h"
#include "load_save_env.h"
#include "platform/filesys.h"
#include "platform/numbers.h"

namespace {

// Far above what a failed load takes in the sanitizer build; a named pipe
// opened to be read would wait for a writer for ever.
constexpr std::chrono::seconds kFailedLoadLimit{30};

using loadsave_test::SessionUiTest;

fixtures::RecordingSpec DemoSpec(int seconds) {
    fixtures::RecordingSpec spec;
    spec.seconds = seconds;
    spec.demo = true;
    spec.date = 45321;
    spec.time = 0.375;
    for (int i = 0; i < 14; ++i) spec.scores[static_cast<std::size_t>(i)] = 10 + i;
    for (int i = 0; i <= 11; ++i) spec.document[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    spec.document[8] = "first line\r\nsecond line";
    spec.document[15] = "kept";
    spec.document[19] = "0";
    spec.document[20] = "1";
    return spec;
}

std::string WriteDemo(const std::string& name, int seconds) {
    const std::string path = fixtures::TempDir() + "/" + name;
    fixtures::WriteRecording(path, DemoSpec(seconds));
    return path;
}

class LoadTest : public SessionUiTest {
protected:
    // Loads a file through the scripted dialog.
    void Load(const std::string& path) {
        dialogs->Answer(path);
        commands::LoadRecording();
    }
};

TEST_F(LoadTest, DemoRecordingLoadsWholeAndStartsTheReplay) {
    const int n = 20;
    const std::string path = WriteDemo("demo20.zrd", n);
    const fixtures::RecordingSpec spec = DemoSpec(n);
    Reports.ProgressReportShown = true;
    Reports.LongScanShown = true;
    frmProgressReport().SetSessionCaption(1, QStringLiteral("earlier.zri"));
    Evaluation.SignedScores(0, 1, 1) = 77;
    // A mark on the long-scan chart, which the load clears to its background.
    frmLongScan().picLS.Line(300, 700, 310, 710, 0x0000FFu, platform::LineShape::FilledBox);
    const qint64 pageBefore = frmMain().picQS.Image().cacheKey();

    Load(path);

    ASSERT_EQ(Messages(), std::vector<int>{});
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    const platform::FileDialogRequest& req = dialogs->Requests()[0];
    EXPECT_FALSE(req.save);
    ASSERT_EQ(req.filters.size(), 1u);
    EXPECT_EQ(req.filters[0].description, "Cortaviq demo (*.zrd)");

    EXPECT_EQ(Session.SessionSeconds, n);
    EXPECT_EQ(Session.SessionFileTag, "Cortaviq");
    for (int i = 1; i <= n * 128; ++i) {
        ASSERT_EQ(Session.SampleA[static_cast<std::size_t>(i)], fixtures::DefaultSample(1, i)) << i;
        ASSERT_EQ(Session.SampleB[static_cast<std::size_t>(i)], fixtures::DefaultSample(2, i)) << i;
    }
    for (int s = 1; s <= n; ++s)
        for (int c = 1; c <= 512; ++c) {
            ASSERT_EQ(Session.BlockSpectraA(s, c), fixtures::DefaultVector(1, s, c));
            ASSERT_EQ(Session.BlockSpectraB(s, c), fixtures::DefaultVector(2, s, c));
        }
    EXPECT_EQ(Session.SessionDate, spec.date);
    EXPECT_EQ(Session.SessionTime, spec.time);
    EXPECT_EQ(Session.SessionFilePath, path);
    EXPECT_FALSE(Session.SessionUnsaved);
    EXPECT_EQ(Session.LoadFolder, session::GetFolderOfPath(path));
    EXPECT_EQ(Session.SessionFolder, Session.LoadFolder);
    EXPECT_FALSE(Session.LoadingSession);

    // The document comes locked, with its sex mark and all 21 items.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(Document.SessionDocument[static_cast<std::size_t>(i)], spec.document[static_cast<std::size_t>(i)]) << i;
    FrmReport& report = frmReport();
    EXPECT_TRUE(Document.DocumentLocked);
    EXPECT_TRUE(Document.DocumentLockFromFile);
    EXPECT_TRUE(report.imLockDoc.Visible());
    EXPECT_FALSE(report.imMF(0).Visible());
    EXPECT_TRUE(report.imMF(1).Visible());
    EXPECT_EQ(report.tbSD(8).Text().toStdString(), spec.document[8]);
    EXPECT_FALSE(report.ActionActive(report.labPasteDoc));
    EXPECT_FALSE(report.ActionActive(report.labClrDoc));
    EXPECT_TRUE(report.ActionActive(report.labCopyDoc));
    EXPECT_EQ(report.labFN.Caption().toStdString(), session::Txt(204) + ": " + path);

    // Every second was analysed: each has its suite scores, and the load
    // ended on the last one.
    EXPECT_EQ(Session.CurrentSecond, n);
    for (int s = 1; s <= n; ++s) {
        EXPECT_GT(Analysis.MetricsA(8, s) + Analysis.MetricsA(9, s), 0.0f) << s;
        EXPECT_GT(Analysis.MetricsB(8, s) + Analysis.MetricsB(9, s), 0.0f) << s;
    }

    // The views of the previous session were reset.
    EXPECT_EQ(Evaluation.SignedScores(0, 1, 1), 0.0);
    EXPECT_FALSE(Reports.ProgressReportShown);
    EXPECT_FALSE(Reports.LongScanShown);
    EXPECT_FALSE(shell::EvaluateTickShown(3));
    EXPECT_FALSE(shell::EvaluateTickShown(4));
    EXPECT_EQ(frmProgressReport().labSession(1).Caption(), FrmProgressReport::EmptySessionMark());
    EXPECT_NE(frmLongScan().picLS.Point(305, 705), 0x0000FF);
    EXPECT_FALSE(frmLongScan().Visible());

    EXPECT_EQ(Evaluation.EvaluationMode, 1);
    EXPECT_TRUE(Evaluation.QuickScanChannelA);
    EXPECT_FALSE(Evaluation.QuickScanShown);
    EXPECT_NE(frmMain().picQS.Image().cacheKey(), pageBefore);
    EXPECT_EQ(evaluation::QuickScanMenuCaption(0), session::Txt(203));

    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_EQ(ReplayEntry.IntervalMs, 1000);
    EXPECT_TRUE(ReplayEntry.TimerEnabled);
    EXPECT_TRUE(Shell.ReplayRunning);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(463) + ": " + path);
    EXPECT_FALSE(frmProgressBar().Visible());
}

// The bar grows while the samples are read: up to 50 with channel A, to 100
// with channel B, never backwards.
// The bar only grows while the file is read, and it is full when the read
// ends. The load yields at most every 16 ms of its own time (a zero-interval
// timer runs once per yield), however many samples the file holds.
TEST_F(LoadTest, AOneSecondRecordingLoadedAfterAnotherIsReplayedToo) {
    Load(WriteDemo("one_a.zrd", 1));
    ASSERT_TRUE(ReplayEntry.TimerEnabled);
    for (int i = 0; i < 3 && ReplayEntry.TimerEnabled; ++i) shell::ReplayTick();
    ASSERT_FALSE(ReplayEntry.TimerEnabled);

    // The second recording's replay begins on the very second the first
    // one ended on.
    Load(WriteDemo("one_b.zrd", 1));
    ASSERT_EQ(Messages(), std::vector<int>{});
    ASSERT_TRUE(ReplayEntry.TimerEnabled);
    // The first tick replays that second rather than ending at once.
    shell::ReplayTick();
    EXPECT_TRUE(ReplayEntry.TimerEnabled);
    EXPECT_EQ(Session.CurrentSecond, 1);
    shell::ReplayTick();
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
}

TEST_F(LoadTest, BarGrowsToFullAndTheLoadYieldsByTimeNotBySample) {
    const int n = 300;
    const std::string path = WriteDemo("demo300.zrd", n);
    auto columnsFilled = [] {
        platform::PictureBox& bar = frmProgressBar().picPB;
        int columns = 0;
        for (int x = 0; x < 100; ++x)
            if (bar.Point(x + 0.5, 5.5) == session::kProgressBarColour) ++columns;
        return columns;
    };
    std::vector<int> filled;  // bar columns (of 100) filled at each yield
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (frmProgressBarSlot().Loaded() && Session.LoadingSession) filled.push_back(columnsFilled());
    });
    int atHide = -1;
    struct HideWatch : QObject {
        std::function<void()> onHide;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide && onHide) onHide();
            return false;
        }
    } watch;
    watch.onHide = [&] { atHide = columnsFilled(); };
    frmProgressBar().installEventFilter(&watch);

    probe.start();
    QElapsedTimer clock;
    clock.start();
    Load(path);
    const qint64 elapsed = clock.elapsed();
    probe.stop();
    frmProgressBar().removeEventFilter(&watch);

    ASSERT_EQ(Session.SessionSeconds, n);
    EXPECT_EQ(atHide, 100);
    for (std::size_t i = 1; i < filled.size(); ++i) EXPECT_GE(filled[i], filled[i - 1]) << i;
    // Drawn and yielded at every 10th sample, this file gave 7680 yields.
    EXPECT_LE(static_cast<qint64>(filled.size()), elapsed / 16 + 3) << elapsed << " ms";
}

TEST_F(LoadTest, OlderLayoutTakesItsDateFromTheFile) {
    fixtures::RecordingSpec spec = DemoSpec(6);
    spec.oldLayout = true;
    const std::string path = fixtures::TempDir() + "/old.zrd";
    fixtures::WriteRecording(path, spec);
    Session.SessionDate = 1;
    Session.SessionTime = 0.5;

    Load(path);

    ASSERT_EQ(Messages(), std::vector<int>{});
    const double created = platform::FileCreationSerial(path);
    EXPECT_EQ(Session.SessionDate, std::floor(created));
    EXPECT_NEAR(Session.SessionTime, created - std::floor(created), 1e-9);
    EXPECT_EQ(Document.SessionDocument[0], spec.document[0]);
    EXPECT_EQ(Session.SessionSeconds, 6);
}

TEST_F(LoadTest, LengthZeroLoadsNothingAndAnalysesNoSecond) {
    const std::string path = WriteDemo("empty.zrd", 0);
    Session.CurrentSecond = 33;
    Load(path);

    ASSERT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(Session.SessionSeconds, 0);
    EXPECT_EQ(Session.CurrentSecond, 33);
    EXPECT_EQ(Session.SessionFilePath, path);
    // No box was drawn on the bar.
    EXPECT_NE(frmProgressBar().picPB.Point(0.5, 5.5), session::kProgressBarColour);
    EXPECT_TRUE(Shell.ReplayRunning);
}

// The load passes the stored scores over (lines 3..16): one that no window
// could show stops nothing, whichever line holds it; the session and its
// date after them come from the file.
TEST_F(LoadTest, AStoredScoreOutsideTheShownRangeDoesNotStopTheLoad) {
    const struct {
        long line;
        const char* text;
    } cases[] = {{3, "250"}, {9, "-101"}, {10, "-40000"}, {16, "1E+300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " = " << c.text);
        session::RecordedMessages().clear();
        const std::string path = WriteDemo("score.zrd", 7);
        fixtures::ReplaceLine(path, c.line, c.text);
        Load(path);
        EXPECT_EQ(Messages(), std::vector<int>{});
        EXPECT_EQ(Session.SessionSeconds, 7);
        EXPECT_EQ(Session.SessionFilePath, path);
        EXPECT_EQ(Session.SessionDate, DemoSpec(7).date);
        EXPECT_EQ(Document.SessionDocument[15], "kept");
        EXPECT_EQ(Evaluation.EvaluationMode, 1);
        EXPECT_TRUE(Shell.ReplayRunning);
    }
}

// Every way a file can fail: the previous session, its document and its
// evaluation views stay exactly as they were; 285 and status text 467.
TEST_F(LoadTest, FailedLoadLeavesThePreviousSessionAsItWas) {
    const std::string good = WriteDemo("good.zrd", 7);
    const std::string dir = fixtures::TempDir();

    struct Case {
        const char* name;
        std::function<std::string()> make;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { return dir + "/missing.zrd"; }},
        {"truncated",
         [&] {
             const std::string p = dir + "/truncated.zrd";
             fixtures::WriteRecording(p, DemoSpec(5));
             fixtures::TruncateToLines(p, 39 + 5 * 128 + 3);
             return p;
         }},
        {"garbled",
         [&] {
             const std::string p = dir + "/garbled.zrd";
             fixtures::WriteRecording(p, DemoSpec(5));
             fixtures::ReplaceLine(p, 39 + 200, "12,5x");
             return p;
         }},
        {"channel data",
         [&] {
             const std::string p = dir + "/channel.zrd";
             fixtures::RecordingSpec spec = DemoSpec(5);
             spec.demo = false;
             fixtures::WriteRecording(p, spec);
             return p;
         }},
        {"negative length",
         [&] {
             const std::string p = dir + "/negative.zrd";
             fixtures::WriteRecording(p, DemoSpec(5));
             fixtures::ReplaceLine(p, 2, "-3");
             return p;
         }},
        {"too long",
         [&] {
             const std::string p = dir + "/long.zrd";
             fixtures::WriteRecording(p, DemoSpec(5));
             fixtures::ReplaceLine(p, 2, "3602");
             return p;
         }},
        {"negative vector value",
         [&] {
             const std::string p = dir + "/negvec.zrd";
             fixtures::WriteRecording(p, DemoSpec(5));
             fixtures::ReplaceLine(p, 39 + 5 * 256 + 700, "-4");
             return p;
         }},
        // With no writer, a plain open would wait for one for ever.
        {"named pipe",
         [&] {
             const std::string p = dir + "/pipe.zrd";
             if (!std::filesystem::exists(p)) {
                 EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             }
             return p;
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        SetUp();
        Load(good);
        ASSERT_EQ(Session.SessionSeconds, 7);
        // Views the failed load must not reset.
        Evaluation.SignedScores(0, 2, 3) = -42;
        Reports.ProgressReportShown = true;
            Evaluation.SpectrogramShown = false;
        frmProgressReport().SetSessionCaption(2, QStringLiteral("kept.zri"));
        const float a1 = Session.SampleA[1];
        const float metric = Analysis.MetricsA(2, 5);
        const std::int16_t vec = Session.BlockSpectraB(7, 100);
        const double date = Session.SessionDate;
        const session::DocumentRecord doc = Document.SessionDocument;
        const QString shown = frmReport().tbSD(0).Text();
        session::RecordedMessages().clear();

        {
            const fixtures::Watchdog watchdog(std::string("the load of a ") + c.name, kFailedLoadLimit);
            Load(c.make());
        }

        EXPECT_EQ(Messages(), std::vector<int>{285});
        EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
        EXPECT_EQ(Session.SessionSeconds, 7);
        EXPECT_EQ(Session.SessionFilePath, good);
        EXPECT_EQ(Session.SessionFileTag, "Cortaviq");
        EXPECT_EQ(Session.SessionDate, date);
        EXPECT_EQ(Session.SampleA[1], a1);
        EXPECT_EQ(Session.BlockSpectraB(7, 100), vec);
        EXPECT_EQ(Analysis.MetricsA(2, 5), metric);
        EXPECT_EQ(Document.SessionDocument, doc);
        EXPECT_EQ(frmReport().tbSD(0).Text(), shown);
        EXPECT_TRUE(Document.DocumentLocked);
        EXPECT_EQ(Evaluation.EvaluationMode, 1);
        EXPECT_EQ(Evaluation.SignedScores(0, 2, 3), -42);
        EXPECT_TRUE(Reports.ProgressReportShown);
        EXPECT_TRUE(shell::EvaluateTickShown(3));
        EXPECT_EQ(frmProgressReport().labSession(2).Caption(), QStringLiteral("kept.zri"));
        EXPECT_FALSE(Session.LoadingSession);
        EXPECT_FALSE(Session.SessionUnsaved);
        EXPECT_FALSE(frmProgressBar().Visible());
        // The dialog opens next time where the last good load was.
        EXPECT_EQ(Session.LoadFolder, session::GetFolderOfPath(good));
    }
}

// A cancelled dialog changes nothing but the rewind of a running replay and
// the hidden long scan, which come before the dialog.
TEST_F(LoadTest, CancelledDialogOnlyRewindsTheReplay) {
    Load(WriteDemo("seven.zrd", 7));
    Session.ReplayPos = 5;
    Reports.LongScanShown = true;
    ASSERT_TRUE(Shell.ReplayRunning);
    const session::DocumentRecord doc = Document.SessionDocument;

    dialogs->Cancel();
    commands::LoadRecording();

    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(dialogs->Requests().size(), 2u);
    EXPECT_FALSE(Shell.ReplayRunning);
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 1);
    EXPECT_EQ(Session.ReplayPos, 1);
    EXPECT_FALSE(Reports.LongScanShown);
    EXPECT_FALSE(shell::EvaluateTickShown(4));
    EXPECT_EQ(Session.SessionSeconds, 7);
    EXPECT_EQ(Document.SessionDocument, doc);
    EXPECT_EQ(Evaluation.EvaluationMode, 1);
    EXPECT_FALSE(Session.LoadingSession);
}

TEST_F(LoadTest, WithTheSpectrogramShownTheLoadDrawsItInsteadOfReplaying) {
    Evaluation.SpectrogramShown = true;
    // The page is drawn a moment after it is asked for; here only the asking counts.
    frmSpectrogram().timDrawSG.SetInterval(fixtures::kNeverMs);
    Load(WriteDemo("spectro.zrd", 5));
    EXPECT_TRUE(frmSpectrogram().timDrawSG.Enabled());
    EXPECT_FALSE(ReplayEntry.TimerEnabled);
    EXPECT_FALSE(Shell.ReplayRunning);
    EXPECT_EQ(Evaluation.EvaluationMode, 1);
}

TEST_F(LoadTest, RefusedWhileSampling) {
    Shell.Sampling = true;
    dialogs->Answer(WriteDemo("sampling.zrd", 5));
    commands::LoadRecording();
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(Session.SessionSeconds, 0);
}

// An unsaved session is offered for saving first; the load goes on after No,
// after Yes only when the save succeeded, and never after Cancel.
TEST_F(LoadTest, UnsavedSessionIsOfferedForSavingFirst) {
    // The save notes its temporary files in the program folder's config/.
    UseOwnProgramFolder();
    const std::string next = WriteDemo("next.zrd", 5);
    const std::string savedTo = fixtures::TempDir() + "/kept.zri";

    // Cancel: no dialog at all.
    Session.SessionSeconds = 6;
    Session.SessionUnsaved = true;
    answers = {session::MsgCancel};
    dialogs->Answer(next);
    commands::LoadRecording();
    EXPECT_EQ(Messages(), std::vector<int>{263});
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(Session.SessionSeconds, 6);
    EXPECT_TRUE(Session.SessionUnsaved);

    // Yes, but the session is too short to save: the load stays where it is.
    ResetProgramState();
    SetUp();
    Session.SessionSeconds = 4;
    Session.SessionUnsaved = true;
    answers = {session::MsgYes};
    dialogs->Answer(next);
    commands::LoadRecording();
    EXPECT_EQ(Messages(), (std::vector<int>{263, 284}));
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(Session.SessionSeconds, 4);

    // Yes with a successful save: the save dialog, then the load's.
    ResetProgramState();
    SetUp();
    Session.SessionSeconds = 6;
    Session.SessionUnsaved = true;
    answers = {session::MsgYes};
    dialogs->Answer(savedTo);
    dialogs->Answer(next);
    commands::LoadRecording();
    EXPECT_EQ(Messages(), std::vector<int>{263});
    ASSERT_EQ(dialogs->Requests().size(), 2u);
    EXPECT_TRUE(dialogs->Requests()[0].save);
    EXPECT_TRUE(platform::FileExists(savedTo));
    EXPECT_EQ(Session.SessionFilePath, next);
    EXPECT_EQ(Session.SessionSeconds, 5);

    // No: loads without saving.
    ResetProgramState();
    SetUp();
    Session.SessionSeconds = 6;
    Session.SessionUnsaved = true;
    answers = {session::MsgNo};
    dialogs->Answer(next);
    commands::LoadRecording();
    EXPECT_EQ(Messages(), std::vector<int>{263});
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_FALSE(dialogs->Requests()[0].save);
    EXPECT_EQ(Session.SessionFilePath, next);
}

// Clicks that arrive inside the load's yields cannot start another load or a
// save of the half-loaded session.
TEST_F(LoadTest, NoLoadOrSaveStartsInsideALoad) {
    const std::string path = WriteDemo("busy.zrd", 6);
    // The load yields at every step, so that the intruder gets its chance.
    session::ProgressPacer::SetYieldInterval(std::chrono::milliseconds(0));
    int attempts = 0;
    QTimer intruder;
    intruder.setInterval(0);
    QObject::connect(&intruder, &QTimer::timeout, [&] {
        if (!Session.LoadingSession || attempts > 0) return;
        ++attempts;
        EXPECT_TRUE(commands::RecordingIoBusy());
        Session.SaveResult = 123;
        commands::SaveRecording(false);
        EXPECT_EQ(Session.SaveResult, 0);
        commands::LoadRecording();
    });
    intruder.start();
    dialogs->Answer(path);
    dialogs->Answer(path);
    commands::LoadRecording();
    intruder.stop();
    session::ProgressPacer::SetYieldInterval(session::ProgressPacer::kYieldInterval);

    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(Session.SessionSeconds, 6);
    EXPECT_FALSE(commands::RecordingIoBusy());
}

}  // namespace

namespace {

std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void SetFileText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

}  // namespace

// A refused file says why: message 285, then the file's name, the line and
// what was found there on a line of their own.
TEST_F(LoadTest, RefusalShowsTheReasonBelowTheMessage) {
    const std::string dir = fixtures::TempDir();
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        const char* found;
        int line;
    } cases[] = {
        {"garbled.zrd", [](const std::string& p) { fixtures::ReplaceLine(p, 39 + 200, "12,5x"); }, "12,5x", 239},
        {"huge.zrd", [](const std::string& p) { fixtures::ReplaceLine(p, 39 + 7, "1e99999"); }, "1e99999", 46},
        // The tag's closing quote is missing: named where the tag begins.
        {"openquote.zrd", [](const std::string& p) { fixtures::ReplaceLine(p, 1, "\"Cortaviq"); }, "line 1 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session::RecordedMessages().clear();
        const std::string path = dir + "/" + c.name;
        fixtures::WriteRecording(path, DemoSpec(5));
        c.spoil(path);
        Load(path);
        ASSERT_EQ(Messages(), std::vector<int>{285});
        const std::string& text = session::RecordedMessages().back().text;
        const std::string head = session::Txt(285) + "\n";
        ASSERT_EQ(text.substr(0, head.size()), head) << text;
        const std::string reason = text.substr(head.size());
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_EQ(reason.rfind(std::string(c.name) + ", line ", 0), 0u) << reason;
        EXPECT_EQ(reason.find(dir), std::string::npos) << reason;
        if (c.line) {
            EXPECT_NE(reason.find("line " + std::to_string(c.line) + ":"), std::string::npos) << reason;
        }
        EXPECT_NE(reason.find(c.found), std::string::npos) << reason;
    }
}

// Older editors end lines with a lone CR; such a file loads like the original.
TEST_F(LoadTest, RecordingWithLoneCrLineEndsLoads) {
    const std::string path = WriteDemo("cr.zrd", 6);
    std::string text = FileText(path);
    std::string cr;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) cr += text[i];
    SetFileText(path, cr);
    Load(path);
    ASSERT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(Session.SessionSeconds, 6);
    EXPECT_EQ(Session.SampleB[6 * 128], fixtures::DefaultSample(2, 6 * 128));
    EXPECT_EQ(Session.BlockSpectraB(6, 512), fixtures::DefaultVector(2, 6, 512));
    EXPECT_EQ(Document.SessionDocument[8], "first line\rsecond line");
}
