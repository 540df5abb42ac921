/*
 * Draws the two-session progress page onto picture surfaces in percent of the page, over a fixed
 * artwork image built by ProgressPagePicture whose cell and band positions match the ones the
 * drawing code uses. CurrentProgressPageData copies the global Evaluation and Reports state into a
 * ProgressPageData, and Draw turns that into number cells, the header line and bars. BarOf holds
 * the geometry shared by the artwork's bar cells and DrawBar. DrawTemplate prints every caption,
 * fitting the row-label sizes first and placing head texts through printInHeadBand. Font, colour
 * and fill settings persist on the surface between steps, so each routine sets what it relies on.
 */
#include "app/reports/progress_page.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "app/reports/balance.h"
#include "app/reports/state.h"
#include "app/session/caption_text.h"
#include "app/session/session_document.h"
#include "platform/forms/caption_fit.h"
#include "platform/numbers.h"

namespace reports {

namespace {

using platform::LineShape;

// Colours are packed with red in the lowest byte and blue in the highest, as the RGB notes beside
// them show; kRed is therefore 0x0000FF.
constexpr std::uint32_t kCaptionColour = 0x868466;     // RGB(102, 132, 134)
constexpr std::uint32_t kTitleColour = 0x9F9D79;       // RGB(121, 157, 159)
constexpr std::uint32_t kGrey = 0x808080;              // RGB(128, 128, 128)
constexpr std::uint32_t kNumberColour = 0x646464;      // RGB(100, 100, 100)
constexpr std::uint32_t kHeadColour = 0xAC797B;        // RGB(123, 121, 172)
constexpr std::uint32_t kBarColour = 0x7D5792;         // RGB(146, 87, 125)
constexpr std::uint32_t kBarDownColour = 0xAAAAAA;     // RGB(170, 170, 170)
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Caption id of the session rows; PrintTextAt appends " 1:" or " 2:" to it by position.
constexpr int kSessionText = 239;
// The column heads' bands of the three sections (percent of the height) and
// the line their white texts are designed on.
constexpr std::array<double, 3> kHeadBandTop{16.1, 50.4, 71.0};
// Each designed text line lies 0.3 or 0.4 percent above its band's top (15.7 against 16.1);
// printInHeadBand measures the ink from there and moves the text only when the ink leaves the
// band.
constexpr std::array<double, 3> kHeadTextY{15.7, 50.1, 70.6};
constexpr double kHeadBandHeight = 2.2;
// The row labels' columns and the first number cell's left edge, percent of
// the width; the face the labels are designed in and the room kept free
// after them.
constexpr double kOuterLabelX = 1, kInnerLabelX = 13.5, kNumberCellLeft = 21.2, kRowLabelGap = 0.5;
// Start size for fitting the row labels, and the size DrawTemplate restores once they are printed.
constexpr double kRowLabelPoints = 14;

// A bar column: centre and half width in percent of the width, the base of
// its rows in percent of the height, and its colours by the value's sign.
struct BarGeometry {
    // A centre of 0 in the templates below is replaced through `at`; only leftRightChange keeps
    // its own centre.
    double centre, base, half;
    std::uint32_t up, down;
};

// Maps a BarColumn code to its static geometry, or nullptr for any other code, which DrawBar takes
// as nothing to draw; ProgressPagePicture calls it only with listed codes.
const BarGeometry* BarOf(int column) {
    static const BarGeometry score{0, 19.15, 7.7, kBarColour, kBarDownColour};
    static const BarGeometry balance{0, 53.5, 3.6, kRed, kBlue};
    static const BarGeometry balanceChange{0, 53.5, 7.7, kBarColour, kBarDownColour};
    static const BarGeometry leftRight{0, 71.45, 7.5, kBarColour, kBarColour};
    static const BarGeometry leftRightChange{81.4, 71.45, 15.4, kBarColour, kBarDownColour};
    // Takes the template by value, so the five templates share base, half width and colours while
    // each column gets its own centre.
    auto at = [](BarGeometry g, double centre) {
        g.centre = centre;
        return g;
    };
    // Built once on the first call; its order is the order of the switch cases below.
    static const BarGeometry columns[] = {
        at(score, 72.4),         at(score, 90.4),         at(balance, 24.6),       at(balance, 34.8),
        at(balance, 46.5),       at(balance, 56.6),       at(balanceChange, 72.4), at(balanceChange, 90.4),
        at(leftRight, 29.7),     at(leftRight, 51.6),     leftRightChange,
    };
    switch (column) {
    case kBarScoreChangeA: return &columns[0];
    case kBarScoreChangeB: return &columns[1];
    case kBarBalance1A: return &columns[2];
    case kBarBalance1B: return &columns[3];
    case kBarBalance2A: return &columns[4];
    case kBarBalance2B: return &columns[5];
    case kBarBalanceChangeA: return &columns[6];
    case kBarBalanceChangeB: return &columns[7];
    case kBarLeftRight1: return &columns[8];
    case kBarLeftRight2: return &columns[9];
    case kBarLeftRightChange: return &columns[10];
    default: return nullptr;
    }
}

// Row r of a column is centred at base + r x 3.47 percent: score row 1 at 19.15 + 3.47 = 22.62,
// row 7 at 43.44.
constexpr double kBarRowStep = 3.47;
constexpr double kBarHalfHeight = 0.7;
constexpr double kBarGap = 0.4;

// Scores reach here within -100..100 (the header reader refuses others); a
// value past 32 bits would be an overflow, never a wrapped number.
int RoundToInt(double v) { return platform::CLng(v); }

QString DocumentText(const std::string& item) { return QString::fromStdString(session::DocumentTextShown(item)); }

}  // namespace

// Reads the global Evaluation and Reports state; holdsSession stays all false for the window to
// set, and index 0 of the date and time arrays is left empty.
ProgressPageData CurrentProgressPageData() {
    ProgressPageData d;
    d.signedScores = Evaluation.SignedScores;
    d.absScores = Evaluation.AbsScores;
    d.showSigned = Evaluation.ShowSignedValues;
    d.scoreSlot = Evaluation.ActiveSessionSlot;
    d.evaluationMode = Evaluation.EvaluationMode;
    for (int s = 1; s <= 2; ++s) {
        d.dateText[s] = DocumentText(Reports.SessionDocumentTable[s][session::kDocumentDate]);
        d.timeText[s] = DocumentText(Reports.SessionDocumentTable[s][session::kDocumentTime]);
    }
    return d;
}

QString ProgressCellText(const ProgressPageData& data, int slot, int channel, int displayRow) {
    const evaluation::QuickScanScores& table = data.showSigned ? data.signedScores : data.absScores;
    // The display row goes through kProgressRowOrder first: display row 3 shows quick-scan row 5.
    return platform::PrintNumber(RoundToInt(table(slot, channel, kProgressRowOrder[static_cast<std::size_t>(displayRow)])));
}

// --- artwork ---------------------------------------------------------------------

QImage ProgressPagePicture() {
    // Pixel artwork; box turns percent into pixels by rounding each edge on its own, so boxes
    // given the same percent edge meet on the same pixel (x 1 percent gives 6.31, pixel 6).
    QImage img(kPageWidthPx, kPageHeightPx, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    auto box = [&](double x1, double y1, double x2, double y2, QRgb colour) {
        const int l = RoundToInt(x1 * kPageWidthPx / 100), t = RoundToInt(y1 * kPageHeightPx / 100);
        const int r = RoundToInt(x2 * kPageWidthPx / 100), b = RoundToInt(y2 * kPageHeightPx / 100);
        p.fillRect(QRect(l, t, r - l, b - t), QColor::fromRgb(colour));
    };
    const QRgb band = qRgb(232, 236, 238), table = qRgb(242, 242, 242), head = qRgb(123, 121, 172);
    const QRgb strip = qRgb(200, 200, 200);
    // Title rule and the session rows' frame.
    box(1, 4.2, 99, 4.4, qRgb(121, 157, 159));
    box(1, 10.0, 99, 10.2, qRgb(121, 157, 159));
    // Section bands with the heads of the session and change columns.
    for (double top : {12.6, 46.9, 67.4}) box(0, top, 100, top + 3.1, band);
    for (double top : kHeadBandTop) {
        box(19.8, top, 39.8, top + kHeadBandHeight, head);
        box(41.7, top, 61.7, top + kHeadBandHeight, head);
        box(63.5, top, 99.5, top + kHeadBandHeight, head);
    }
    // Number table: one cell per session and channel on every row.
    box(0.5, 21.0, 62, 45.3, table);
    // White number cells from end - 6.0 to end + 0.8 percent, the span ClearNumberCell repaints;
    // the ends equal Draw's x = -5 + 21.9 x slot + 10.3 x channel (slot 2, channel 1: 49.1).
    for (int i = 1; i <= 7; ++i)
        for (double end : {27.2, 37.5, 49.1, 59.4}) box(end - 6.0, 18 + i * 3.45, end + 0.8, 18 + i * 3.45 + 2.5, qRgb(255, 255, 255));
    // Bar cells with their centre strips.
    auto cells = [&](int column, int rows) {
        // Each bar cell gets a grey frame 0.3 percent wider on every side, a white inside and a
        // grey centre strip 2 x kBarGap wide, the strip DrawBar leaves uncovered.
        const BarGeometry& g = *BarOf(column);
        for (int r = 1; r <= rows; ++r) {
            const double cy = g.base + r * kBarRowStep;
            box(g.centre - g.half - 0.3, cy - kBarHalfHeight - 0.3, g.centre + g.half + 0.3, cy + kBarHalfHeight + 0.3, table);
            box(g.centre - g.half, cy - kBarHalfHeight, g.centre + g.half, cy + kBarHalfHeight, qRgb(255, 255, 255));
            box(g.centre - kBarGap, cy - kBarHalfHeight, g.centre + kBarGap, cy + kBarHalfHeight, strip);
        }
    };
    // Score, left/right and left/right change columns have seven rows; codes 4..9 below have
    // three, the same counts ClearAllBars clears.
    for (int c : {0, 1, 12, 13, 16}) cells(c, 7);
    for (int c = 4; c <= 9; ++c) cells(c, 3);
    return img;
}

// --- drawing ---------------------------------------------------------------------

void ProgressPage::filledBox(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    // Sets fore colour, fill colour and solid fill, and leaves them set for the steps that follow.
    page_.SetForeColor(colour);
    page_.SetFillColor(colour);
    page_.SetFillStyle(platform::FillSolid);
    page_.Line(x1, y1, x2, y2, std::nullopt, LineShape::FilledBox);
}

// Applies the sign rules that PrintTextAt documents; a call matching none of them, such as x 0
// with y positive, prints nothing.
void ProgressPage::printAligned(const QString& text, double x, double y) {
    if (x > 0 && y > 0) {
        page_.SetCurrentX(PctX(x));
        page_.SetCurrentY(PctY(y));
    } else if (x < 0 && y >= 0) {
        page_.SetCurrentX(PctX(-x) - page_.TextWidth(text) / 2);
        page_.SetCurrentY(PctY(std::abs(y)));
    } else if (x >= 0 && y < 0) {
        page_.SetCurrentX(PctX(x) - page_.TextWidth(text));
        page_.SetCurrentY(PctY(-y));
    } else {
        return;
    }
    page_.Print(text);
}

// The white texts of the column heads stand on the heads' dark band; on the
// white above or below it a glyph's part is lost (the dots of an umlaut).
// The text keeps its designed line when it fits there, else moves the least
// it must, and gets smaller only when it is taller than the band. The size
// the caller set stays for the steps after.
void ProgressPage::printInHeadBand(const QString& text, double centreX, double y, double bandTop) {
    // Saved so the caller's size comes back after any shrinking below.
    const double size = page_.FontSize();
    // Inclusive pixel rows of the band: the row of its bottom edge is the first one outside it.
    const int bandFirst = page_.toPixelY(PctY(bandTop));
    const int bandLast = page_.toPixelY(PctY(bandTop + kHeadBandHeight)) - 1;
    const double pointPerPixel = 72.0 / page_.DotsPerInch();
    std::pair<int, int> ink = page_.TextInkRowsPx(text);
    // Shrinks by one pixel's worth of points while the ink is taller than the band and the size is
    // above two pixels.
    for (double smaller = size; ink.second - ink.first > bandLast - bandFirst && smaller > 2 * pointPerPixel;) {
        smaller -= pointPerPixel;
        page_.SetFontSize(smaller);
        ink = page_.TextInkRowsPx(text);
    }
    int top = page_.toPixelY(PctY(y));
    // Shifts only when the ink rows form a range. The bottom check runs first and the top check
    // last, so ink still taller than the band starts at the band's top. Example: band rows
    // 139..157, top 136, ink rows 2..14: the bottom 150 fits, but the ink top 138 is above 139, so
    // top becomes 137.
    if (ink.first <= ink.second) {
        if (top + ink.second > bandLast) top = bandLast - ink.second;
        if (top + ink.first < bandFirst) top = bandFirst - ink.first;
    }
    page_.SetCurrentX(PctX(centreX) - page_.TextWidth(text) / 2);
    // Converts the pixel row back into page units for the print position.
    page_.SetCurrentY(page_.fromPixelY(top));
    page_.Print(text);
    page_.SetFontSize(size);
}

void ProgressPage::PrintTextAt(double x, double y, int textId) {
    QString text = session::CaptionText(textId);
    // The same sign tests as printAligned; anything else goes to the cover in twips.
    const bool onPage = (x > 0 && y > 0) || (x < 0 && y >= 0) || (x >= 0 && y < 0);
    if (!onPage) {
        // The cover's two captions sit 3 and 24 pixels down, so the first gets " 1:" and the
        // second " 2:".
        const bool first = std::abs(y) < platform::PixelsToTwipsY(5);
        cover_.SetCurrentX(std::abs(x));
        cover_.SetCurrentY(std::abs(y));
        cover_.Print(text + (first ? QStringLiteral(" 1:") : QStringLiteral(" 2:")));
        return;
    }
    // Exact comparisons that match the y values DrawTemplate passes for the two session rows.
    if (textId == kSessionText && y == 5.0) text += QStringLiteral(" 1:");
    if (textId == kSessionText && y == 7.5) text += QStringLiteral(" 2:");
    printAligned(text, x, y);
}

void ProgressPage::DrawTemplate() {
    page_.SetForeColor(kCaptionColour);
    page_.SetFontName(QStringLiteral("Arial"));
    // Cls runs after the fore colour and font name are set; the size, bold and italic settings
    // come after it.
    page_.Cls();
    page_.SetFontSize(12);
    page_.SetFontBold(true);
    // The page title below leaves the font italic; the captions of the next
    // template start upright, whatever ran in between.
    page_.SetFontItalic(false);
    PrintTextAt(1, 5.0, kSessionText);
    PrintTextAt(1, 7.5, kSessionText);

    page_.SetFontBold(false);
    struct At {
        int text;
        double x, y;
    };
    // Captions 451..454 sit in the outer column (x 1) and 455/456 in the inner one (x 13.5),
    // repeated for the first and third sections; the second section has only outer labels.
    static const At rowLabels[] = {
        {451, 1, 21.8},    {452, 1, 26.7},    {453, 1, 33.7},    {454, 1, 40.7},    {455, 13.5, 25.3},
        {456, 13.5, 28.7}, {455, 13.5, 32.3}, {456, 13.5, 35.7}, {455, 13.5, 39.3}, {456, 13.5, 42.7},
        {452, 1, 56.2},    {453, 1, 59.6},    {454, 1, 63.0},    {451, 1, 74.1},    {452, 1, 79.0},
        {453, 1, 86.0},    {454, 1, 93.0},    {455, 13.5, 77.6}, {456, 13.5, 81.0}, {455, 13.5, 84.6},
        {456, 13.5, 88.0}, {455, 13.5, 91.6}, {456, 13.5, 95.0},
    };
    const RowLabelSizes sizes = fitRowLabels();
    for (const At& a : rowLabels) {
        // An x below kInnerLabelX means the outer column.
        page_.SetFontSize(a.x < kInnerLabelX ? sizes.outer : sizes.inner);
        PrintTextAt(a.x, a.y, a.text);
    }
    page_.SetFontSize(kRowLabelPoints);

    page_.SetForeColor(kWhite);
    // Caption 245 goes in each section's change column, whose band runs from 63.5 to 99.5 with its
    // centre at 81.5.
    for (std::size_t i = 0; i < kHeadBandTop.size(); ++i)
        printInHeadBand(session::CaptionText(245), 81.5, kHeadTextY[i], kHeadBandTop[i]);

    page_.SetForeColor(kGrey);
    page_.SetFontSize(10);
    page_.SetFontBold(true);
    // The y members here go unused; the loop below supplies each section's head line, and the
    // negative x centres each text.
    static const At heads[] = {{247, 24.7, 0}, {248, 34.9, 0}, {247, 46.6, 0}, {248, 56.7, 0}, {247, 72.4, 0}, {248, 90.5, 0}};
    for (double y : {18.8, 53.2})
        for (const At& a : heads) PrintTextAt(-a.x, y, a.text);

    page_.SetFontSize(16);
    PrintTextAt(-40.7, 13.0, 242);
    PrintTextAt(-40.7, 47.3, 243);
    PrintTextAt(-40.7, 67.8, 244);

    page_.SetFontSize(18);
    page_.SetFontItalic(true);
    page_.SetForeColor(kTitleColour);
    // With a negative y this is right-aligned, ending at 99 percent of the width and 0.5 percent
    // down; it leaves the font italic.
    PrintTextAt(99, -0.5, 175);

    cover_.SetFontName(QStringLiteral("Arial"));
    cover_.SetFontSize(12);
    cover_.SetFontBold(false);
    cover_.SetForeColor(kTitleColour);
    cover_.Cls();
    // Both coordinates are negative, so these go to the cover, 6 pixels from the left, converted
    // to twips.
    PrintTextAt(-platform::PixelsToTwipsX(6), -platform::PixelsToTwipsY(3), kSessionText);
    PrintTextAt(-platform::PixelsToTwipsX(6), -platform::PixelsToTwipsY(24), kSessionText);
}

ProgressPage::RowLabelSizes ProgressPage::fitRowLabels() {
    // Each column of labels takes one face, the largest at which its widest
    // text ends before what stands right of it: the outer labels before the
    // inner ones, which share their rows; the inner ones before the number
    // cells and the left/right bars.
    auto fitted = [this](std::initializer_list<int> texts, double room) {
        // FittedPoints gets the start size, the floor and a measure that sets each tried size and
        // returns the widest caption's width; the last size it tries stays set on the page.
        return platform::FittedPoints(kRowLabelPoints, platform::kCaptionFloorPoints, room, [&](double p) {
            page_.SetFontSize(p);
            double widest = 0;
            for (int t : texts) widest = std::max(widest, page_.TextWidth(session::CaptionText(t)));
            return widest;
        });
    };
    RowLabelSizes sizes;
    // The outer labels get 13.5 - 1 - 0.5 = 12 percent of the width; the inner ones get 21.2 -
    // 13.5 - 0.5 = 7.2 percent.
    sizes.outer = fitted({451, 452, 453, 454}, PctX(kInnerLabelX - kOuterLabelX - kRowLabelGap));
    sizes.inner = fitted({455, 456}, PctX(kNumberCellLeft - kInnerLabelX - kRowLabelGap));
    return sizes;
}

QString PaperSessionName(const platform::PictureSurface& page, const QString& name, double room) {
    if (page.TextWidth(name) < room) return name;
    const QString mark(QChar(0x2026));
    qsizetype n = 0;
    while (n < name.size() && page.TextWidth(mark + name.right(n + 1)) < room) ++n;
    return mark + name.right(n);
}

void ProgressPage::DrawSessionLabel(int slot, const QString& text) {
    // Any slot other than 1 takes slot 2's columns.
    const double left = slot == 1 ? 19.8 : 41.7;
    // Repaints all three bands before the empty check, so an empty text wipes the previous label.
    for (double top : kHeadBandTop) filledBox(PctX(left), PctY(top), PctX(left + 20), PctY(top + kHeadBandHeight), kHeadColour);
    if (text.isEmpty()) return;
    int n = 1;
    while (page_.TextWidth(text.left(n)) < PctX(19) && n < text.size()) ++n;
    const QString piece = text.left(n);
    page_.SetForeColor(kWhite);
    page_.SetFontSize(14);
    page_.SetFontItalic(false);
    page_.SetFontBold(false);
    for (std::size_t i = 0; i < kHeadBandTop.size(); ++i)
        printInHeadBand(piece, slot == 1 ? 29.8 : 51.7, kHeadTextY[i], kHeadBandTop[i]);
}

void ProgressPage::ClearNumberCell(int x, int y) {
    // x and y are page units of the cell's right and top edges; the box spans 0.8 percent right to
    // 6 percent left, like the artwork's cell.
    filledBox(x + PctX(0.8), y, x - PctX(6.0), y + PctY(2.5), kWhite);
}

void ProgressPage::DrawBar(int column, int row, int value, bool clearOnly) {
    const BarGeometry* g = BarOf(column);
    if (!g) return;
    const double cx = PctX(g->centre), cy = PctY(g->base + row * kBarRowStep);
    const double h = PctY(kBarHalfHeight), gap = PctX(kBarGap), w = PctX(g->half);
    if (clearOnly) {
        // Clearing paints both halves white but keeps the centre strip.
        filledBox(cx - gap, cy - h, cx - w, cy + h, kWhite);
        filledBox(cx + gap, cy - h, cx + w, cy + h, kWhite);
        return;
    }
    // Positive values use the up colour and grow right of the strip; zero and negative values use
    // the down colour and grow left.
    const std::uint32_t colour = value > 0 ? g->up : g->down;
    page_.SetForeColor(colour);
    page_.SetFillColor(colour);
    page_.SetFillStyle(platform::FillSolid);
    const double offset = value > 0 ? gap : -gap;
    // A value of ±100 fills the half width less the gap. Example: score column, value -50: (7.7 -
    // 0.4) x -0.5 = -3.65 percent, drawn leftward from 0.4 percent left of the centre.
    const double length = (w - gap) * value / 100.0;
    // A zero length draws nothing, leaving the cell as it was.
    if (length != 0) page_.Line(cx + offset, cy - h, cx + offset + length, cy + h, std::nullopt, LineShape::FilledBox);
}

void ProgressPage::ClearAllBars() {
    for (int r = 1; r <= 7; ++r) {
        DrawBar(kBarScoreChangeA, r, 0, true);
        DrawBar(kBarScoreChangeB, r, 0, true);
    }
    for (int c = kBarBalance1A; c <= kBarBalanceChangeB; ++c)
        for (int r = 1; r <= 3; ++r) DrawBar(c, r, 0, true);
    for (int c : {kBarLeftRight1, kBarLeftRight2, kBarLeftRightChange})
        for (int r = 1; r <= 7; ++r) DrawBar(c, r, 0, true);
}

void ProgressPage::DrawReportBars(const ProgressPageData& data) {
    // Bars always use signed scores, whatever showSigned says.
    const evaluation::QuickScanScores& S = data.signedScores;
    for (int r = 1; r <= 7; ++r) {
        const int h = kProgressRowOrder[r];
        for (int ch = 1; ch <= 2; ++ch)
            DrawBar(ch == 1 ? kBarScoreChangeA : kBarScoreChangeB, r,
                    RoundToInt(ClampToHundred(std::abs(S(2, ch, h)) - std::abs(S(1, ch, h)))), false);
    }
    int P[3][3][4] = {};  // [session][channel][kind]
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 3; ++k)
            for (int ch = 1; ch <= 2; ++ch) {
                // Balance of quick-scan rows k+1 and k+4 (k 1: rows 2 and 5); the column 2s+1+ch
                // gives 4 and 5 for slot 1 and 6 and 7 for slot 2.
                P[s][ch][k] = RoundToInt(ScoreBalance(S(s, ch, k + 1), S(s, ch, k + 4)));
                DrawBar(2 * s + 1 + ch, k, P[s][ch][k], false);
            }
    for (int k = 1; k <= 3; ++k) {
        // Unlike the score change, these take slot 1's absolute balance minus slot 2's.
        DrawBar(kBarBalanceChangeA, k, std::abs(P[1][1][k]) - std::abs(P[2][1][k]), false);
        DrawBar(kBarBalanceChangeB, k, std::abs(P[1][2][k]) - std::abs(P[2][2][k]), false);
    }
    int Q[3][8] = {};
    for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 7; ++r) {
            const int h = kProgressRowOrder[r];
            // Balance of channel 1 against channel 2 on each display row's quick-scan row.
            Q[s][r] = RoundToInt(ScoreBalance(S(s, 1, h), S(s, 2, h)));
            DrawBar(s == 1 ? kBarLeftRight1 : kBarLeftRight2, r, Q[s][r], false);
        }
    for (int r = 1; r <= 7; ++r) DrawBar(kBarLeftRightChange, r, std::abs(Q[1][r]) - std::abs(Q[2][r]), false);
}

void ProgressPage::DrawSessionHeaderLine(const ProgressPageData& data, bool clearOnly) {
    page_.SetForeColor(kWhite);
    page_.SetFillColor(kWhite);
    page_.SetFillStyle(platform::FillSolid);
    page_.SetFontSize(12);
    const int slot = data.scoreSlot;
    // Whites out the slot's header area from 49 to 85 percent and leaves the print position there
    // in grey; other slots paint nothing.
    if (slot == 1) {
        page_.Line(PctX(49), PctY(5), PctX(85), PctY(7), std::nullopt, LineShape::FilledBox);
        page_.SetForeColor(kGrey);
        page_.SetCurrentX(PctX(49));
        page_.SetCurrentY(PctY(5));
    } else if (slot == 2) {
        page_.Line(PctX(49), PctY(7.5), PctX(85), PctY(9.5), std::nullopt, LineShape::FilledBox);
        page_.SetForeColor(kGrey);
        page_.SetCurrentX(PctX(49));
        page_.SetCurrentY(PctY(7.4));
    }
    // The clearing above happens in every case; the text is printed only after these checks pass.
    if (clearOnly || data.evaluationMode != evaluation::kEvaluationProgressReport || slot < 1 || slot > 2) return;
    // A slot emptied or never filled keeps its band blank: its texts belong
    // to no session shown.
    if (!data.holdsSession[static_cast<std::size_t>(slot)]) return;
    page_.Print(QStringLiteral(", ") + data.dateText[static_cast<std::size_t>(slot)] + QStringLiteral(", ") +
                data.timeText[static_cast<std::size_t>(slot)]);
}

void ProgressPage::Draw(const ProgressPageData& data) {
    // The page is set to keep what is drawn before anything is painted.
    page_.SetAutoRedraw(true);
    page_.SetFontSize(14);
    page_.SetFontItalic(false);
    for (int slot = 1; slot <= 2; ++slot)
        for (int ch = 1; ch <= 2; ++ch)
            for (int i = 1; i <= 7; ++i) {
                const QString text = ProgressCellText(data, slot, ch, i);
                // Aligned by the digits: the sign's place sticks out right.
                const QString digits = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
                // Example: slot 1, channel 2 gives -5 + 21.9 + 20.6 = 37.5 percent, the right edge
                // of the artwork's cell.
                const int x = RoundToInt(PctX(-5 + slot * 21.9 + ch * 10.3));
                const int y = RoundToInt(PctY(18 + i * 3.45));
                // The old number is whited out first, because a shorter new text would not cover
                // it.
                ClearNumberCell(x, y);
                page_.SetForeColor(kNumberColour);
                page_.SetCurrentX(x - RoundToInt(page_.TextWidth(digits)));
                page_.SetCurrentY(y);
                page_.Print(text);
            }
    // The header line goes before the bars; every bar cell is cleared before any is redrawn, so a
    // bar that became shorter loses its old length.
    DrawSessionHeaderLine(data, false);
    ClearAllBars();
    DrawReportBars(data);
}

// Spans the full width from 5.1 to 9.7 percent, covering both slots' header lines.
void ProgressPage::ClearHeaderBand() { filledBox(PctX(0), PctY(5.1), PctX(100), PctY(9.7), kWhite); }

}  // namespace reports
