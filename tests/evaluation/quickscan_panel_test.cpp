// The quick-scan page on module panel 4, driven with mouse events over the
// main window: the command on a loaded fixture recording, the scores and bars
// it draws, the info rows, the page drag and the print to a PDF file.
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>

#include "app/evaluation/frm_info.h"
#include "app/evaluation/quickscan_page.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/look/art.h"
#include "app/look/skin_table.h"
#include "app/shell/shell.h"
#include "evaluation/evaluation_env.h"
#include "fixtures/pdf_images.h"
#include "platform/forms/printer.h"

namespace {

using namespace evaluation_test;

// Three distinct solid colours, one per bar group, painted into the bar pictures in SetUp so that
// a bar's pixels can be found by exact colour.
constexpr std::uint32_t kBarColour[3] = {platform::RGB(1, 200, 3), platform::RGB(4, 201, 6), platform::RGB(7, 202, 9)};

// Every test here starts from the environment's shown desk, with the three bar pictures replaced
// by single-colour faces.
class QuickScanPanelTest : public EvaluationEnv {
protected:
    void SetUp() override {
        EvaluationEnv::SetUp();
        // Bar faces of one known colour each, so that the bars can be measured:
        // they stand in the look's place of its bar pictures.
        ASSERT_TRUE(look::SkinTableReady());
        const look::ArtKind bars[3] = {look::ArtKind::HistogramBarGroup0, look::ArtKind::HistogramBarGroup1,
                                       look::ArtKind::HistogramBarGroup2};
        for (int g = 0; g <= 2; ++g) {
            QImage face(8, 8, QImage::Format_RGB32);
            face.fill(platform::ToQRgb(kBarColour[g]));
            // Art hands out a const surface, so the face is put in through const_cast.
            const_cast<platform::PictureSurface&>(look::Art(bars[g])).SetPicture(face);
        }
    }
    void TearDown() override {
        // Clearing the handler keeps a later print dialog from being answered by a lambda that
        // captured this test's locals.
        platform::SetPrinterDialogHandler({});
        // Only a loaded info window is hidden.
        if (frmInfoSlot().Loaded()) frmInfo().Hide();
        EvaluationEnv::TearDown();
    }
    static platform::PictureBox& Page() { return frmMain().picQS; }
    // A point of the page in percent, as widget pixels.
    static QPoint At(double xPercent, double yPercent) {
        // Percent to whole widget pixels, truncated; on a page 400 pixels wide, 80 percent gives x
        // = 320.
        return QPoint(static_cast<int>(Page().widthPx() * xPercent / 100),
                      static_cast<int>(Page().heightPx() * yPercent / 100));
    }
    // Clicks through ClickOn, so the label gets the mouse events a user's click would send.
    static void ClickMenu(int i) { ClickOn(&frmMain().labQSMenu(i)); }
};

// The score as it should stand on the page: drawn on its own on a black
// picture of the page's size, with the page's font, offsets and colours.
QImage ScoreReference(const QString& text, int row) {
    const platform::PictureSurface& page = frmMain().picQS;
    platform::PictureSurface ref(page.widthPx(), page.heightPx());
    // A black background leaves only the drawn text non-zero, which is what TextMismatches and
    // ColumnHasText look for.
    ref.SetBackColor(0);
    ref.SetAutoRedraw(true);
    ref.Cls();
    ref.SetDotsPerInch(96);
    ref.SetFontName(QStringLiteral("Arial"));
    ref.SetFontBold(true);
    // The font scales with the page; a page 400 pixels wide gives 400 * 15 / 1000 * 2.5 = 15
    // points.
    ref.SetFontSize(page.widthPx() * 15.0 / 1000 * 2.5);
    // The text ends at 93.1 percent of the width, so it is right-aligned there.
    const double x = 0.931 * ref.ScaleWidth() - ref.TextWidth(text);
    // The text sits 9 percent above the row's base line at 21 + 12.5 (row - 1) percent: 12 percent
    // for row 1 and 87 percent for row 7.
    const double y = (21 + 12.5 * (row - 1) - 9) / 100 * ref.ScaleHeight();
    ref.SetForeColor(platform::RGB(146, 157, 204));
    // Nine copies offset by -15, 0 and +15 units each way draw the outline colour around the text,
    // and the white copy goes on top last.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            ref.SetCurrentX(x + dx * 15);
            ref.SetCurrentY(y + dy * 15);
            ref.Print(text);
        }
    ref.SetForeColor(0xFFFFFF);
    ref.SetCurrentX(x);
    ref.SetCurrentY(y);
    ref.Print(text);
    return ref.Image();
}

// Where the reference has text the page must show the same colour.
int TextMismatches(const QImage& page, const QImage& ref) {
    int bad = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            if ((ref.pixel(x, y) & 0xFFFFFF) != 0 && ref.pixel(x, y) != page.pixel(x, y)) ++bad;
    return bad;
}

// Used to skip bar columns that the score text crosses, where the colour found would be the text's
// and not the bar's.
bool ColumnHasText(const QImage& ref, int x) {
    for (int y = 0; y < ref.height(); ++y)
        if ((ref.pixel(x, y) & 0xFFFFFF) != 0) return true;
    return false;
}

int PdfPages(const QByteArray& pdf) {
    // The lookahead keeps "/Type /Pages", the page tree node, from counting as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

TEST(QuickScanPage, ScoresPrintHalfToEvenWithTheirSign) {
    const std::vector<std::pair<double, std::string>> cases = {
        {36.5, "36"}, {37.5, "38"}, {99.5, "100"}, {16.2326, "16"}, {0.0, "0"},
        {-1.0, "-1"}, {-45.1001, "-45"}, {-2.5, "-2"}, {99.946, "100"}};
    for (const auto& [score, text] : cases) {
        SCOPED_TRACE(score);
        EXPECT_EQ(evaluation::QuickScanScoreText(score), text);
    }
}

TEST(QuickScanPage, HoverRowsCoverEachBoxAndTheGapAboveIt) {
    // A page of 1000 x 1000 units: x 70 and 92 and y 12 are outside.
    struct Case {
        double x, y;
        int row;
    };
    // Rows need x strictly between 70 and 92 percent. Row r runs up to its base line at 21 + 12.5
    // (r - 1) percent, exclusive, starting above 12 percent for row 1. Row 7 reaches down to 108.5
    // percent, and the cases sit 0.1 on each side of these edges.
    const std::vector<Case> cases = {
        {70, 50, 0},   {92, 50, 0},    {80, 12, 0},   {80, 12.1, 1},  {80, 20.9, 1},  {80, 21, 2},
        {80, 33.4, 2}, {80, 33.6, 3},  {80, 96, 7},   {80, 100, 7},   {80, 108.4, 7}, {80, 108.5, 0},
        {69.9, 20, 0}, {91.9, 45.9, 3}, {70.1, 58.5, 5}, {80, 83.6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "%, " << c.y << "%");
        EXPECT_EQ(evaluation::QuickScanHoverRow(c.x * 10, c.y * 10, 1000, 1000), c.row);
    }
}

TEST_F(QuickScanPanelTest, TheCommandScoresTheRecordingAndDrawsItsScoresAndBars) {
    LoadDemo(40);
    ASSERT_EQ(Session.SessionSeconds, 40);
    // Measures spread over the whole range, so that every row has bars of
    // several heights.
    for (int row = 1; row <= 7; ++row)
        for (int s = 1; s <= 40; ++s) {
            // The values run over 0..99, so each row gets seconds in several bins and some below
            // 15 that are not counted.
            Analysis.MetricsA(row, s) = static_cast<float>((s * s * 7 + row * 13) % 100);
            Analysis.MetricsB(row, s) = static_cast<float>((s * 11 + row * 5) % 100);
        }
    // The data is written after the load and before the click, so the command scores these values
    // and not the demo's.
    ClickMenu(0);
    ASSERT_TRUE(Evaluation.QuickScanShown);
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(Evaluation.ActiveSessionSlot, 0);
    EXPECT_EQ(Evaluation.EvaluationMode, 1);
    EXPECT_EQ(frmMain().labQSMenu(0).Caption().toStdString(), session::Txt(201));
    EXPECT_FALSE(Shell.ReplayRunning);

    // The expected scores are worked out independently through ScoreQuickScan with the current
    // baseline, for the page's text to be checked against.
    const evaluation::QuickScanResult scan =
        evaluation::ScoreQuickScan(Analysis.MetricsA, Session.SessionSeconds, Evaluation.ScoreBaseline);
    for (const bool signedValues : {false, true}) {
        Evaluation.ShowSignedValues = signedValues;
        evaluation::DrawQuickScanPanel();
        // Both calls run before the image is read, so the capture holds the page as last drawn in
        // this mode.
        evaluation::RefreshQuickScan();
        const QImage page = Page().Image();
        // The tallest bar of a row is 9 percent of the page height.
        const double h = 0.09 * Page().heightPx();
        for (int row = 1; row <= 7; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row << (signedValues ? " signed" : ""));
            const double score = (signedValues ? scan.signedScores : scan.absScores)[static_cast<std::size_t>(row)];
            // nearbyint in the default rounding mode rounds halves to even, matching
            // QuickScanScoreText above.
            const QString text = QString::number(static_cast<long long>(std::nearbyint(score)));
            const QImage ref = ScoreReference(text, row);
            EXPECT_EQ(TextMismatches(page, ref), 0) << text.toStdString();

            // Each bar stands count x h / tallest pixels above the base line.
            const auto& counts = scan.histogram[static_cast<std::size_t>(row)];
            int tallest = 0;
            for (int k = 2; k <= 10; ++k) tallest = std::max(tallest, counts[static_cast<std::size_t>(k)]);
            // The data spread makes every row count some second, and this also keeps the division
            // below off zero.
            ASSERT_GT(tallest, 0);
            // Row 1 uses group 0's colour, rows 2..4 group 1's and rows 5..7 group 2's.
            const QRgb bar = platform::ToQRgb(kBarColour[row == 1 ? 0 : row <= 4 ? 1 : 2]);
            // The base line is (21 + 12.5 (row - 1)) percent of the height; row 3 gives 46
            // percent.
            const int base = static_cast<int>((21 + 12.5 * (row - 1)) / 100 * Page().heightPx());
            for (int k = 2; k <= 10; ++k) {
                // This reduces to 70 + 2.2k percent: bin 2 at 74.4 percent and bin 10 at 92
                // percent.
                const int x = static_cast<int>((70 + (k - 0.5) * 2.2 + 1.1) / 100 * Page().widthPx());
                if (ColumnHasText(ref, x)) continue;
                int high = 0;
                // The run counts up from one pixel above the base while the colour is the bar's,
                // and stops about h + 2 pixels up so a run into other bar-coloured pixels stays
                // bounded.
                for (int y = base - 1; y > base - h - 3 && page.pixel(x, y) == bar; --y) ++high;
                const double expected = counts[static_cast<std::size_t>(k)] * h / tallest;
                SCOPED_TRACE(k);
                // For example, with h = 90 pixels, a count of 3 against a tallest of 6 expects 45
                // pixels. A bar of one pixel or less is expected not to show.
                if (expected <= 1)
                    EXPECT_EQ(high, 0);
                else
                    EXPECT_NEAR(high, expected, 1.5);
            }
        }
    }

    // The command again switches to channel B and shows channel B's scores.
    ClickMenu(0);
    // ShowSignedValues is still true from the last loop pass, so channel B is checked by its
    // signed scores.
    EXPECT_FALSE(Evaluation.QuickScanChannelA);
    const evaluation::QuickScanResult b =
        evaluation::ScoreQuickScan(Analysis.MetricsB, Session.SessionSeconds, Evaluation.ScoreBaseline);
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE(testing::Message() << "channel B, row " << row);
        const QString text = QString::number(static_cast<long long>(std::nearbyint(b.signedScores[static_cast<std::size_t>(row)])));
        EXPECT_EQ(TextMismatches(Page().Image(), ScoreReference(text, row)), 0) << text.toStdString();
    }
}

// Each refusal is checked by its message number alone.
TEST_F(QuickScanPanelTest, ShortRecordingsAreRefusedAndTheShortestDoNotEvenPause) {
    // No recording at all: the command says why, as the print does.
    ClickMenu(0);
    EXPECT_EQ(Messages(), std::vector<int>{284});
    EXPECT_FALSE(Evaluation.QuickScanShown);

    // Clearing the recorded messages lets each step's check see only its own message.
    session::RecordedMessages().clear();
    LoadDemo(10);
    // A 10-second recording is refused and its running replay is stopped.
    shell::StartReplay();
    ClickMenu(0);
    EXPECT_EQ(Messages(), std::vector<int>{284});
    EXPECT_FALSE(Evaluation.QuickScanShown);
    EXPECT_FALSE(Shell.ReplayRunning);

    // Under five seconds the replay goes on, and the refusal is the same.
    session::RecordedMessages().clear();
    // Four seconds is refused too, but the replay keeps running.
    LoadDemo(4);
    shell::StartReplay();
    ClickMenu(0);
    EXPECT_EQ(Messages(), std::vector<int>{284});
    EXPECT_FALSE(Evaluation.QuickScanShown);
    EXPECT_TRUE(Shell.ReplayRunning);
    // Printing without a quick scan is refused as well.
    session::RecordedMessages().clear();
    // Printing without a quick scan is refused with the same message.
    ClickMenu(1);
    EXPECT_EQ(Messages(), std::vector<int>{284});

    // While sampling the command does nothing at all.
    session::RecordedMessages().clear();
    // The flag is put back right after the click so later steps and teardown see normal state.
    Shell.Sampling = true;
    ClickMenu(0);
    Shell.Sampling = false;
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_TRUE(Shell.ReplayRunning);
}

// Prints to a PDF and checks that it has one page holding one image that equals QuickScanPageImage
// at the printer's width.
TEST_F(QuickScanPanelTest, ThePrintedPageIsThePageDrawnAtThePapersWidth) {
    LoadDemo(30);
    ClickMenu(0);
    ASSERT_TRUE(Evaluation.QuickScanShown);
    const QString pdf = QString::fromStdString(fixtures::TempDir()) + QStringLiteral("/quickscan.pdf");
    platform::SetPrinterDialogHandler([pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    const QRect before = Page().geometry();
    // The cache key is taken before printing; a redraw of the on-screen page would give its image
    // a new key.
    const qint64 key = Page().Image().cacheKey();
    ClickMenu(1);
    EXPECT_EQ(Messages(), std::vector<int>{});
    // The print system's job names what it prints and the recording.
    EXPECT_EQ(platform::ThePrinter().DocName().toStdString(), "Cortaviq Quick Scan - demo30.zrd");

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfPages(file.readAll()), 1);
    const std::vector<QImage> images = fixtures::ExtractPdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    const QImage expected = evaluation::QuickScanPageImage(platform::ThePrinter().Width());
    EXPECT_NEAR(expected.width(), 794, 1);
    EXPECT_NEAR(expected.height(), 1122, 1);
    // An empty text from FirstPixelDifference means no pixel differs.
    EXPECT_EQ(fixtures::FirstPixelDifference(images[0], expected), QString());
    // The panel itself is left as it was.
    EXPECT_EQ(Page().geometry(), before);
    EXPECT_EQ(Page().Image().cacheKey(), key);
    EXPECT_TRUE(Page().Visible());
}

// The handler returns false, as a cancelled dialog does, and counts that it was asked exactly
// once.
TEST_F(QuickScanPanelTest, ACancelledPrintChangesNothingAndSaysNothing) {
    LoadDemo(30);
    ClickMenu(0);
    int asked = 0;
    platform::SetPrinterDialogHandler([&asked](QPrinter&) {
        ++asked;
        return false;
    });
    const QRect before = Page().geometry();
    const qint64 key = Page().Image().cacheKey();
    ClickMenu(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(Page().geometry(), before);
    EXPECT_EQ(Page().Image().cacheKey(), key);
}

TEST_F(QuickScanPanelTest, APrinterThatFailsIsReportedAndThePanelStays) {
    LoadDemo(30);
    ClickMenu(0);
    // A PDF in a folder that does not exist: the print system cannot start.
    platform::SetPrinterDialogHandler([](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be opened and the print fails after the
        // dialog was answered.
        p.setOutputFileName(QStringLiteral("/nonexistent-folder/for/the/page.pdf"));
        return true;
    });
    const QRect before = Page().geometry();
    ClickMenu(1);
    // The failure shows message 283 and also sets the status line text.
    EXPECT_EQ(Messages(), std::vector<int>{283});
    EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
    EXPECT_EQ(Page().geometry(), before);
    EXPECT_TRUE(Page().Visible());
}

TEST_F(QuickScanPanelTest, TheBellsStayInsideTheirBoxesOnASmallPage) {
    // A page of 120 pixels: each box is a few pixels high.
    platform::PictureSurface page(120, 170);
    page.SetBackColor(0xFFFFFF);
    page.SetAutoRedraw(true);
    evaluation::DrawQuickScanStatic(page, {}, false);
    const QImage img = page.Image();
    const QRgb fills[3] = {qRgb(225, 202, 220), qRgb(209, 209, 255), qRgb(247, 211, 204)};
    int outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Pixels of any other colour, such as background, lines and text, are not checked.
            if (c != fills[0] && c != fills[1] && c != fills[2]) continue;
            const double xp = 100.0 * x / img.width(), yp = 100.0 * y / img.height();
            bool inBox = false;
            for (int row = 1; row <= 7; ++row)
                inBox = inBox || (xp >= 69 && xp <= 93 && yp >= evaluation::QuickScanRowTop(row) - 1 &&
                                  yp <= evaluation::QuickScanRowBottom(row) + 1);
            if (!inBox) ++outside;
        }
    EXPECT_EQ(outside, 0);
}

TEST_F(QuickScanPanelTest, TuningBarsRefuseTheBaselinesEndAndLabelsLightUp) {
    FrmMain& f = frmMain();
    f.hsHB.SetValue(4110);
    // The bar value divided by 1000 becomes the baseline; 9000 is refused and the previous 4.11
    // stays.
    f.hsHB.SetValue(9000);  // would divide by zero: refused
    EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 4.11);
    f.hsHB.SetValue(3000);
    EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 3.0);

    MoveTo(&f.labQSMenu(0), QPoint(3, 3));
    // The label colour is checked in order: under the pointer, pressed, and after the release once
    // ClearPopUps(0) has run.
    EXPECT_EQ(f.labQSMenu(0).BackColor(), platform::RGB(224, 224, 224));
    MouseAt(QEvent::MouseButtonPress, &f.labQSMenu(0), QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.labQSMenu(0).BackColor(), platform::RGB(198, 198, 198));
    MouseAt(QEvent::MouseButtonRelease, &f.labQSMenu(0), QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
    shell::ClearPopUps(0);
    EXPECT_EQ(f.labQSMenu(0).BackColor(), platform::RGB(211, 211, 201));

    // While sampling with locked screens the page keeps its layout.
    Shell.Sampling = true;
    // With both flags set, the layout does not follow the wider panel; once sampling ends, the
    // page takes the full 1500 extra units.
    Shell.LockScreensDuringSampling = true;
    const double width = f.picQS.Width();
    f.picModule(4).SetWidth(f.picModule(4).Width() + 1500);
    evaluation::LayoutQuickScanPanel(true);
    EXPECT_EQ(f.picQS.Width(), width);
    Shell.Sampling = false;
    evaluation::LayoutQuickScanPanel(true);
    EXPECT_EQ(f.picQS.Width(), width + 1500);
}

TEST_F(QuickScanPanelTest, AClickOnARowOpensItsLinesWhichFollowThePointer) {
    Evaluation.QuickScanInfoText[3][2] = "ITEM not shown";
    Evaluation.QuickScanInfoText[3][1] = "first line";
    Evaluation.QuickScanInfoText[3][3] = "third line";
    // At 40 percent the pointer is in row 3, whose band runs from 33.5 to 46 percent.
    MoveTo(&Page(), At(80, 40));
    EXPECT_EQ(Evaluation.QSHoverRow, 3);
    ClickAt(&Page(), At(80, 40));
    ASSERT_TRUE(frmInfo().isVisible());
    EXPECT_TRUE(Evaluation.QSInfoOn);
    // A small move inside the same row must keep the window open.
    MoveTo(&Page(), At(80, 41));

    // Lines 1 and 3 are printed, the ITEM line's band stays empty.
    const platform::PictureBox& info = frmInfo().picInfo;
    const QImage lines = info.Image();
    // a is the height of one text line in pixels, since TextHeight is in units of 15 per pixel.
    // Line n's band runs from (0.8 + n) a to (1.8 + n) a.
    const double a = info.TextHeight(QStringLiteral("A")) / 15;
    auto inked = [&](int line) {
        const int top = static_cast<int>((0.8 + line) * a), bottom = static_cast<int>((1.8 + line) * a) - 1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < lines.width(); ++x)
                if (lines.pixel(x, y) == qRgb(103, 72, 87)) return true;
        return false;
    };
    EXPECT_TRUE(inked(1));
    EXPECT_FALSE(inked(2));
    EXPECT_TRUE(inked(3));

    // Another row moves the window with the pointer; a click off the rows
    // closes it.
    const double top = frmInfo().Top();
    MoveTo(&Page(), At(80, 65));
    EXPECT_EQ(Evaluation.QSHoverRow, 5);
    // Moving from 40 to 65 percent, into row 5, moves the window down by a quarter of the page
    // height, within 16 units.
    EXPECT_NEAR(frmInfo().Top() - top, 0.25 * Page().Height(), 16);
    // x at 30 percent is off every row, so this click closes the window.
    ClickAt(&Page(), At(30, 65));
    EXPECT_FALSE(frmInfo().isVisible());
    EXPECT_FALSE(Evaluation.QSInfoOn);
}

TEST_F(QuickScanPanelTest, ThePageDragsOnlyBetweenItsLimits) {
    FrmMain& f = frmMain();
    // A panel shorter than its page.
    f.picModule(4).SetHeight(15 * 400);
    // With a panel 400 pixels high the page is taller than the panel, which is what allows the
    // drag.
    evaluation::LayoutQuickScanPanel(true);
    const double natural = f.picQS.Top();
    auto drag = [&](int dy) {
        const QPoint from = At(50, 50);
        MoveTo(&Page(), from);
        MouseAt(QEvent::MouseButtonPress, &Page(), from, Qt::LeftButton, Qt::LeftButton);
        MoveTo(&Page(), from + QPoint(0, dy), Qt::LeftButton);
        MouseAt(QEvent::MouseButtonRelease, &Page(), from + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
        platform::DoEvents();
    };
    MoveTo(&Page(), At(50, 50));
    // The vertical-resize cursor shows that the page can drag.
    EXPECT_EQ(Page().cursor().shape(), Qt::SizeVerCursor);
    drag(-40);
    // A 40-pixel drag moves Top by 40 * 15 units.
    EXPECT_EQ(f.picQS.Top(), natural - 40 * 15);
    drag(-5000);
    const double bottomLimit = f.picModule(4).ScaleHeight() - f.picBSizer(4).Height();
    // A long upward drag stops with the page's bottom at the panel's inner height minus the bottom
    // sizer.
    EXPECT_EQ(f.picQS.Top() + f.picQS.Height(), bottomLimit);
    drag(5000);
    // A long downward drag stops at the page's laid-out top.
    EXPECT_EQ(f.picQS.Top(), natural);

    // A panel taller than the page does not drag.
    f.picModule(4).SetHeight(f.picQS.Height() + 15 * 200);
    drag(-40);
    MoveTo(&Page(), At(50, 50));
    // The page does not drag, and after a fresh move the cursor is back to the arrow.
    EXPECT_EQ(f.picQS.Top(), natural);
    EXPECT_EQ(Page().cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
