// The fast paths of the picture surface give the pixels of the plain ones:
// row fills in every draw mode, printed text copied from a cache, the
// flood fill with marks kept between calls, a Cls that reuses its buffer
// and copies its background picture, pixel rectangles set directly; a
// drawing routine of many calls asks for one repaint of what changed, and a
// picture box partly covered shows its surface exactly.
#include "platform/forms/picture_surface.h"
#include "platform/forms/picturebox.h"

#include <QCoreApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/wait.h"
#include "platform/numbers.h"
#include "picture/surface_env.h"

using namespace platform;

namespace {

using namespace surfacetest;

// The raster operation of a mode, bit by bit from its definition: bit 3 of
// (mode - 1) is the result for pen 1 on display 1, bit 2 pen 1 on 0, bit 1
// pen 0 on 1, bit 0 pen 0 on 0.
std::uint32_t Rop(int mode, std::uint32_t pen, std::uint32_t dst) {
    const unsigned t = static_cast<unsigned>(mode - 1);
    std::uint32_t r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const bool p = (pen >> bit) & 1u, d = (dst >> bit) & 1u;
        const unsigned sel = p ? (d ? 8u : 4u) : (d ? 2u : 1u);
        if (t & sel) r |= 1u << bit;
    }
    return r;
}

TEST(SurfaceFastPaths, FilledBoxesAndLinesFollowEveryDrawModeOnAnyScreen) {
    const std::uint32_t pen = 0x3CF00A;
    for (int mode = DrawBlackness; mode <= DrawWhiteness; ++mode) {
        SCOPED_TRACE(mode);
        PictureSurface s = pixelSurface(32, 8);
        // A screen of many colours under the box.
        for (int x = 0; x < 32; ++x) s.Line(x, 0, x, 8, static_cast<std::uint32_t>(x * 0x0B1F27) & 0xFFFFFF);
        const QImage before = s.Image().copy();
        s.SetDrawMode(mode);
        s.Line(2, 1, 29, 3, pen, LineShape::FilledBox);
        s.Line(0, 6, 31, 6, pen);
        for (int x = 0; x < 32; ++x) {
            for (int y : {0, 1, 3, 4, 6}) {
                const std::uint32_t under = at(before, x, y);
                const bool boxed = x >= 2 && x <= 29 && y >= 1 && y <= 3;
                const bool lined = y == 6 && x < 31;  // a line leaves out its end point
                const std::uint32_t want = (boxed || lined) ? Rop(mode, pen, under) : under;
                ASSERT_EQ(at(s.Image(), x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceFastPaths, PrintedTextHasThePaintersPixelsWhereverItLands) {
    struct Case {
        const char* font;
        double points;
        bool bold, italic;
        const char* text;
        int x, y;  // pixels; partly outside on purpose
    };
    const Case cases[] = {
        {"MS Sans Serif", 8.25, false, false, " 12.5", 10, 10},
        {"Arial", 14, true, false, "Wj|gA", 50, 30},
        {"Arial", 20, false, true, "ffj", 100, 5},
        {"Arial", 12, false, false, "edge", -7, -5},
        {"Arial", 12, true, true, "right", 170, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PictureSurface s = pixelSurface(200, 100);
        s.SetFontName(c.font);
        s.SetFontSize(c.points);
        s.SetFontBold(c.bold);
        s.SetFontItalic(c.italic);
        s.SetForeColor(0x2040C0);
        // The painter's drawing of the same cell, in place.
        QImage want = s.Image().copy();
        {
            QFont f = s.font();
            f.setStyleStrategy(QFont::NoAntialias);
            f.setPixelSize(static_cast<int>(RoundHalfEven(c.points * s.DotsPerInch() / 72.0)));
            QPainter p(&want);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(f);
            p.setPen(QColor::fromRgb(ToQRgb(0x2040C0)));
            p.drawText(QPoint(c.x, c.y + QFontMetrics(f).ascent()), QString::fromLatin1(c.text));
        }
        for (int round = 0; round < 2; ++round) {  // drawn, then from the cache
            s.Cls();
            s.SetCurrentX(c.x);
            s.SetCurrentY(c.y);
            s.Print(QString::fromLatin1(c.text));
            ASSERT_EQ(s.Image(), want) << "round " << round;
        }
    }
}

TEST(SurfaceFastPaths, FloodFillsOfDifferentPicturesInARowStayExact) {
    for (int size : {30, 12, 40}) {
        SCOPED_TRACE(size);
        PictureSurface s = pixelSurface(size, size);
        s.SetFillStyle(FillSolid);
        s.SetFillColor(0x00FF00);
        s.Line(2, 2, size - 3, size - 3, 0x0000FF, LineShape::Box);
        // A pixel of the fill colour inside must not stop the fill.
        s.Line(3, size / 2, size - 4, size / 2, 0x00FF00);
        for (int again = 0; again < 2; ++again) s.FloodFillPx(size / 2, 4, 0x0000FF);
        for (int y = 3; y <= size - 4; ++y)
            for (int x = 3; x <= size - 4; ++x) ASSERT_EQ(s.Point(x, y), 0x00FF00) << x << "," << y;
        EXPECT_EQ(s.Point(1, 1), kWhite);
        EXPECT_EQ(s.Point(2, 2), 0x0000FF);
    }
}

TEST(SurfaceFastPaths, ClsReusesItsBufferUnlessAnotherHoldsIt) {
    PictureSurface s = pixelSurface(20, 20);
    s.Line(0, 0, 19, 19, 0xFF0000, LineShape::FilledBox);
    const uchar* buffer = s.Image().constBits();
    s.Cls();
    EXPECT_EQ(s.Image().constBits(), buffer);
    EXPECT_EQ(s.Point(5, 5), kWhite);
    s.Line(0, 0, 19, 19, 0xFF0000, LineShape::FilledBox);
    const QImage kept = s.Image();  // another picture took it
    s.Cls();
    EXPECT_EQ(at(kept, 5, 5), 0xFF0000u);
    EXPECT_EQ(s.Point(5, 5), kWhite);
}

TEST(SurfaceFastPaths, OneRoutineOfManyCallsAsksOnceAndNamesWhatChanged) {
    PictureSurface s = pixelSurface(100, 50);
    s.TakeChangedArea();
    int asks = 0;
    s.setOnChange([&] { ++asks; });
    for (int i = 0; i < 20; ++i) s.Line(10 + i, 10, 10 + i, 20, 0xFF);
    s.PSet(60, 30, 0xFF);
    EXPECT_EQ(asks, 1);
    const QRect changed = s.TakeChangedArea();
    EXPECT_TRUE(changed.contains(QRect(10, 10, 20, 10)));
    EXPECT_TRUE(changed.contains(60, 30));
    EXPECT_LE(changed.width() * changed.height(), 60 * 30);  // not the whole picture
    s.Cls();
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(s.TakeChangedArea(), QRect(0, 0, 100, 50));
    EXPECT_TRUE(s.TakeChangedArea().isNull());
}

class PaintCount : public QObject {
public:
    int paints = 0;
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// A persistent picture box in pixels filling a top-level window.
struct BoxInWindow {
    QWidget top;
    PictureBox pic{&top};
    BoxInWindow() {
        top.resize(300, 200);
        pic.setGeometry(0, 0, 300, 200);
        pic.SetScaleMode(ScalePixels);
        pic.SetAutoRedraw(true);
    }
};

TEST(SurfaceFastPaths, APictureBoxRepaintsOnceForARoutineAndOnlyWhereItChanged) {
    BoxInWindow box;
    PictureBox& pic = box.pic;
    PaintCount count;
    pic.installEventFilter(&count);
    box.top.show();
    ASSERT_TRUE(fixtures::WaitFor([&] { return count.paints > 0; }));  // the first showing
    count.paints = 0;
    count.region = QRegion();
    for (int i = 0; i < 50; ++i) pic.Line(20 + i, 20, 20 + i, 40, 0xFF);
    ASSERT_TRUE(fixtures::WaitFor([&] { return count.paints > 0; }));
    // A second repaint would have been asked for by the routine, before the
    // first one ran: had it been, this round would deliver it.
    platform::DoEvents();
    EXPECT_EQ(count.paints, 1);
    EXPECT_TRUE(count.region.boundingRect().contains(QRect(20, 20, 50, 20)));
    EXPECT_LT(count.region.boundingRect().width(), 100);
}

// Cls over a background picture leaves what the painter leaves: the picture
// at the top-left corner over the back colour, whatever their sizes and
// whether or not the picture has the surface's format.
TEST(SurfaceFastPaths, ClsOverABackgroundPictureGivesThePaintersPixels) {
    struct Case {
        int pw, ph;
        QImage::Format format;
    };
    const Case cases[] = {
        {20, 10, QImage::Format_RGB32},  // covers it all
        {12, 6, QImage::Format_RGB32},   // leaves a strip right and below
        {30, 4, QImage::Format_RGB32},   // wider, lower
        {12, 6, QImage::Format_ARGB32},  // half transparent: blended
        {12, 6, QImage::Format_RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " format " << c.format);
        QImage picture(c.pw, c.ph, c.format);
        for (int y = 0; y < c.ph; ++y)
            for (int x = 0; x < c.pw; ++x) picture.setPixel(x, y, qRgba(x * 8, y * 30, 200, 60 + x * 6));
        PictureSurface s = pixelSurface(20, 10);
        s.SetBackColor(0x1E3C5A);
        s.SetPicture(picture);
        s.Line(0, 0, 19, 9, 0xFF, LineShape::FilledBox);
        s.Cls();
        QImage want(20, 10, QImage::Format_RGB32);
        want.fill(ToQRgb(0x1E3C5A));
        {
            QPainter p(&want);
            p.drawImage(0, 0, picture);
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(s.Image().pixel(x, y), want.pixel(x, y)) << x << "," << y;
    }
}

TEST(SurfaceFastPaths, PixelRectanglesAreClippedAndGoLiveWhenPersistenceIsOff) {
    PictureSurface s = pixelSurface(20, 10);
    s.TakeChangedArea();
    s.FillPixelRects({QRect(-5, 2, 8, 2), QRect(15, 8, 10, 10), QRect(40, 40, 3, 3)}, 0x00FF00);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in = (x <= 2 && (y == 2 || y == 3)) || (x >= 15 && y >= 8);
            ASSERT_EQ(s.Point(x, y), in ? 0x00FF00 : kWhite) << x << "," << y;
        }
    EXPECT_EQ(s.TakeChangedArea(), QRect(QPoint(0, 2), QPoint(19, 9)));

    // Columns side by side, as a fill along a curve gives them, some beyond
    // the left and lower edges, one missing.
    PictureSurface c = pixelSurface(30, 10);
    std::vector<QRect> columns;
    auto top = [](int x) { return (x * 7 + 3) % 9 - 1; };
    auto bottom = [&](int x) { return top(x) + (x * 5 + 20) % 13; };
    for (int x = -3; x < 27; ++x)
        if (x != 12) columns.emplace_back(QPoint(x, top(x)), QPoint(x, bottom(x)));
    columns.emplace_back(QPoint(28, 0), QPoint(29, 0));
    c.FillPixelRects(columns, 0x0000FF);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool in = x < 27 ? x != 12 && y >= top(x) && y <= bottom(x) : x >= 28 && y == 0;
            ASSERT_EQ(c.Point(x, y), in ? 0x0000FF : kWhite) << x << "," << y;
        }

    s.SetAutoRedraw(false);
    s.FillPixelRects({QRect(5, 5, 2, 1)}, 0xFF0000);
    EXPECT_EQ(s.Point(6, 5), 0xFF0000);      // shown
    EXPECT_EQ(at(s.Image(), 6, 5), kWhite);  // not kept
    s.Refresh();
    EXPECT_EQ(s.Point(6, 5), kWhite);
}

// A control on top splits the picture's paint region into several
// rectangles, each copied on its own.
TEST(SurfaceFastPaths, APictureBoxUnderAControlShowsItsSurfaceAroundIt) {
    BoxInWindow box;
    PictureBox& pic = box.pic;
    QWidget cover(&pic);
    cover.setGeometry(100, 60, 50, 40);
    cover.setAutoFillBackground(true);
    QPalette pal = cover.palette();
    pal.setColor(QPalette::Window, Qt::black);
    cover.setPalette(pal);
    box.top.show();
    PaintCount count;
    pic.installEventFilter(&count);
    for (int x = 0; x < 300; ++x) pic.Line(x, 0, x, 200, static_cast<std::uint32_t>(x * 0x010203 + 0x400000));
    ASSERT_TRUE(fixtures::WaitFor([&] { return count.paints > 0; }));
    EXPECT_GT(count.region.rectCount(), 1);
    const QImage shown = box.top.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3) {
            const bool covered = QRect(100, 60, 50, 40).contains(x, y);
            ASSERT_EQ(shown.pixel(x, y), covered ? qRgb(0, 0, 0) : pic.Image().pixel(x, y)) << x << "," << y;
        }
}

}  // namespace
