// The spectrogram page drawn offscreen and read back pixel by pixel: where a
// row's line runs, which colour a segment takes, and that the print-size
// page is the same drawing at another size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/evaluation/quickscan_page.h"
#include "app/evaluation/spectrogram_drawing.h"
#include "app/evaluation/spectrogram_page.h"
#include "app/session/state.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "platform/numbers.h"

using namespace evaluation;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// A recording whose every second peaks at one column of A and another of B.
struct PeakRecording {
    std::unique_ptr<session::BlockSpectrumTable> a = std::make_unique<session::BlockSpectrumTable>();
    std::unique_ptr<session::BlockSpectrumTable> b = std::make_unique<session::BlockSpectrumTable>();
    PeakRecording(int seconds, int columnA, int columnB, int height) {
        for (int s = 1; s <= seconds; ++s) {
            (*a)(s, columnA) = static_cast<std::int16_t>(height);
            (*b)(s, columnB) = static_cast<std::int16_t>(height);
        }
    }
};

class SpectrogramDrawing : public fixtures::ProgramTest {
protected:
    SpectrogramDrawing() { fixtures::EnsureQtApp(); }

    void Prepare(const PeakRecording& rec, int seconds, int tracks) {
        src.sessionSeconds = seconds;
        src.channelA = rec.a.get();
        src.channelB = rec.b.get();
        src.chart = SpectrogramColourChart();
        src.threshold = 1;
        src.text = [](int n) { return QStringLiteral("t%1").arg(n); };
        view.TracksPerPage = tracks;
        // Rows far enough apart that a row's peak stays within its own row.
        view.RowSpacing = 30000;
        view.RowDepth = 300;
        surface.SetBackColor(kWhite);
        surface.SetAutoRedraw(true);
        view.TrackHeight = TrackHeightOf(PageOf(surface, src));
    }

    void Draw() { DrawSpectrogramPage(surface, view, src); }

    // The twips of row i's line at `column` for a value.
    double RowY(int i, int value) const {
        const SpectrogramPage page = PageOf(surface, src);
        const double rs = RowScale(view, page);
        return page.TopLine() + rs * (i * view.RowSpacing - view.RowDepth * value / 50.0);
    }

    platform::PictureSurface surface{448, 634};
    SpectrogramView view;
    SpectrogramSource src;
};

// Whether `shown` holds, inside `area` (pixels), what `text` alone gives when
// printed at (x, y) twips in Arial of `points` and `colour` over `back` on a
// 96-dpi surface of the same size.
bool ShowsText(const QImage& shown, const QRect& area, const QString& text, double points, double x, double y,
               std::uint32_t colour, std::uint32_t back) {
    platform::PictureSurface ref(shown.width(), shown.height());
    ref.SetBackColor(back);
    ref.SetAutoRedraw(true);
    ref.SetDotsPerInch(96);
    ref.SetFontName(QStringLiteral("Arial"));
    ref.SetFontSize(points);
    ref.SetForeColor(colour);
    ref.SetCurrentX(x);
    ref.SetCurrentY(y);
    ref.Print(text, false);
    return ref.Image().copy(area).convertToFormat(QImage::Format_RGB32) ==
           shown.copy(area).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(SpectrogramDrawing, EveryRowPeaksAtItsColumnsReciprocalPlace) {
    constexpr int kSeconds = 40, kPeak = 2000;
    const PeakRecording rec(kSeconds, 90, 70, kPeak);
    Prepare(rec, kSeconds, 2);
    Draw();
    const SpectrogramPage page = PageOf(surface, src);
    const int rows = RowsPerTrack(view, page);
    ASSERT_GT(rows, 2);
    for (int track = 1; track <= 2; ++track) {
        const int column = track == 1 ? 90 : 70;
        const double x = ColumnX(view, page, track, column);
        for (int i = 1; i <= std::min(rows, kSeconds); ++i) {
            SCOPED_TRACE(testing::Message() << "track " << track << " row " << i);
            const double apex = RowY(i, kPeak);
            EXPECT_EQ(surface.Point(x, apex), kBlack);
            // Nothing else reaches that high in the row: the neighbours of
            // the peak column lie on the base line, drawn white.
            EXPECT_EQ(surface.Point(ColumnX(view, page, track, column + 3), apex), kWhite);
            EXPECT_EQ(surface.Point(ColumnX(view, page, track, column - 3), apex), kWhite);
            EXPECT_EQ(surface.Point(ColumnX(view, page, track, 100), RowY(i, 0) - 2 * 15), kWhite);
        }
    }
}

TEST_F(SpectrogramDrawing, ThresholdAndModeChooseTheSegmentColour) {
    constexpr int kPeak = 2000;  // segment means 1000 beside the peak
    const PeakRecording rec(12, 90, 90, kPeak);
    Prepare(rec, 12, 1);
    const SpectrogramPage page = PageOf(surface, src);
    struct Case {
        int mode;
        int threshold;
        std::uint32_t colour;
    };
    const QImage chart = SpectrogramColourChart();
    // The chart at column 90 (x pixel 55) and strength 1000 / T of its height.
    auto chartAt = [&](int row) { return platform::FromQRgb(chart.pixel(55, row)); };
    for (const Case& c : {Case{1, 1, kBlack}, Case{1, 2000, platform::RGB(128, 128, 128)},
                          Case{1, 2501, platform::RGB(153, 153, 153)}, Case{2, 1000, chartAt(99)},
                          Case{2, 2000, chartAt(50)}, Case{2, 2501, chartAt(39)}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " threshold " << c.threshold);
        view.ColourMode = c.mode;
        src.threshold = static_cast<std::int16_t>(c.threshold);
        Draw();
        EXPECT_EQ(surface.Point(ColumnX(view, page, 1, 90), RowY(3, kPeak)), c.colour);
    }
}

TEST_F(SpectrogramDrawing, OneTrackShowsTheChosenChannel) {
    const PeakRecording rec(12, 90, 70, 2000);
    Prepare(rec, 12, 1);
    const SpectrogramPage page = PageOf(surface, src);
    view.ChannelShown = 2;
    Draw();
    EXPECT_EQ(surface.Point(ColumnX(view, page, 1, 70), RowY(2, 2000)), kBlack);
    EXPECT_EQ(surface.Point(ColumnX(view, page, 1, 90), RowY(2, 2000)), kWhite);
}

TEST_F(SpectrogramDrawing, RowsPastTheRecordingAndSegmentsAboveTheCaptionLineStayEmpty) {
    // Second 2 peaks so high that its peak segments would cross PctY(7).
    PeakRecording rec(3, 90, 90, 500);
    (*rec.a)(2, 90) = 30000;
    Prepare(rec, 3, 1);
    Draw();
    const SpectrogramPage page = PageOf(surface, src);
    const double x = ColumnX(view, page, 1, 90);
    EXPECT_EQ(surface.Point(x, RowY(1, 500)), kBlack);
    EXPECT_EQ(surface.Point(x, RowY(3, 500)), kBlack);
    // Row 4 is past the end: nothing at its peak height.
    EXPECT_EQ(surface.Point(x, RowY(4, 500)), kWhite);
    // Second 2: the segments into and out of the peak are left out whole; the
    // rest of the row stays (white, on the base line); nothing reaches the
    // caption line.
    for (double y = RowY(1, 0) + 30; y < RowY(2, 0) - 30; y += 15)
        ASSERT_NE(surface.Point(x, y), kBlack) << y;
}

TEST_F(SpectrogramDrawing, ThePrintPageIsTheSameDrawingAtThePaperWidth) {
    const PeakRecording rec(30, 90, 70, 2000);
    Prepare(rec, 30, 2);
    const QImage printed = DrawSpectrogramPrintPage(view, src, 11906, 1.4142135623730951);
    EXPECT_EQ(printed.size(), QSize(794, 1123));
    // Drawn on a surface of that size by the window's routine, it is the same.
    platform::PictureSurface same(794, 1123);
    same.SetBackColor(kWhite);
    same.SetAutoRedraw(true);
    SpectrogramView v = view;
    SpectrogramPage paper = PageOf(same, src);
    paper.height = 16838;  // 11906 twips x the aspect, before whole pixels
    v.TrackHeight = TrackHeightOf(paper);
    DrawSpectrogramPage(same, v, src);
    EXPECT_EQ(printed, same.Image());
    // The view it was given is not changed by the print-size layout.
    EXPECT_EQ(view.TrackHeight, TrackHeightOf(PageOf(surface, src)));
}

TEST_F(SpectrogramDrawing, DirectDrawingGoesAwayAtTheNextRefresh) {
    const PeakRecording rec(12, 90, 90, 2000);
    Prepare(rec, 12, 1);
    Draw();
    const QImage kept = surface.Image();
    surface.SetAutoRedraw(false);
    view.RowDepth = 600;
    DrawSpectrogramFrame(surface, view, src);
    DrawWaterfallTracks(surface, view, src, true);
    EXPECT_NE(surface.screenImage(), kept);
    EXPECT_EQ(surface.Image(), kept);
    surface.Refresh();
    EXPECT_EQ(surface.screenImage(), kept);
}

// Past the first hour a time label keeps its hours: the spectrogram's third
// track labels a second of the second hour as h:mm:ss, and the quick scan's
// history boxes end at "1:02:05" for a recording of 3725 s.
TEST_F(SpectrogramDrawing, TimeLabelsFromOneHourOnShowTheHours) {
    constexpr int kSeconds = 3725;
    src = SpectrogramSource{};
    src.sessionSeconds = kSeconds;  // no vectors: only the frame and the labels
    src.text = [](int n) { return QStringLiteral("t%1").arg(n); };
    view.TracksPerPage = 3;
    surface.SetBackColor(kWhite);
    surface.SetAutoRedraw(true);
    const SpectrogramPage page = PageOf(surface, src);
    view.TrackHeight = TrackHeightOf(page);
    const int rows = RowsPerTrack(view, page);
    ASSERT_GT(rows, 10);
    // The first page whose third track labels a second of the second hour,
    // below the track's first row (whose label stands over the top line).
    int labelled = 0;
    for (view.PageNumber = 1; view.PageNumber < 100; ++view.PageNumber) {
        const int first = TrackStartSecond(view, page, 3);
        labelled = std::max(3600, (first + 19) / 10 * 10);
        if (labelled <= first + rows - 1) break;
    }
    ASSERT_LT(labelled, kSeconds);
    const int first = TrackStartSecond(view, page, 3);
    const QString label = QString::asprintf(" %d:%02d:%02d", labelled / 3600, labelled % 3600 / 60, labelled % 60);
    Draw();

    const double points = page.width / 1200;
    platform::PictureSurface metrics(1, 1);
    metrics.SetDotsPerInch(96);
    metrics.SetFontName(QStringLiteral("Arial"));
    metrics.SetFontSize(points);
    const double step = view.RowSpacing * RowScale(view, page);
    const double labelX = TrackLabelLeft(view, page, 3);
    const double labelY = page.TopLine() + (labelled - first + 1) * step - metrics.TextHeight(QStringLiteral("0")) / 2;
    // Inside the label column, clear of its borders.
    const int px = surface.toPixelX(labelX), py = surface.toPixelY(labelY);
    const QRect column(px + 2, py, surface.toPixelX(labelX + page.PctX(5)) - px - 4,
                       static_cast<int>(metrics.TextHeight(QStringLiteral("0")) / page.twipsPerPixelY));
    EXPECT_TRUE(ShowsText(surface.Image(), column, label, points, labelX, labelY,
                          platform::RGB(100, 100, 100), platform::RGB(220, 220, 220)));

    // The quick scan's history box of row 1, on a page of its own.
    Session.SessionSeconds = kSeconds;
    platform::PictureSurface scan(600, 849);
    scan.SetBackColor(kWhite);
    scan.SetAutoRedraw(true);
    scan.SetDotsPerInch(96);
    DrawQuickScanStatic(scan, QuickScanArt{}, false);
    const double small = scan.widthPx() * 15.0 / 1500;
    metrics.SetFontSize(small);
    const QString end = QStringLiteral("1:02:05");
    const double right = QSPosX(scan, 64), bottom = QSPosY(scan, QuickScanRowBottom(1));
    const double endX = right - metrics.TextWidth(end);
    const QRect below(scan.toPixelX(endX) - 2, scan.toPixelY(bottom) + 1, scan.toPixelX(right) - scan.toPixelX(endX),
                      static_cast<int>(metrics.TextHeight(end) / 15) - 1);
    EXPECT_TRUE(ShowsText(scan.Image(), below, end, small, endX, bottom, platform::RGB(100, 100, 100), kWhite));
}
