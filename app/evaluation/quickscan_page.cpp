/*
 * Draws the quick-scan page onto any twip surface, placing everything in percent of the page's
 * scale size through QSPosX/QSPosY and the row geometry constants. DrawQuickScanStatic clears the
 * surface and lays down the header, captions, scales, frames, history axes and reference bells.
 * DrawQuickScanRows then paints each row's history curve, histogram bars and score over that. Font
 * sizes follow the page width, so a larger surface scales the text along with the lines. Row 1,
 * rows 2..4 and rows 5..7 form three colour groups, and QuickScanHoverRow maps a pointer back to a
 * row using the same constants.
 */
#include "app/evaluation/quickscan_page.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/evaluation/quick_scan.h"
#include "app/evaluation/state.h"
#include "app/panels/panel_fill.h"
#include "app/session/language_pack.h"
#include "app/session/session_document.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "platform/forms/picture_surface.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

using platform::PictureSurface;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::RGB;

// Row geometry, percent of the page.
constexpr double kBoxHeight = 9.0;
constexpr double kFirstBottom = 21.0;
constexpr double kRowStep = 12.5;
constexpr double kHistoryLeft = 10.0, kHistoryRight = 64.0;
constexpr double kDistLeft = 70.0, kDistWidth = 22.0;
// 70 + 1.05 · 22 = 93.1, so the score's right edge sits just past the distribution box, which ends
// at 92 %.
constexpr double kScoreRight = kDistLeft + 1.05 * kDistWidth;  // 93.1
// Font sizes are the page width in twips divided by these.
constexpr double kTitleDivisor = 530, kLabelDivisor = 720, kCaptionDivisor = 1000, kSmallDivisor = 1500;
// The score is written at 2.5 times the caption size.
constexpr double kScoreSizeFactor = 2.5;

constexpr std::uint32_t kTitleColour = RGB(121, 157, 159);
constexpr std::uint32_t kValueColour = RGB(128, 128, 128);
constexpr std::uint32_t kTextColour = RGB(100, 100, 100);
constexpr std::uint32_t kScoreShadow = RGB(146, 157, 204);
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Language texts of the page.

struct GroupColours {
    std::uint32_t bellFill, line, historyFill, historyLine;
};
constexpr GroupColours kGroups[3] = {
    {RGB(225, 202, 220), RGB(135, 121, 132), RGB(215, 185, 209), RGB(151, 130, 147)},
    {RGB(209, 209, 255), RGB(125, 125, 153), RGB(179, 179, 255), RGB(126, 126, 179)},
    {RGB(247, 211, 204), RGB(148, 127, 122), RGB(243, 192, 183), RGB(171, 135, 128)},
};

// The group index also picks the bar face in QuickScanArt::bars: 0 for row 1, 1 for rows 2..4, 2
// for rows 5..7.
int GroupOf(int row) { return row == 1 ? 0 : row <= 4 ? 1 : 2; }
const GroupColours& Colours(int row) { return kGroups[GroupOf(row)]; }

QString Text(int number) { return QString::fromStdString(session::Txt(number)); }

// The page width in twips, which the point sizes follow.
double WidthTwips(const PictureSurface& page) { return PixelsToTwipsX(page.widthPx()); }

// The size is the page width in twips over the divisor, times factor. A surface twice as wide
// therefore gets text twice as large.
void SetFont(PictureSurface& page, double divisor, bool bold, bool italic = false, double factor = 1.0) {
    page.SetFontName(QStringLiteral("Arial"));
    page.SetFontBold(bold);
    page.SetFontItalic(italic);
    page.SetFontSize(WidthTwips(page) / divisor * factor);
}

void PrintAt(PictureSurface& page, double x, double y, const QString& text) {
    page.SetCurrentX(x);
    page.SetCurrentY(y);
    page.Print(text);
}

double Bottom(const PictureSurface& page, int row) { return QSPosY(page, QuickScanRowBottom(row)); }
double Top(const PictureSurface& page, int row) { return QSPosY(page, QuickScanRowTop(row)); }
double BoxH(const PictureSurface& page) { return QSPosY(page, kBoxHeight); }

// The logo is 34 % of the page width, with its height kept to the image's aspect. A null or
// zero-wide image is skipped, since its width is the divisor. The title is right-aligned at 99 %.
void DrawHeader(PictureSurface& page, const QuickScanArt& art, bool shown) {
    if (!art.logo.isNull() && art.logo.width() > 0) {
        const double w = QSPosX(page, 34);
        page.PaintPicture(art.logo, 0, 0, w, w * art.logo.height() / art.logo.width());
    }
    SetFont(page, kTitleDivisor, true, true);
    page.SetForeColor(kTitleColour);
    const QString title = Text(session::kTxtQuickScanTitle);
    PrintAt(page, QSPosX(page, 99) - page.TextWidth(title), QSPosY(page, 0.5), title);

    SetFont(page, kLabelDivisor, false);
    const QString dateLabel = Text(session::kTxtDate) + QStringLiteral(": ");
    PrintAt(page, QSPosX(page, 2.5), QSPosY(page, 4.5), Text(session::kTxtFile) + QStringLiteral(": "));
    PrintAt(page, QSPosX(page, 2.5), QSPosY(page, 6.5), dateLabel);

    page.SetForeColor(kValueColour);
    // Both values start as the no-result text. When a scan is shown they become the file name with
    // the channel's hemisphere, and the document's date and time.
    QString file = Text(session::kTxtNoResult), date = file;
    if (shown) {
        file = QString::fromStdString(session::GetFileNameOfPath(Session.SessionFilePath)) + QStringLiteral(", ") +
               Text(Evaluation.QuickScanChannelA ? session::kTxtHemisphereA : session::kTxtHemisphereB);
        const session::DocumentRecord& doc = Document.SessionDocument;
        date = QString::fromStdString(doc[session::kDocumentDate]) + QStringLiteral(", ") +
               QString::fromStdString(doc[session::kDocumentTime]);
    }
    // Both values start after the wider "Date: " label, so they line up in one column.
    const double valueX = QSPosX(page, 2.5) + page.TextWidth(dateLabel);
    PrintAt(page, valueX, QSPosY(page, 4.5), file);
    PrintAt(page, valueX, QSPosY(page, 6.5), date);
}

QString RowCaption(int row) {
    if (row == 1) return Text(session::kTxtSpreadCaption);
    // Rows 2..7 cycle through three consecutive caption texts: rows 2 and 5 use
    // kTxtMeasureCaption, rows 3 and 6 the next text, and rows 4 and 7 the one after. Rows up to 4
    // add the golden-mean text and the others the octave text.
    const int measure = session::kTxtMeasureCaption + (row - 2) % 3;
    return Text(measure) + QStringLiteral(", ") + Text(row <= 4 ? session::kTxtGoldenMean : session::kTxtOctave);
}

void DrawRowTexts(PictureSurface& page, int row) {
    const double b = Bottom(page, row), t = Top(page, row), h = BoxH(page);
    SetFont(page, kCaptionDivisor, true);
    page.SetForeColor(kTextColour);
    // The caption stands one text line above the box top.
    PrintAt(page, QSPosX(page, 10.2), t - page.TextHeight(QStringLiteral("A")), RowCaption(row));

    SetFont(page, kSmallDivisor, false);
    const double zero = page.TextWidth(QStringLiteral("0"));
    const double lineHeight = page.TextHeight(QStringLiteral("A"));
    // The time axis runs from second 14 at the left to the recording's length, right-aligned at
    // the box's right edge.
    PrintAt(page, QSPosX(page, kHistoryLeft), b, QString::fromStdString(session::FormatMinSec(kQuickScanFirstSecond)));
    const QString end = QString::fromStdString(session::FormatRecordingTime(Session.SessionSeconds));
    PrintAt(page, QSPosX(page, kHistoryRight) - page.TextWidth(end), b, end);

    // Ticks run 0..100 in steps of 20 of the box height. They are raised 2 px, like the history
    // curve, so a value meets its tick. Each label is right-aligned one "0" width left of the axis
    // and centred on its tick.
    for (int v = 0; v <= 100; v += 20) {
        const double y = b - h * v / 100.0 - PixelsToTwipsY(2);
        const QString label = QString::number(v);
        PrintAt(page, QSPosX(page, kHistoryLeft) - zero - page.TextWidth(label), y - lineHeight / 2, label);
        page.Line(QSPosX(page, 9.7), y, QSPosX(page, kHistoryLeft), y, kTextColour);
    }

    PrintAt(page, QSPosX(page, 70.2), t - lineHeight, Text(session::kTxtDistribution));
    // 0, 0.5 and 1.0 mark the distribution box's height. Both the bell peak and the tallest bar
    // come out at about 1.
    for (const double f : {0.0, 0.5, 1.0}) {
        const QString label = QString::number(f, 'f', 1);
        PrintAt(page, QSPosX(page, kDistLeft) - zero - page.TextWidth(label), b - h * f - lineHeight / 2, label);
    }
    // Each label is moved left by two thirds of the width of "50", to sit roughly under its x
    // position at 0, 50 or 100 %.
    const double shift = page.TextWidth(QStringLiteral("50")) * 2 / 3;
    for (const int v : {0, 50, 100})
        PrintAt(page, QSPosX(page, kDistLeft + kDistWidth * v / 100.0) - shift, b, QString::number(v));
}

// Draws the bottom and left edges, ten ticks below the bottom at (k + 0.5)/10 of the width, and
// short ticks at half and full height on the left.
void DrawRowFrame(PictureSurface& page, int row) {
    const double x0 = QSPosX(page, kDistLeft), w = QSPosX(page, kDistWidth);
    const double b = Bottom(page, row), t = Top(page, row), h = BoxH(page);
    page.Line(x0, b, x0 + w, b);
    page.Line(x0, b, x0, t);
    for (int k = 0; k <= 9; ++k) {
        const double x = x0 + w * (k + 0.5) / 10;
        page.Line(x, b, x, b + QSPosY(page, 0.3));
    }
    for (const double y : {b - h / 2, t}) page.Line(x0 - QSPosX(page, 0.3), y, x0, y);
}

// The reference bell over the whole box, z = -3..3, filled down to the line
// between its two ends (the fill follows the curve, so a small bell cannot
// spill over the page).
void DrawBell(PictureSurface& page, int row) {
    const GroupColours& c = Colours(row);
    const double x0 = QSPosX(page, kDistLeft), w = QSPosX(page, kDistWidth);
    const double b = Bottom(page, row), h = BoxH(page);
    std::vector<panels::CurvePoint> curve;
    for (int i = -30; i <= 30; ++i) {
        const double z = i / 10.0;
        // 61 points for z = -3.0..3.0 span the box width. The normal density (the square root is
        // √2π) is divided by 0.4, so the peak is 0.3989/0.4 ≈ 0.997 box heights. Each end is
        // exp(-4.5)/2.5066/0.4 ≈ 0.011 box heights.
        curve.push_back({x0 + w / 2 + i * w / 60, b - h * std::exp(-z * z / 2) / std::sqrt(6.2831853) / 0.4});
    }
    const double endY = curve.back().y;
    panels::FillBetweenCurveAndHorizontal(page, curve, endY, c.bellFill);
    for (std::size_t i = 1; i < curve.size(); ++i)
        page.Line(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, c.line);
    // This overdraws the base of the fill in fill colour.
    page.Line(x0, endY, x0 + w, endY, c.bellFill);
    // DrawRowFrame's lines take the fore colour, so the frame comes out in the group's line
    // colour, over the bell.
    page.SetForeColor(c.line);
    DrawRowFrame(page, row);
}

void DrawHistoryAxes(PictureSurface& page, int row) {
    const double b = Bottom(page, row), t = Top(page, row);
    page.Line(QSPosX(page, kHistoryLeft), b, QSPosX(page, kHistoryRight), b, kBlack);
    page.Line(QSPosX(page, kHistoryLeft), t - PixelsToTwipsY(2), QSPosX(page, kHistoryLeft), b, kBlack);
}

// Seconds beyond the metrics table are not drawn.
int LastSecond() { return std::min<int>(Session.SessionSeconds, analysis::kTableSeconds); }

}  // namespace

QImage QuickScanLogo(const QImage& mark) {
    constexpr int kWidth = 720, kHeight = 110;
    QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The mark fills a 102-px square inset 4 px. The name text sits to its right, vertically
    // centred in the remaining width.
    if (!mark.isNull()) p.drawImage(QRect(4, 4, kHeight - 8, kHeight - 8), mark);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(58, 84, 140));
    p.drawText(QRect(kHeight + 10, 0, kWidth - kHeight - 10, kHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Cortaviq"));
    return img;
}

double QSPosX(const PictureSurface& page, double percent) { return percent / 100.0 * page.ScaleWidth(); }
double QSPosY(const PictureSurface& page, double percent) { return percent / 100.0 * page.ScaleHeight(); }

double QuickScanRowBottom(int row) { return kFirstBottom + kRowStep * (row - 1); }
double QuickScanRowTop(int row) { return QuickScanRowBottom(row) - kBoxHeight; }

void DrawQuickScanStatic(PictureSurface& page, const QuickScanArt& art, bool shown) {
    // Texts for all rows come first; each row's frame, axes and bell follow.
    page.SetDotsPerInch(96);
    page.SetFillStyle(platform::FillTransparent);
    page.SetDrawWidth(1);
    page.Cls();
    DrawHeader(page, art, shown);
    for (int row = 1; row <= kQuickScanRows; ++row) DrawRowTexts(page, row);
    for (int row = 1; row <= kQuickScanRows; ++row) {
        DrawRowFrame(page, row);
        DrawHistoryAxes(page, row);
        DrawBell(page, row);
    }
}

void DrawQuickScanHistory(PictureSurface& page, int row, const analysis::MetricsTable& metrics) {
    const GroupColours& c = Colours(row);
    const int last = LastSecond();
    // At least two seconds (last > 14) are needed, because dx divides by their span. Otherwise
    // only the axes are drawn.
    if (last > kQuickScanFirstSecond) {
        const double b = Bottom(page, row), h = BoxH(page);
        const double dx = QSPosX(page, kHistoryRight - kHistoryLeft) / (last - kQuickScanFirstSecond);
        std::vector<panels::CurvePoint> curve;
        for (int s = kQuickScanFirstSecond; s <= last; ++s) {
            // Negative values are drawn at 0. Values above 100 are not limited and rise above the
            // box top.
            const double v = std::max(0.0, static_cast<double>(metrics(row, s)));
            curve.push_back({QSPosX(page, kHistoryLeft) + dx * (s - kQuickScanFirstSecond),
                             b - v * h / 100 - PixelsToTwipsY(2)});
        }
        panels::FillBetweenCurveAndHorizontal(page, curve, b, c.historyFill);
        for (std::size_t i = 1; i < curve.size(); ++i)
            page.Line(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, c.historyLine);
        page.Line(curve.back().x, curve.back().y, curve.back().x, b, kWhite);
    }
    // The axes are redrawn after the fill so it cannot cover them.
    DrawHistoryAxes(page, row);
}

std::string QuickScanScoreText(double score) {
    // CLng rounds half to even, so 72.5 gives "72" and -3.5 gives "-4".
    return std::to_string(platform::CLng(score));
}

void DrawQuickScanBarsAndScore(PictureSurface& page, int row, const std::array<int, 11>& counts, double score,
                               const QuickScanArt& art) {
    const double b = Bottom(page, row), h = BoxH(page);
    int tallest = 0;
    // Bars are scaled so the tallest of bins 2..10 fills the box height. With all counts zero no
    // bars are drawn, which also avoids dividing by zero.
    for (int k = 2; k <= 10; ++k) tallest = std::max(tallest, counts[static_cast<std::size_t>(k)]);
    const QImage& bar = art.bars[static_cast<std::size_t>(GroupOf(row))];
    if (tallest > 0 && !bar.isNull()) {
        for (int k = 2; k <= 10; ++k) {
            const double height = counts[static_cast<std::size_t>(k)] * h / tallest;
            // Bars of at most one pixel are skipped.
            if (height <= PixelsToTwipsY(1)) continue;
            // Bin k starts at 70 + (k - 0.5) · 2.2 % and is 22/9.5 ≈ 2.32 % wide. Bin 2 starts at
            // 73.3 % and bin 10 at 90.9 %.
            page.PaintPicture(bar, QSPosX(page, kDistLeft + (k - 0.5) * 2.2), b - height,
                              QSPosX(page, kDistWidth / 9.5), height);
        }
    }

    const QString text = QString::fromStdString(QuickScanScoreText(score));
    SetFont(page, kCaptionDivisor, true, false, kScoreSizeFactor);
    const double x = QSPosX(page, kScoreRight) - page.TextWidth(text), y = Top(page, row);
    page.SetForeColor(kScoreShadow);
    // The text is printed in the shadow colour at all nine one-pixel offsets, then in white on
    // top, which gives it an outline.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            PrintAt(page, x + PixelsToTwipsX(dx), y + PixelsToTwipsY(dy), text);
    page.SetForeColor(kWhite);
    PrintAt(page, x, y, text);
}

void DrawQuickScanRows(PictureSurface& page, const QuickScanArt& art, const analysis::MetricsTable& metrics,
                       const QuickScanResult& result, bool signedValues) {
    for (int row = 1; row <= kQuickScanRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        DrawQuickScanHistory(page, row, metrics);
        // The histogram is the same for both modes; only the score picks the signed or plain
        // table.
        DrawQuickScanBarsAndScore(page, row, result.histogram[r],
                                  signedValues ? result.signedScores[r] : result.absScores[r], art);
    }
}

int QuickScanHoverRow(double x, double y, double pageWidth, double pageHeight) {
    const double px = pageWidth / 100.0, py = pageHeight / 100.0;
    // Points outside 70..92 % across or 12..108.5 % down give 0.
    if (!(x > kDistLeft * px && x < (kDistLeft + kDistWidth) * px && y > 12 * py && y < 108.5 * py)) return 0;
    // Each band runs up from a box bottom by one row step. For y = 30 % the quotient of (30 - 21 +
    // 12.5)/12.5 = 1.72 is 1, so the row is 2.
    const int row = platform::IntDiv(y - kFirstBottom * py + kRowStep * py, kRowStep * py) + 1;
    // Below 96 % the quotient gives 8, which is held to row 7.
    return std::min(row, kQuickScanRows);
}

}  // namespace evaluation
