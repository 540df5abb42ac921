#pragma once
// The progress-report page: two stored sessions side by side on one
// picture, drawn without any window. The page's background picture carries
// the fixed artwork (section bands, column heads, empty cells); everything
// else is drawn here in percent of the page: the captions of the current
// language, the number table, the header line of the slot last picked, the
// session names in the column heads and eleven columns of bars.
//
// The page keeps one current font and fore colour, and each step sets only
// what it names, so the look of a step depends on the step before it: the
// calls below keep the order in which the window makes them.
#include <QImage>
#include <QString>

#include <array>
#include <string>

#include "app/evaluation/state.h"
#include "platform/forms/picture_surface.h"

namespace reports {

// Size of the page picture in pixels; the page keeps it whatever its window.
inline constexpr int kPageWidthPx = 631;
inline constexpr int kPageHeightPx = 865;

// Display row 1..7 -> quick-scan row: the spread, then the phi and octave
// measure of each kind next to each other.
inline constexpr std::array<int, 8> kProgressRowOrder{0, 1, 2, 5, 3, 6, 4, 7};

// Bar columns (the codes that DrawBar takes).
enum BarColumn : int {
    kBarScoreChangeA = 0,
    kBarScoreChangeB = 1,
    kBarBalance1A = 4,
    kBarBalance1B = 5,
    kBarBalance2A = 6,
    kBarBalance2B = 7,
    kBarBalanceChangeA = 8,
    kBarBalanceChangeB = 9,
    kBarLeftRight1 = 12,
    kBarLeftRight2 = 13,
    kBarLeftRightChange = 16,
};

// What the page shows of the two session slots.
struct ProgressPageData {
    evaluation::QuickScanScores signedScores;
    evaluation::QuickScanScores absScores;
    bool showSigned = false;
    int scoreSlot = 0;       // the slot whose header line a draw repaints
    int evaluationMode = 0;  // header lines only while the progress report's
    // Date and time texts (document items 3 and 4) of slots 1 and 2.
    std::array<QString, 3> dateText;
    std::array<QString, 3> timeText;
    // Slots 1 and 2 hold a session (their label names a recording): only
    // such a slot has a header line.
    std::array<bool, 3> holdsSession{};
};
// The slots' scores and texts as the program holds them now; which slots
// hold a session is the window's to say.
ProgressPageData CurrentProgressPageData();

// The number shown for (slot, channel, display row): the stored score of the
// row's quick-scan measure, signed or absolute as data.showSigned says,
// rounded half to even, with a blank where a minus would go (" 42", "-7").
QString ProgressCellText(const ProgressPageData& data, int slot, int channel, int displayRow);

// A session's name as the paper's header band prints it in the page's
// current font, narrower than `room` (page units): the whole name when it
// fits, else "…" and the longest end piece that fits with it, as the screen
// elides it on the left.
QString PaperSessionName(const platform::PictureSurface& page, const QString& name, double room);

// The page's fixed artwork, kPageWidthPx x kPageHeightPx.
QImage ProgressPagePicture();

class ProgressPage {
public:
    // page: the report page in twips with the artwork as its picture;
    // cover: the small panel that shows the session captions on screen.
    // pageWidth: the page's scale width taken when the window loaded.
    ProgressPage(platform::PictureSurface& page, platform::PictureSurface& cover, int pageWidth)
        : page_(page), cover_(cover), pageWidth_(pageWidth) {}

    double PctX(double p) const { return p / 100.0 * pageWidth_; }
    double PctY(double p) const { return p / 100.0 * page_.ScaleHeight(); }

    // Text textId at (x, y) percent; the signs choose the alignment: both
    // positive left, x < 0 centred at |x|, y < 0 right-aligned at |x|; both
    // negative (or a zero against a non-negative) prints on the cover at
    // (|x|, |y|) twips. Text 239 gets " 1:" at y 5.0 and " 2:" at y 7.5 on
    // the page, and on the cover " 1:" above 5 pixels, " 2:" below.
    void PrintTextAt(double x, double y, int textId);

    // Clears the page and the cover and prints every caption.
    void DrawTemplate();
    // Repaints the three column heads of the slot and writes the text into
    // them, cut to fit; an empty text leaves them bare.
    void DrawSessionLabel(int slot, const QString& text);
    void ClearNumberCell(int x, int y);
    void DrawBar(int column, int row, int value, bool clearOnly);
    void ClearAllBars();
    void DrawReportBars(const ProgressPageData& data);
    // Clears the header band of data.scoreSlot and, unless clearOnly, only in
    // mode 2 and only when that slot holds a session, prints ", date, time"
    // of that slot into it.
    void DrawSessionHeaderLine(const ProgressPageData& data, bool clearOnly);
    // Both slots' numbers, the header line of data.scoreSlot and all bars.
    void Draw(const ProgressPageData& data);
    // The band of both session rows, white.
    void ClearHeaderBand();

    platform::PictureSurface& page() { return page_; }

private:
    // The faces of the row labels at x 1 (outer) and x 13.5 (inner) percent.
    struct RowLabelSizes {
        double outer = 0, inner = 0;
    };
    RowLabelSizes fitRowLabels();
    void printAligned(const QString& text, double x, double y);
    void printInHeadBand(const QString& text, double centreX, double y, double bandTop);
    void filledBox(double x1, double y1, double x2, double y2, std::uint32_t colour);

    platform::PictureSurface& page_;
    platform::PictureSurface& cover_;
    int pageWidth_;
};

}  // namespace reports
