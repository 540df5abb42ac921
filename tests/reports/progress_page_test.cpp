// The page without its window: where PrintTextAt puts a text by the signs of
// its coordinates, the balance of two scores, the bars and the header line.
#include <QImage>

#include <cmath>

#include "app/reports/balance.h"
#include "app/reports/progress_page.h"
#include "platform/numbers.h"
#include "reports/progress_page_env.h"

namespace progresstest {
namespace {

// Columns and rows of the pixels that are not white; -1 when there are none.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
};
// Rows are scanned top to bottom, so top is set once at the first inked row and bottom is
// overwritten by every later one. Left needs its own minimum check because a later row can start
// further left. Right needs none, since -1 is below any column.
Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper) {
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
    return ink;
}

// Each test gets PageTest's report-sized white page in Arial 12 and the small cover surface; this
// fixture adds nothing to them.
class Page : public PageTest {};

TEST_F(Page, PrintTextAtAlignsByTheSignsOfItsCoordinates) {
    // A wide text keeps the left, centre and right edges of its ink far apart, so the alignment
    // shows by which edge sits on the anchor.
    Session.LangText.set(0, 300, "WWWW");
    struct Case {
        const char* name;
        double x, y;
        bool onCover;
        int anchor;  // the pixel column the text hangs on
        enum { Left, Centre, Right } align;
    };
    // Positive x left-aligns at px(40), negative x centres there, and negative y right-aligns so
    // the ink ends there. Both negative, or x zero, sends the text to the cover instead, with its
    // first inked column expected at 3 or 0.
    const Case cases[] = {
        {"both positive: left", 40, 20, false, px(40), Case::Left},
        {"x negative: centred", -40, 20, false, px(40), Case::Centre},
        {"y negative: right", 40, -20, false, px(40), Case::Right},
        {"both negative: on the cover", -45, -30, true, 3, Case::Left},
        {"x zero: on the cover", 0, 30, true, 0, Case::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both surfaces are cleared for each case, so InkOf tells which surface this case alone
        // drew on.
        page.Cls();
        cover.Cls();
        reports::ProgressPage(page, cover, width).PrintTextAt(c.x, c.y, 300);
        const Ink onPage = InkOf(page.Image()), onCover = InkOf(cover.Image());
        if (c.onCover) {
            EXPECT_EQ(onPage.left, -1);
            ASSERT_GE(onCover.left, 0);
            EXPECT_NEAR(onCover.left, c.anchor, 3);
            continue;
        }
        EXPECT_EQ(onCover.left, -1);
        ASSERT_GE(onPage.left, 0);
        // The y percent governs the text's top: its first inked row must fall within 6 pixels of
        // py(20).
        EXPECT_NEAR(onPage.top, py(20), 6);
        // The probed edge follows the alignment; for a centred text the ink's midpoint is used, so
        // ink from 500 to 560 gives 530.
        const int at = c.align == Case::Left ? onPage.left : c.align == Case::Right ? onPage.right : (onPage.left + onPage.right) / 2;
        EXPECT_NEAR(at, c.anchor, 3);
    }
}

TEST_F(Page, SessionCaptionsGetTheirNumberOnThePageAndOnTheCover) {
    Session.LangText.set(0, 239, "Session");
    reports::ProgressPage p(page, cover, width);
    // Clears the page, prints text 239 at x = 1 and the given y percent, and returns the ink's
    // width in pixels.
    auto widthAt = [&](double y) {
        page.Cls();
        p.PrintTextAt(1, y, 239);
        const Ink ink = InkOf(page.Image());
        return ink.right - ink.left;
    };
    // At y = 6.0 the caption prints bare. At 5.0 and 7.5 it must be wider by the width of " 1:",
    // converted from scale units to pixels.
    const int bare = widthAt(6.0);
    const int suffix = static_cast<int>(page.TextWidth(QStringLiteral(" 1:")) * page.pixelsPerUnitX());
    EXPECT_NEAR(widthAt(5.0), bare + suffix, 3);
    EXPECT_NEAR(widthAt(7.5), bare + suffix, 3);
    // On the cover by the row: " 1:" in the top row, " 2:" below.
    const int tpp = platform::TwipsPerPixelY();
    // Negative coordinates in twips put the text on the cover at pixel row yPx. The lambda returns
    // an 18-pixel strip cut at that row, so equal strips mean equal texts.
    auto coverLine = [&](double yPx) {
        cover.Cls();
        p.PrintTextAt(-6.0 * tpp, -yPx * tpp, 239);
        return cover.Image().copy(0, static_cast<int>(yPx), cover.widthPx(), 18);
    };
    // Rows 3 and 4 give the same caption. Row 24 differs from row 3, and row 5 already matches row
    // 24.
    EXPECT_EQ(coverLine(3), coverLine(4));
    EXPECT_NE(coverLine(3), coverLine(24).copy());
    EXPECT_EQ(coverLine(24), coverLine(5));
}

// The paper keeps a long name's end, where a recording's names differ, and
// marks the cut as the screen does.
TEST_F(Page, APaperSessionNameFitsWholeOrKeepsItsEndBehindAnEllipsis) {
    // This local surface hides the fixture's page, so the names are measured on a 600 by 100
    // surface with its own font.
    platform::PictureSurface page(600, 100);
    page.SetFontName(QStringLiteral("Arial"));
    page.SetFontSize(12);
    const QString mark(QChar(0x2026));
    const QString shortName = QStringLiteral("two.zri");
    const QString longName = QStringLiteral("a-rather-long-recording-name-of-the-first-session.zri");
    // The room TextWidth + 1 fits the short name whole, while a room exactly its width does not,
    // so a name must be strictly narrower than its room. A room the width of the mark alone leaves
    // no letter for the end.
    const struct {
        const char* what;
        QString name;
        double room;
        bool whole;
    } cases[] = {
        {"a short name", shortName, page.TextWidth(shortName) + 1, true},
        {"a name one twip too wide", shortName, page.TextWidth(shortName), false},
        {"a long name", longName, page.TextWidth(longName) / 3, false},
        {"no room for a letter", longName, page.TextWidth(mark), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString piece = reports::PaperSessionName(page, c.name, c.room);
        if (c.whole) {
            EXPECT_EQ(piece, c.name);
            continue;
        }
        ASSERT_TRUE(piece.startsWith(mark)) << piece.toStdString();
        // mid(1) drops the leading mark, leaving the kept tail of the name.
        const QString end = piece.mid(1);
        EXPECT_TRUE(c.name.endsWith(end)) << piece.toStdString();
        EXPECT_LT(end.size(), c.name.size());
        // The piece fits with its mark, and one letter more would not.
        if (!end.isEmpty()) {
            EXPECT_LT(page.TextWidth(piece), c.room);
        }
        // right(end.size() + 1) takes one more letter from the name's end; with an empty end, this
        // is the name's last letter.
        EXPECT_GE(page.TextWidth(mark + c.name.right(end.size() + 1)), c.room);
    }
}

TEST_F(Page, BalanceOfTwoScores) {
    struct Case {
        double a, b, balance;
    };
    const Case cases[] = {
        {-30, 40, 100}, {30, -40, -100}, {30, 40, 10}, {0, 0, 0}, {-30, -40, 10}, {-20, 10, 100 + 70}, {60, -50, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " against " << c.b);
        // Each listed balance passes through the same clamp, so -20 against 10 lists 170 and
        // expects 100.
        EXPECT_EQ(reports::ScoreBalance(c.a, c.b), std::clamp(c.balance, -100.0, 100.0));
    }
}

TEST_F(Page, AFullBarFillsItsHalfCellBesideTheCentreStrip) {
    reports::ProgressPage p(page, cover, width);
    // Phi/octave balance of session 1, channel A, row 1: centre 24.6, half 3.6.
    const int cy = py(53.5 + 3.47);
    const int cx = px(24.6), gap = px(0.4), half = px(3.6);
    for (int value : {100, -100}) {
        SCOPED_TRACE(value);
        page.Cls();
        p.DrawBar(reports::kBarBalance1A, 1, value, false);
        // A positive value draws red to the right of the centre and a negative one draws blue to
        // the left; s mirrors every probe to that side.
        const QRgb ink = value > 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        const int s = value > 0 ? 1 : -1;
        // The probes are the first pixel past the strip and the last pixel inside the half cell,
        // both inked. Two pixels past the half cell, the centre itself and the opposite side are
        // probed for paper.
        EXPECT_EQ(page.Image().pixel(cx + s * (gap + 1), cy), ink);
        EXPECT_EQ(page.Image().pixel(cx + s * (half - 1), cy), ink);
        EXPECT_EQ(page.Image().pixel(cx + s * (half + 2), cy), kPaper);
        EXPECT_EQ(page.Image().pixel(cx, cy), kPaper);
        EXPECT_EQ(page.Image().pixel(cx - s * (gap + 2), cy), kPaper);
        // The clear leaves the centre strip.
        page.PSet(page.fromPixelX(cx), page.fromPixelY(cy), 0x00FF00);
        p.DrawBar(reports::kBarBalance1A, 1, 0, true);
        EXPECT_EQ(InkOf(page.Image()).left, cx);
    }
}

TEST_F(Page, TwoEqualSessionsDrawNoBars) {
    for (int ch = 1; ch <= 2; ++ch)
        for (int r = 1; r <= 7; ++r) {
            // Both slots get the same signed scores with alternating signs (-10, 20, -30 and so
            // on), so every change between them is zero.
            Evaluation.SignedScores(1, ch, r) = Evaluation.SignedScores(2, ch, r) = (r % 2 ? -1 : 1) * 10.0 * r;
        }
    reports::ProgressPage p(page, cover, width);
    reports::ProgressPageData data = reports::CurrentProgressPageData();
    // The page after clearing is the reference; any change drawn afterwards in the change columns
    // counts as a bar.
    p.ClearAllBars();
    const QImage cleared = page.Image();
    p.DrawReportBars(data);
    // The balances themselves are drawn, the change columns stay empty.
    const QImage drawn = page.Image();
    EXPECT_NE(drawn, cleared);
    // Each change column spans 7.5 % either side of its centre, from 19.15 % to 99 % of the
    // height. The first differing pixel fails the test once and ends it.
    for (double centre : {72.4, 90.4, 81.4})
        for (int y = py(19.15); y < py(99); ++y)
            for (int x = px(centre) - px(7.5); x <= px(centre) + px(7.5); ++x)
                if (drawn.pixel(x, y) != cleared.pixel(x, y)) {
                    ADD_FAILURE() << "change bar at " << x << ", " << y;
                    return;
                }
}

TEST_F(Page, TheHeaderLineShowsOnlyForTheProgressSessions) {
    // Slot 2's document row gets a date and time, so its header line has text to draw.
    Reports.SessionDocumentTable[2][3] = "13.03.2026";
    Reports.SessionDocumentTable[2][4] = "11:00";
    reports::ProgressPage p(page, cover, width);
    const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {2, false}};
    for (auto [mode, holds] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " holds " << holds);
        page.Cls();
        // The page is filled green, so pixels the header line whitens read as paper and pixels it
        // leaves alone stay green.
        page.Line(0, 0, page.ScaleWidth(), page.ScaleHeight(), 0x00FF00, platform::LineShape::FilledBox);
        reports::ProgressPageData data = reports::CurrentProgressPageData();
        data.evaluationMode = mode;
        data.scoreSlot = 2;
        data.holdsSession[2] = holds;
        p.DrawSessionHeaderLine(data, false);
        // The band of slot 2 is white, with grey text only in mode 2 and
        // only while the slot holds a session.
        bool grey = false, white = false;
        for (int y = py(7.5) + 1; y < py(9.5); ++y)
            for (int x = px(49) + 1; x < px(85); ++x) {
                const QRgb c = page.Image().pixel(x, y);
                white |= c == kPaper;
                // Grey means red equal to green and below 200. The green fill (red 0, green 255)
                // and white (red 255) both fail this, so only drawn text counts.
                grey |= qRed(c) < 200 && qRed(c) == qGreen(c);
            }
        EXPECT_TRUE(white);
        EXPECT_EQ(grey, mode == 2 && holds);
        // Slot 1's band is not touched.
        EXPECT_EQ(page.Image().pixel(px(60), py(6)), qRgb(0, 255, 0));
    }
}

}  // namespace
}  // namespace progresstest
