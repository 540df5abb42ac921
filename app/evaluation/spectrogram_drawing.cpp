/*
 * Builds a SpectrogramSource from the session, then draws the frame and the waterfall tracks of
 * one page on a picture surface. All positions are in twips, taken as percentages of the surface's
 * inner size through SpectrogramPage. DrawSpectrogramFrame must run before the tracks, because it
 * sets view.TrackWidthPct and every track and column position reads that value. Each second of the
 * recording becomes one polyline across the spectrum columns, lifted by its values and coloured by
 * SegmentColour. The print path draws the same page on a new kept surface sized from the paper
 * width, using a copy of the view.
 */
#include "app/evaluation/spectrogram_drawing.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/evaluation/state/spectrogram.h"
#include "app/session/caption_text.h"
#include "app/session/session_document.h"
#include "app/session/small_routines.h"
#include "app/session/text_numbers.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

using platform::LineShape;
using platform::PictureSurface;
using platform::RGB;

// These are the title and value text colours, the label columns' fill, the borders and caption
// text, and the bars at the high and low marker columns.
constexpr std::uint32_t kTitleColour = RGB(121, 157, 159);
constexpr std::uint32_t kValueColour = RGB(128, 128, 128);
constexpr std::uint32_t kLabelFill = RGB(220, 220, 220);
constexpr std::uint32_t kBorderColour = RGB(100, 100, 100);
constexpr std::uint32_t kHighMarkerColour = RGB(144, 144, 255);
constexpr std::uint32_t kLowMarkerColour = RGB(255, 144, 144);

// Font sizes in points: the page's inner width in twips over these.
constexpr double kTitleFontDivisor = 530;
// On a page 12000 twips wide this gives a title of about 22.6 pt, a 12 pt header, 15 pt captions
// and 10 pt marker labels.
constexpr double kHeaderFontDivisor = 1000;
constexpr double kCaptionFontDivisor = 800;
constexpr double kLabelFontDivisor = 1200;
// Page images keep their proportions on any screen.
constexpr int kPageDotsPerInch = 96;
// The logo is drawn 34 % of the page width wide, with its height following the logo's own
// proportions.
constexpr double kLogoWidthPct = 34;
constexpr int kPreviewRows = 12;
// The marker bars stand at the reciprocal positions of these columns.
constexpr int kHighMarkerColumn = 84;
constexpr int kLowMarkerColumn = 60;
// Columns 53 and 123 would lie on the drawing area's edges.
constexpr double kRightEdgeReciprocal = 1.0 / 52;
constexpr double kLeftEdgeReciprocal = 1.0 / 122;

// Without a text function every label is empty, but the page is still laid out.
QString Text(const SpectrogramSource& source, int n) { return source.text ? source.text(n) : QString(); }

void SetFont(PictureSurface& s, double points, bool bold, bool italic) {
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(points);
    s.SetFontBold(bold);
    s.SetFontItalic(italic);
}

void PrintAt(PictureSurface& s, double x, double y, const QString& text, std::uint32_t colour) {
    s.SetCurrentX(x);
    s.SetCurrentY(y);
    s.SetForeColor(colour);
    s.Print(text, false);
}

// A segment between x0 and x1 (either way round) whose top is at `top`
// reaches into the box.
bool UnderCaption(const QRectF& box, double x0, double x1, double top) {
    // An empty box, as on tracks without a caption, blocks nothing. With a box from x 100 to 300
    // and its bottom at 500, a segment spanning 280 to 320 whose top is at 450 is held back, while
    // one whose top is at 520 is drawn.
    return !box.isEmpty() && top < box.bottom() && std::max(x0, x1) >= box.left() && std::min(x0, x1) <= box.right();
}

const session::BlockSpectrumTable* TableOf(const SpectrogramSource& source, int channel) {
    // Channel 2 reads channelB; any other number reads channelA.
    return channel == 2 ? source.channelB : source.channelA;
}

void DrawHeader(PictureSurface& s, const SpectrogramView& view, const SpectrogramPage& page,
                const SpectrogramSource& source) {
    SetFont(s, page.width / kHeaderFontDivisor, false, false);
    const double y = page.PctY(5);
    const double x0 = page.PctX(2.5);
    QString pageText = Text(source, session::kTxtPage) + QStringLiteral(" ");
    // Except with two tracks, which show both channels side by side, the page number is preceded
    // by the shown side's text and a hyphen.
    if (view.TracksPerPage != 2)
        pageText += Text(source, view.ChannelShown == 2 ? session::kTxtRight : session::kTxtLeft) + QStringLiteral("-");
    pageText += QString::number(view.PageNumber) + QStringLiteral(" ") + Text(source, session::kTxtOf) +
                QStringLiteral(" ") + QString::number(PageCount(view, page, source.sessionSeconds));
    const std::array<std::pair<QString, std::uint32_t>, 5> pieces = {{
        {Text(source, session::kTxtFile) + QStringLiteral(": "), kTitleColour},
        {QString::fromStdString(session::GetFileNameOfPath(source.filePath)) + QStringLiteral("    "), kValueColour},
        {Text(source, session::kTxtDate) + QStringLiteral(": "), kTitleColour},
        {QString::fromStdString(source.dateText) + QStringLiteral(", ") + QString::fromStdString(source.timeText) +
             QStringLiteral("    "),
         kValueColour},
        {pageText, kValueColour},
    }};
    double offset = 0;
    for (const auto& [text, colour] : pieces) {
        PrintAt(s, x0 + offset, y, text, colour);
        // Each piece starts where the previous one's measured width ends, with the running offset
        // rounded half to even after every piece.
        offset = platform::RoundHalfEven(offset + s.TextWidth(text));
    }
}

}  // namespace

SpectrogramSource CurrentSpectrogramSource(const QImage& logo, const QImage& chart) {
    SpectrogramSource src;
    src.sessionSeconds = Session.SessionSeconds;
    // These are pointers into Session's tables rather than copies, so the source stays usable only
    // while Session holds those tables.
    src.channelA = &Session.BlockSpectraA;
    src.channelB = &Session.BlockSpectraB;
    src.filePath = Session.SessionFilePath;
    src.dateText = Document.SessionDocument[session::kDocumentDate];
    src.timeText = Document.SessionDocument[session::kDocumentTime];
    src.logo = logo;
    src.chart = chart;
    src.threshold = SpectrogramSettings.SpectrogramThreshold;
    src.twipsPerPixelX = platform::TwipsPerPixelX();
    src.twipsPerPixelY = platform::TwipsPerPixelY();
    src.text = [](int n) { return session::CaptionText(n); };
    return src;
}

SpectrogramPage PageOf(const PictureSurface& surface, const SpectrogramSource& source) {
    return {surface.ScaleWidth(), surface.ScaleHeight(), source.twipsPerPixelX, source.twipsPerPixelY};
}

double ColumnX(const SpectrogramView& view, const SpectrogramPage& page, int track, double column) {
    // k stretches reciprocal distance to the track width, so column 123 lands on the drawing
    // area's left edge and column 53 on its right. Column 84 lands about 35 % of the way across
    // and column 60 about 79 %, so lower columns lie further right.
    const double k = page.PctX(view.TrackWidthPct) / (kRightEdgeReciprocal - kLeftEdgeReciprocal);
    return TrackDrawingLeft(view, page, track) + k * (1.0 / (column - 1) - kLeftEdgeReciprocal);
}

void DrawSpectrogramFrame(PictureSurface& s, SpectrogramView& view, const SpectrogramSource& source) {
    s.Cls();
    s.SetDotsPerInch(kPageDotsPerInch);
    const SpectrogramPage page = PageOf(s, source);
    // The width check keeps the height calculation from dividing by zero.
    if (!source.logo.isNull() && source.logo.width() > 0) {
        const double w = page.PctX(kLogoWidthPct);
        s.PaintPicture(source.logo, 0, 0, w, w * source.logo.height() / source.logo.width());
    }
    SetFont(s, page.width / kTitleFontDivisor, true, true);
    const QString title = Text(source, session::kTxtSpectrogramTitle);
    // The title is right-aligned at 99 % of the width: its measured width is taken off before
    // printing.
    PrintAt(s, page.PctX(99) - s.TextWidth(title), page.PctY(0.5), title, kTitleColour);
    DrawHeader(s, view, page, source);

    // This must be set before the loop, because TrackLabelLeft and every later column position
    // read TrackWidthPct.
    view.TrackWidthPct = TrackWidthPctOf(view.TracksPerPage);
    const double top = page.TopLine(), bottom = page.BottomLine();
    for (int t = 1; t <= view.TracksPerPage; ++t) {
        const double x0 = TrackLabelLeft(view, page, t);
        const double x1 = x0 + page.PctX(5);
        const double x2 = x1 + page.PctX(view.TrackWidthPct);
        // Each track has a 5 % grey label column from x0 to x1, then its drawing area up to x2,
        // with border lines at all three x positions.
        s.Line(x0, top, x1, bottom, kLabelFill, LineShape::FilledBox);
        for (double x : {x0, x1, x2}) s.Line(x, top, x, bottom, kBorderColour);
    }
}

void DrawWaterfallTrack(PictureSurface& s, const SpectrogramView& view, const SpectrogramSource& source, int channel,
                        int track, bool preview) {
    const SpectrogramPage page = PageOf(s, source);
    const double top = page.TopLine(), bottom = page.BottomLine();
    const double labelX = TrackLabelLeft(view, page, track);

    SetFont(s, page.width / kCaptionFontDivisor, false, false);
    const int rows = preview ? kPreviewRows : RowsPerTrack(view, page);
    // The rows rise into the band above the top line up to the caption's
    // top; where the caption stands they stop under it, so that neither
    // covers the other.
    QRectF captionBox;
    // The caption stands on the first track only, or on both tracks when two are shown.
    if (track == 1 || view.TracksPerPage == 2) {
        QString caption = Text(source, session::kTxtTrackA);
        if (preview) caption += QStringLiteral(" [") + Text(source, session::kTxtPreview) + QStringLiteral("]");
        // Channel 2 replaces the whole caption, so its preview tag is dropped.
        if (channel == 2) caption = Text(source, session::kTxtTrackB);
        PrintAt(s, labelX, page.PctY(7), caption, kBorderColour);
        captionBox = QRectF(labelX, page.PctY(7), s.TextWidth(caption), s.TextHeight(caption));
    }

    SetFont(s, page.width / kLabelFontDivisor, false, false);
    const double pixel = source.twipsPerPixelX;
    // Marker labels stand a quarter of a letter height below the bottom line.
    const double markerY = bottom + s.TextHeight(QStringLiteral("A")) / 4;
    for (const auto& [column, colour, text] :
         {std::tuple{kHighMarkerColumn, kHighMarkerColour, session::kTxtGoldenMean},
          std::tuple{kLowMarkerColumn, kLowMarkerColour, session::kTxtOctave}}) {
        const double xm = ColumnX(view, page, track, column);
        // Each marker bar is two pixels wide, running from the top line to the bottom line.
        s.Line(xm - pixel, top, xm + pixel, bottom, colour, LineShape::FilledBox);
        const QString label = Text(source, text);
        PrintAt(s, xm - s.TextWidth(label) / 2, markerY, label, kBorderColour);
    }

    // Column positions are computed once per track and indexed by column number, including the end
    // point of the last segment.
    std::array<double, kLastSegmentColumn + 2> x{};
    for (int n = kFirstColumn; n <= kLastSegmentColumn + 1; ++n) x[n] = ColumnX(view, page, track, n);
    const double rs = RowScale(view, page);
    const double step = view.RowSpacing * rs;
    const double halfDigit = s.TextHeight(QStringLiteral("0")) / 2;
    const double ceiling = page.PctY(7);
    const session::BlockSpectrumTable* table = TableOf(source, channel);
    const std::int32_t s0 = TrackStartSecond(view, page, track);
    for (int i = 1; i <= rows; ++i) {
        const std::int32_t second = s0 + i - 1;
        // Time labels come every 10 seconds, centred on the row's line, when the recording is
        // longer than 2 s. They are printed before the range check, so they also appear for
        // seconds past the recording's end.
        if (second % 10 == 0 && source.sessionSeconds > 2)
            PrintAt(s, labelX, top + i * step - halfDigit,
                    QStringLiteral(" ") + QString::fromStdString(session::FormatRecordingTime(second)), kBorderColour);
        if (second < 1 || second > source.sessionSeconds || second > session::kTableSeconds || !table) continue;
        const std::int16_t* values = (*table)[second];
        const double base = top + rs * i * view.RowSpacing;
        // A value of 50 lifts the point by rs times RowDepth. For example, with rs 0.5 and depth
        // 200, a value of 50 rises 100 twips above the row's base.
        const double lift = rs * view.RowDepth / 50;
        double y0 = base - lift * values[kFirstColumn];
        for (int n = kFirstColumn; n <= kLastSegmentColumn; ++n) {
            const double y1 = base - lift * values[n + 1];
            // A smaller y is higher on the page. A segment is drawn only when both of its ends lie
            // below the ceiling at 7 % of the height and it does not reach into the caption. y0
            // carries over so that consecutive segments join.
            if (y0 > ceiling && y1 > ceiling && !UnderCaption(captionBox, x[n], x[n + 1], std::min(y0, y1)))
                s.Line(x[n], y0, x[n + 1], y1,
                       SegmentColour(view, source.threshold, *table, second, n, source.chart, source.twipsPerPixelX,
                                     source.twipsPerPixelY));
            y0 = y1;
        }
    }
}

void DrawWaterfallTracks(PictureSurface& s, const SpectrogramView& view, const SpectrogramSource& source, bool preview) {
    switch (view.TracksPerPage) {
    // With one track, the shown channel fills it. With two, channel 1 and channel 2 show the same
    // seconds side by side. With three, the shown channel continues over three consecutive
    // segments. Any other count draws nothing.
    case 1: DrawWaterfallTrack(s, view, source, view.ChannelShown, 1, preview); break;
    case 2:
        DrawWaterfallTrack(s, view, source, 1, 1, preview);
        if (!preview) DrawWaterfallTrack(s, view, source, 2, 2, preview);
        break;
    case 3:
        for (int t = 1; t <= (preview ? 1 : 3); ++t) DrawWaterfallTrack(s, view, source, view.ChannelShown, t, preview);
        break;
    default: break;
    }
}

void DrawSpectrogramPage(PictureSurface& s, SpectrogramView& view, const SpectrogramSource& source) {
    // The frame comes first because it sets TrackWidthPct, which the tracks read.
    DrawSpectrogramFrame(s, view, source);
    DrawWaterfallTracks(s, view, source, false);
}

QImage DrawSpectrogramPrintPage(const SpectrogramView& view, const SpectrogramSource& source, int widthTwips,
                                double aspect) {
    const int tppX = std::max(1, source.twipsPerPixelX), tppY = std::max(1, source.twipsPerPixelY);
    const int heightTwips = static_cast<int>(platform::RoundHalfEven(widthTwips * aspect));
    PictureSurface page(std::max(1, static_cast<int>(platform::RoundHalfEven(static_cast<double>(widthTwips) / tppX))),
                        std::max(1, static_cast<int>(platform::RoundHalfEven(static_cast<double>(heightTwips) / tppY))));
    page.SetBackColor(0xFFFFFF);
    page.SetAutoRedraw(true);
    SpectrogramView printed = view;
    // As on screen, the rows follow the page's height in twips rather than
    // its whole pixels.
    SpectrogramPage unrounded = PageOf(page, source);
    unrounded.height = heightTwips;
    // Only the copied view gets the print layout's track height, so the window's own view keeps
    // its layout.
    printed.TrackHeight = TrackHeightOf(unrounded);
    DrawSpectrogramPage(page, printed, source);
    return page.Image();
}

}  // namespace evaluation
