// The long-scan window driven by mouse events: its menu (file, menu, print),
// the selection panel, the floor under the pointer and the release that
// hands a session's document over, the sizers, and the printout.
#include "reports/longscan_env.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cmath>

#include "app/reports/longscan_chart.h"
#include "app/reports/longscan_load.h"
#include "app/commands/recording_io.h"
#include "app/session/sentences.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/shell.h"
#include "fixtures/pdf_images.h"
#include "fixtures/stepped_time.h"
#include "platform/forms/printer.h"
#include "platform/numbers.h"

namespace {

using longscan_test::LongScanWindowTest;
using longscan_test::WaitFor;

QPoint PixelOf(double x, double y) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// A point on the floor a little behind session p of n, in chart pixels.
QPoint FloorPointOf(const FrmLongScan& f, int p, int n) {
    const auto& k = f.Memory.geometry.FloorCorner;
    const double step = (k[2].x - k[1].x) / (n - 1);
    const double in = (p == n ? -0.2 : 0.2) * step;
    const double fx = k[1].x + (p - 1) * step + in, fy = k[1].y + ((p - 1) * step + in) * 5.0 / 11;
    return PixelOf(fx + 0.3 * (k[3].x - k[1].x), fy + 0.3 * (k[3].y - k[1].y));
}

TEST_F(LongScanWindowTest, FileAsksToSaveFirstThenLoadsTheFolderAndClearsTheRecording) {
    FrmLongScan& f = Shown();
    const std::string dir = Folder(3);
    Session.SessionSeconds = 20;
    Session.SessionFilePath = "/somewhere/old.zrd";
    Session.SessionUnsaved = true;
    Session.SampleA[5] = 3.0f;
    Document.SessionDocument[0] = "old title";
    Evaluation.EvaluationMode = 1;
    Evaluation.QuickScanChannelA = false;
    answers.push_back(session::MsgNo);

    LoadThroughMenu(f, dir);

    EXPECT_EQ(Messages(), std::vector<int>{263});
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    ASSERT_EQ(dialogs->Requests()[0].filters.size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].filters[0].patterns, std::vector<std::string>{"*.qzs"});
    EXPECT_EQ(Reports.LongScanCount, 3);
    EXPECT_EQ(Evaluation.EvaluationMode, 3);
    EXPECT_TRUE(Evaluation.QuickScanChannelA);
    EXPECT_TRUE(f.Visible());
    // Nothing of the old recording is left to be saved as zeros.
    EXPECT_EQ(Session.SessionSeconds, 0);
    EXPECT_TRUE(Session.SessionFilePath.empty());
    EXPECT_FALSE(Session.SessionUnsaved);
    EXPECT_EQ(Session.SampleA[5], 0.0f);
    EXPECT_EQ(Document.SessionDocument[0], "");
    // s3 is the oldest.
    EXPECT_EQ(Reports.SessionDocumentTable[static_cast<std::size_t>(Reports.LongScanOrder[1])][0], "session 3");
}

// Once the long scan has cleared the recording, nothing names it: the status
// line says no session is loaded, in the current language and in the next
// one chosen, and a save refuses with the pack's message for a session too
// short to save.
TEST_F(LongScanWindowTest, AfterTheLoadTheStatusLineSaysNoSessionIsLoadedAndASaveShows284) {
    session::ReadSentences(QCoreApplication::applicationDirPath().toStdString() + "/config/langsentences.zrl",
                           Session.Sentences);
    struct Case {
        int language;
        const char* status;
    };
    const Case cases[] = {
        {0, "no session loaded"},
        {2, "keine Sitzung geladen"},
        {10, "\xD1\x81\xD0\xB5\xD0\xB0\xD0\xBD\xD1\x81 \xD0\xBD\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83"
             "\xD0\xB6\xD0\xB5\xD0\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        FrmLongScan& f = Shown();
        const std::string dir = Folder(2);
        Session.SessionSeconds = 20;
        Session.SessionFilePath = "/somewhere/demo.zrd";
        Shell.ReplayRunning = true;

        LoadThroughMenu(f, dir);
        ASSERT_EQ(Reports.LongScanCount, 2);
        EXPECT_EQ(shell::LastStatusText(), c.status);

        session::RecordedMessages().clear();
        const std::size_t dialogsBefore = dialogs->Requests().size();
        commands::SaveRecording(false);
        EXPECT_EQ(Messages(), std::vector<int>{284});
        EXPECT_EQ(dialogs->Requests().size(), dialogsBefore);
        EXPECT_EQ(Session.SaveResult, 0);
        frmLongScanSlot().Unload();
        fixtures::FlushDeletes();
    }
    // A language chosen while it shows says it again in that language.
    Session.LanguageIndex = 2;
    shell::ShowStatusTextInCurrentLanguage();
    EXPECT_EQ(shell::LastStatusText(), "keine Sitzung geladen");
}

TEST_F(LongScanWindowTest, CancellingTheSaveQuestionShowsNoDialogAndChangesNothing) {
    FrmLongScan& f = Shown();
    Session.SessionSeconds = 20;
    Session.SessionUnsaved = true;
    Evaluation.EvaluationMode = 1;
    answers.push_back(session::MsgCancel);
    LoadThroughMenu(f, Folder(3));
    EXPECT_EQ(Messages(), std::vector<int>{263});
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(Session.SessionSeconds, 20);
    EXPECT_EQ(Evaluation.EvaluationMode, 1);
}

TEST_F(LongScanWindowTest, AFolderWithoutMarkerEmptiesTheSetAndLeavesTheViewAndRecording) {
    FrmLongScan& f = Shown();
    LoadThroughMenu(f, Folder(3));
    ASSERT_EQ(Reports.LongScanCount, 3);
    Evaluation.EvaluationMode = 1;
    Session.SessionSeconds = 20;

    LoadThroughMenu(f, Folder(2, false));

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Long scan record for this folder not found"});
    EXPECT_EQ(Reports.LongScanCount, 0);
    EXPECT_EQ(Evaluation.EvaluationMode, 1);
    EXPECT_EQ(Session.SessionSeconds, 20);
}

TEST_F(LongScanWindowTest, ADamagedFileReportsItsReasonAndTheSessionsBeforeItStay) {
    FrmLongScan& f = Shown();
    const std::string dir = Folder(3);
    fixtures::TruncateToLines(dir + "s2.zri", 12);
    fixtures::RecordingSpec old = longscan_test::RecordingOf(0, "old");
    old.oldLayout = true;
    fixtures::WriteRecording(dir + "a0.zri", old);
    fixtures::WriteRecording(dir + "a1.zri", old);

    LoadThroughMenu(f, dir);

    const auto& shown = session::RecordedMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "One or more files invalid - zero values applied");
    EXPECT_EQ(shown[1].textNumber, 285);
    EXPECT_NE(shown[1].text.find("s2.zri"), std::string::npos) << shown[1].text;
    // a0, a1 and s1 were read whole; s2 stopped the reading.
    EXPECT_EQ(Reports.LongScanCount, 3);
    EXPECT_EQ(Reports.LongScanOrder[1], 1);
    EXPECT_EQ(Evaluation.EvaluationMode, 3);
}

TEST_F(LongScanWindowTest, SelectionPanelRowsHeadersAndColumnsFollowTheirClicks) {
    FrmLongScan& f = Shown();
    Click(f.labLSMenu(1).widget());
    ASSERT_TRUE(f.picSelect.Visible());
    // No sessions: "no data", but the row is taken.
    Click(f.labSel(10).widget());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"no data"});
    EXPECT_EQ(f.Chart.ActiveGroup, 1);

    LoadThroughMenu(f, Folder(3));
    session::RecordedMessages().clear();
    Click(f.labSel(9).widget());  // LEFT
    EXPECT_EQ(f.Chart.ActiveGroup, 0);
    Click(f.labSel(0).widget());  // Phi
    for (int c = 1; c <= 3; ++c) {
        EXPECT_TRUE(f.Chart.SeriesSelected[0][static_cast<std::size_t>(c)]);
        EXPECT_TRUE(f.imG(c).Visible());
    }
    Click(f.labSel(0).widget());
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(f.Chart.SeriesSelected[0][static_cast<std::size_t>(c)]);
    Click(f.labSel(2).widget());  // SD
    EXPECT_TRUE(f.Chart.SeriesSelected[0][0]);
    EXPECT_TRUE(f.imSG(0).Visible());

    Click(f.labSel(11).widget());  // SB, L: all six at the first click
    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(f.Chart.SeriesSelected[2][static_cast<std::size_t>(c)]);
    EXPECT_TRUE(f.imSG(2).Visible());
    EXPECT_TRUE(f.imSG(3).Visible());
    EXPECT_FALSE(f.imSG(0).Visible());
    Click(f.labSel(0).widget());  // Phi in a self-balance row changes nothing
    EXPECT_TRUE(f.Chart.SeriesSelected[2][1]);
    Click(f.labSel(11).widget());  // the second click inverts
    for (int c = 1; c <= 6; ++c) EXPECT_FALSE(f.Chart.SeriesSelected[2][static_cast<std::size_t>(c)]);
    Click(f.labSel(13).widget());  // XB clears the self-balance state
    Click(f.labSel(11).widget());
    EXPECT_TRUE(f.Chart.SeriesSelected[2][4]);
    EXPECT_TRUE(MessageTexts().empty());

    Click(f.labClose.widget());
    EXPECT_FALSE(f.picSelect.Visible());
}

TEST_F(LongScanWindowTest, ThePointerOverTheFloorPicksTheSessionAndItsReleaseHandsTheDocumentOver) {
    FrmLongScan& f = Shown();
    LoadThroughMenu(f, Folder(3));
    Click(f.labLSMenu(1).widget());
    Click(f.labSel(2).widget());  // LEFT, SD
    ASSERT_TRUE(f.Chart.SeriesSelected[0][0]);
    const QImage allLabels = f.picLS.Image();
    QWidget* chart = f.picLS.widget();
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        formstest::Move(chart, FloorPointOf(f, p, 3));
        EXPECT_EQ(f.Chart.HoverPosition, p);
        EXPECT_TRUE(f.imArrow.Visible());
        EXPECT_EQ(f.picLS.MousePointer(), platform::PointerSizeAll);
        EXPECT_FALSE(f.picLS.Image() == allLabels);
    }
    // The release takes the session of the last move.
    formstest::Move(chart, FloorPointOf(f, 2, 3));
    formstest::Press(chart, FloorPointOf(f, 2, 3));
    formstest::Release(chart, FloorPointOf(f, 2, 3));
    // Position 2 in date order is s2.
    EXPECT_EQ(Document.SessionDocument[0], "session 2");
    EXPECT_TRUE(frmReport().Visible());
    EXPECT_TRUE(shell::EvaluateTickShown(0));
    EXPECT_EQ(frmReport().tbSD(0).Text(), QStringLiteral("session 2"));

    // Off the floor: no session, the arrow goes, all labels come back.
    formstest::Move(chart, QPoint(2, 2));
    EXPECT_EQ(f.Chart.HoverPosition, 0);
    EXPECT_FALSE(f.imArrow.Visible());
    EXPECT_TRUE(f.picLS.Image() == allLabels);
}

TEST_F(LongScanWindowTest, AnOldChartHandsNothingOverOnceARecordingIsTheView) {
    FrmLongScan& f = Shown();
    LoadThroughMenu(f, Folder(3));
    f.DrawLongScan();
    Evaluation.EvaluationMode = 1;  // a recording was loaded since
    Document.SessionDocument[0] = "the recording's own";
    QWidget* chart = f.picLS.widget();
    formstest::Move(chart, FloorPointOf(f, 2, 3));
    formstest::Press(chart, FloorPointOf(f, 2, 3));
    formstest::Release(chart, FloorPointOf(f, 2, 3));
    EXPECT_EQ(f.Chart.HoverPosition, 0);
    EXPECT_FALSE(f.imArrow.Visible());
    EXPECT_EQ(Document.SessionDocument[0], "the recording's own");
}

TEST_F(LongScanWindowTest, TheCornerSizerResizesThroughTheOutlineKeepingTheAspectAndTheLeastWidth) {
    FrmLongScan& f = Shown();
    const double tpp = platform::TwipsPerPixelX();
    QWidget* corner = f.picESizer.widget();
    const QPoint at(3, 3);
    auto drag = [&](QPoint by) {
        formstest::Move(corner, at);
        formstest::Press(corner, at);
        formstest::Move(corner, at + by, Qt::LeftButton);
        formstest::Release(corner, at + by);
    };
    const double w0 = f.Width();
    drag(QPoint(60, 0));
    EXPECT_DOUBLE_EQ(f.Width(), w0 + 30 * tpp);
    EXPECT_NEAR(f.Height(), std::nearbyint(f.Width() * Session.PageAspect), 1.0);
    EXPECT_NEAR(f.picLS.ScaleWidth(), f.Width() / tpp - 20, 1.0);
    EXPECT_TRUE(fixtures::StepTimersUntil([&] { return !f.timDrawLS.Enabled(); }));
    // The panel shown: never narrower than the panel and its margin.
    Click(f.labLSMenu(1).widget());
    drag(QPoint(-400, -400));
    EXPECT_DOUBLE_EQ(f.Width(), (FrmLongScan::kPanelBaseWidthPx + FrmLongScan::kWindowMarginPx) * tpp);
    // Hidden: down to its own least width.
    Click(f.labLSMenu(1).widget());
    drag(QPoint(-400, -400));
    EXPECT_DOUBLE_EQ(f.Width(), FrmLongScan::kMinWidthWithoutPanelPx * tpp);
    // "menu" on a narrow window gives it its standard size again.
    Click(f.labLSMenu(1).widget());
    EXPECT_DOUBLE_EQ(f.Width(), 441 * tpp);
}

TEST_F(LongScanWindowTest, TheSelectionPanelDragsByItsTopStripAndStaysInside) {
    FrmLongScan& f = Shown();
    Click(f.labLSMenu(1).widget());
    QWidget* panel = f.picSelect.widget();
    const double left = f.picSelect.Left(), top = f.picSelect.Top();
    const double tpp = platform::TwipsPerPixelX();
    const QPoint grip(60, 8);
    formstest::Move(panel, grip);
    EXPECT_EQ(f.picSelect.MousePointer(), platform::PointerSizeAll);
    formstest::Press(panel, grip);
    formstest::Move(panel, grip + QPoint(20, -100), Qt::LeftButton);
    formstest::Release(panel, grip + QPoint(20, -100));
    EXPECT_NEAR(f.picSelect.Left(), left + 20 * tpp, 1.0);
    EXPECT_NEAR(f.picSelect.Top(), top - 100 * tpp, 1.0);
    // Dragged far right: the release keeps it inside, narrowed to what is left.
    formstest::Move(panel, grip);
    formstest::Press(panel, grip);
    formstest::Move(panel, grip + QPoint(380, 0), Qt::LeftButton);
    formstest::Release(panel, grip + QPoint(380, 0));
    EXPECT_LE(f.picSelect.Left() + f.picSelect.Width(), f.Width() - 10 * tpp + 1);
    EXPECT_GE(f.picSelect.Width(), 74 * tpp - 1);
    // Below the grip strip the pointer is the plain one.
    formstest::Move(panel, QPoint(60, 100));
    EXPECT_EQ(f.picSelect.MousePointer(), platform::PointerDefault);
}

TEST_F(LongScanWindowTest, TheTitleBarMovesTheWindowOnRelease) {
    FrmLongScan& f = Shown();
    QWidget* bar = f.picTopBar.widget();
    const double left = f.Left(), top = f.Top();
    formstest::Move(bar, QPoint(100, 10));
    formstest::Press(bar, QPoint(100, 10));
    formstest::Move(bar, QPoint(140, 30), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.Left(), left);  // only the outline moves meanwhile
    formstest::Release(bar, QPoint(140, 30));
    EXPECT_NEAR(f.Left(), left + 40 * platform::TwipsPerPixelX(), 1.0);
    EXPECT_NEAR(f.Top(), top + 20 * platform::TwipsPerPixelY(), 1.0);
}

// The rectangle of a window or of one of its children on the screen.
QRect OnScreen(const QWidget* w) {
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A press on `handle`, a move with the button to a point of the screen and
// the release there.
void DragTo(QWidget* handle, QPoint screenPoint) {
    const QPoint at(3, 3);
    formstest::Move(handle, at);
    formstest::Press(handle, at);
    const QPoint to = handle->mapFromGlobal(screenPoint);
    formstest::Move(handle, to, Qt::LeftButton);
    formstest::Release(handle, to);
}

TEST_F(LongScanWindowTest, SizerDragsToTheScreensEdgesLeaveTheWindowItsSizersAndTitleBarOnTheScreen) {
    FrmLongScan& f = Shown();
    const double standard = f.Width();
    // The corner to the screen's far corner, then the right edge to the
    // screen's right edge: the height follows the width, and both stop where
    // the window would leave the screen.
    DragTo(f.picESizer.widget(), kScreen.bottomRight());
    DragTo(f.picRSizer.widget(), QPoint(kScreen.right(), OnScreen(f.picRSizer.widget()).center().y()));
    EXPECT_GT(f.Width(), standard);
    EXPECT_NEAR(f.Height(), std::nearbyint(f.Width() * Session.PageAspect), platform::TwipsPerPixelY());
    for (const QWidget* w : std::initializer_list<const QWidget*>{&f, f.picTopBar.widget(), f.picClose.widget(),
                                                                 f.picRSizer.widget(), f.picBSizer.widget(),
                                                                 f.picESizer.widget()}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_TRUE(kScreen.contains(OnScreen(w))) << "at " << OnScreen(w).x() << ", " << OnScreen(w).y() << " size "
                                                   << OnScreen(w).width() << " x " << OnScreen(w).height();
    }
    // The window stands on the bottom edge of the screen: as tall as fits.
    EXPECT_GE(OnScreen(&f).bottom(), kScreen.bottom() - 2);
}

TEST_F(LongScanWindowTest, AWindowLeftBeyondTheScreenComesBackInsideWhenTheMenuShowsItAgain) {
    FrmLongScan& f = Shown();
    // Its title bar dragged almost off the screen's bottom-right corner.
    DragTo(f.picTopBar.widget(), kScreen.bottomRight() - QPoint(5, 5));
    ASSERT_FALSE(kScreen.contains(OnScreen(&f)));
    const QSize size = OnScreen(&f).size();
    Click(f.picClose.widget());
    ASSERT_FALSE(f.Visible());
    shell::EvaluateMenuItem(4, 0);
    ASSERT_TRUE(f.Visible());
    EXPECT_TRUE(kScreen.contains(OnScreen(&f)));
    EXPECT_EQ(OnScreen(&f).size(), size);
    EXPECT_TRUE(kScreen.contains(OnScreen(f.picTopBar.widget())));
}

TEST_F(LongScanWindowTest, PrintPutsTheChartAtPageSizeIntoThePdfPixelForPixelAndComesBack) {
    FrmLongScan& f = Shown();
    const std::string folder = Folder(4);
    LoadThroughMenu(f, folder);
    Click(f.labLSMenu(1).widget());
    Click(f.labSel(13).widget());  // XB
    Click(f.labSel(0).widget());   // Phi columns
    Reports.LongScanShown = true;
    const QString pdf = QString::fromStdString(fixtures::TempDir()) + QStringLiteral("/longscan.pdf");
    platform::SetPrinterDialogHandler([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    // The chart as the print must draw it, from the same state.
    reports::ChartSelection sel = f.Chart;
    sel.Loaded = true;
    reports::ChartMemory memory = f.Memory;
    const int w = static_cast<int>(std::nearbyint(platform::ThePrinter().Width() / double(platform::TwipsPerPixelX())));
    platform::PictureSurface expected(w, static_cast<int>(std::nearbyint(w * Session.PageAspect)));
    reports::PrepareChartSurface(expected);
    reports::DrawLongScan(expected, Reports, f.Pictures(), sel, memory);

    Click(f.labLSMenu(2).widget());
    platform::SetPrinterDialogHandler({});
    // The print system's job names what it prints and the folder read.
    EXPECT_EQ(platform::ThePrinter().DocName(),
              QStringLiteral("Cortaviq Long Scan - ") + QDir(QString::fromStdString(folder)).dirName());

    const std::vector<QImage> images = fixtures::ExtractPdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(fixtures::FirstPixelDifference(images[0], expected.Image()), QString());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Reports.LongScanShown);
    EXPECT_TRUE(shell::EvaluateTickShown(4));
    EXPECT_NEAR(f.picLS.ScaleWidth(), f.Width() / platform::TwipsPerPixelX() - 20, 1.0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LongScanWindowTest, ACancelledPrintStillBringsTheWindowBack) {
    FrmLongScan& f = Shown();
    platform::SetPrinterDialogHandler([](QPrinter&) { return false; });
    Click(f.labLSMenu(2).widget());
    platform::SetPrinterDialogHandler({});
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Reports.LongScanShown);
    EXPECT_TRUE(shell::EvaluateTickShown(4));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LongScanWindowTest, AFailedPrintReportsItAndStillBringsTheWindowBack) {
    FrmLongScan& f = Shown();
    platform::SetPrinterDialogHandler([](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QStringLiteral("/nonexistent-folder/longscan.pdf"));
        return true;
    });
    Click(f.labLSMenu(2).widget());
    platform::SetPrinterDialogHandler({});
    EXPECT_EQ(Messages(), std::vector<int>{283});
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Reports.LongScanShown);
    EXPECT_FALSE(f.Printing());
}

TEST_F(LongScanWindowTest, NoSecondLoadStartsWhileTheFirstWaitsForAnAnswer) {
    FrmLongScan& f = Shown();
    Session.SessionSeconds = 20;
    Session.SessionUnsaved = true;
    std::string inner = "not run";
    session::SetMessageAnswerer([&](int, const std::string&, int) {
        inner = reports::LoadLongScan();
        return int(session::MsgNo);
    });
    LoadThroughMenu(f, Folder(3));
    EXPECT_EQ(inner, "");
    ASSERT_EQ(dialogs->Requests().size(), 1u);  // the outer load's alone
    EXPECT_EQ(Reports.LongScanCount, 3);
}

TEST_F(LongScanWindowTest, TheCloseButtonHidesTheWindowItsTickAndItsFlag) {
    FrmLongScan& f = Shown();
    Reports.LongScanShown = true;
    Click(f.picClose.widget());
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(Reports.LongScanShown);
    EXPECT_FALSE(shell::EvaluateTickShown(4));
}

TEST_F(LongScanWindowTest, ARecordingLoadClearsAndHidesTheWindow) {
    FrmLongScan& f = Shown();
    Reports.LongScanShown = true;
    reports::HideLongScan();
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(Reports.LongScanShown);
}

}  // namespace
