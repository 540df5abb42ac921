#include "platform/forms/picture_surface.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

#include <set>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "picture/surface_env.h"

using namespace platform;

namespace {

using namespace surfacetest;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

// Pixels of the image that differ from the colour.
std::set<std::pair<int, int>> inked(const QImage& img, std::uint32_t back) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) != back) out.emplace(x, y);
    return out;
}

}  // namespace

TEST(PictureSurfaceModes, PersistentDrawingSurvivesRefreshLiveDrawingDoesNot) {
    PictureSurface s = pixelSurface(20, 20);
    int changes = 0;
    s.setOnChange([&] { ++changes; });
    s.Line(2, 5, 18, 5, kRed);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(s.Point(10, 5), kRed);
    EXPECT_EQ(at(s.Image(), 10, 5), kRed);
    s.Refresh();
    EXPECT_EQ(at(s.screenImage(), 10, 5), kRed);

    s.SetAutoRedraw(false);
    s.Line(2, 10, 18, 10, kBlue);
    EXPECT_EQ(s.Point(10, 10), kBlue);                 // reads what the screen shows
    EXPECT_EQ(at(s.screenImage(), 10, 10), kBlue);
    EXPECT_EQ(at(s.Image(), 10, 10), kWhite);          // the retained image is untouched
    s.Refresh();
    EXPECT_EQ(s.Point(10, 10), kWhite);
    EXPECT_EQ(s.Point(10, 5), kRed);                   // the persistent line stays

    // Live Cls shows the retained image again; persistent Cls clears it.
    s.Line(2, 12, 18, 12, kBlue);
    s.Cls();
    EXPECT_EQ(s.Point(10, 12), kWhite);
    EXPECT_EQ(s.Point(10, 5), kRed);
    s.SetAutoRedraw(true);
    s.SetCurrentX(7);
    s.Cls();
    EXPECT_EQ(s.Point(10, 5), kWhite);
    EXPECT_EQ(s.CurrentX(), 0);
}

TEST(PictureSurfaceModes, PersistentDrawingReplacesWhatLiveDrawingLeftOnScreen) {
    PictureSurface s = pixelSurface(10, 10, false);
    s.PSet(3, 3, kBlue);
    s.SetAutoRedraw(true);
    s.PSet(6, 6, kRed);
    EXPECT_EQ(at(s.screenImage(), 6, 6), kRed);
    EXPECT_EQ(at(s.screenImage(), 3, 3), kWhite);
}

TEST(PictureSurfaceModes, ClsReturnsToTheBackgroundPictureAndImageBecomesPicture) {
    PictureSurface skin = pixelSurface(8, 8);
    skin.Line(0, 0, 7, 7, kGreen, LineShape::FilledBox);
    skin.Line(0, 0, 3, 3, kRed, LineShape::FilledBox);

    PictureSurface box = pixelSurface(8, 8);
    box.SetPicture(skin.Image());
    box.Line(0, 7, 7, 7, kBlue, LineShape::FilledBox);
    EXPECT_EQ(box.Point(5, 7), kBlue);
    box.Cls();
    EXPECT_EQ(box.Point(1, 1), kRed);
    EXPECT_EQ(box.Point(5, 7), kGreen);
    // A new back colour erases the drawing but keeps the picture.
    box.Line(5, 5, 5, 5, kBlue, LineShape::FilledBox);
    box.SetBackColor(kBlack);
    EXPECT_EQ(box.Point(5, 5), kGreen);
}

TEST(PictureSurfaceModes, HiddenBufferImageBecomesTheVisiblePicture) {
    // A visible trace and its hidden buffer: the buffer draws persistently and
    // hands its image over; live drawing on the visible trace lasts until its
    // next refresh, which shows the buffer's last image again.
    PictureSurface buffer = pixelSurface(10, 10);
    PictureSurface visible = pixelSurface(10, 10);
    buffer.Line(0, 2, 9, 2, kRed);
    visible.SetPicture(buffer.Image());
    EXPECT_EQ(visible.Point(5, 2), kRed);

    visible.SetAutoRedraw(false);
    visible.Refresh();
    visible.Line(0, 6, 9, 6, kBlue);
    EXPECT_EQ(visible.Point(5, 6), kBlue);
    buffer.Line(0, 4, 9, 4, kGreen);  // the buffer drawing does not show by itself
    EXPECT_EQ(visible.Point(5, 4), kWhite);
    visible.Refresh();
    EXPECT_EQ(visible.Point(5, 6), kWhite);
    EXPECT_EQ(visible.Point(5, 2), kRed);

    visible.SetAutoRedraw(true);
    visible.SetPicture(buffer.Image());
    EXPECT_EQ(at(visible.screenImage(), 5, 4), kGreen);
    // The buffer keeps drawing without changing the picture handed over.
    buffer.Cls();
    EXPECT_EQ(visible.Point(5, 4), kGreen);
    visible.Cls();
    EXPECT_EQ(visible.Point(5, 2), kRed);
}

TEST(PictureSurfaceModes, ResizeKeepsContentAndScaleFollowsSize) {
    PictureSurface s = pixelSurface(10, 10);
    s.PSet(9, 9, kRed);
    s.resize(30, 20);
    EXPECT_EQ(s.Point(9, 9), kRed);
    EXPECT_EQ(s.Point(25, 15), kWhite);
    EXPECT_EQ(s.ScaleWidth(), 30);
    EXPECT_EQ(s.ScaleHeight(), 20);

    s.Scale(0, 100, 100, 0);
    s.resize(60, 40);  // a user scale keeps its extent
    EXPECT_EQ(s.ScaleWidth(), 100);
    EXPECT_EQ(s.ScaleHeight(), -100);
    EXPECT_EQ(s.toPixelX(50), 30);
    EXPECT_THROW(s.resize(-1, 5), Error);
}

// A surface narrowed below its background picture and widened again shows
// the picture in the regained part, as Cls would, not the bare back colour.
TEST(PictureSurfaceModes, GrowingShowsTheBackgroundPictureInTheNewArea) {
    PictureSurface s = pixelSurface(20, 10);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(ToQRgb(kGreen));
    s.SetPicture(picture);
    s.PSet(2, 2, kRed);
    s.resize(8, 10);
    s.resize(24, 12);
    EXPECT_EQ(s.Point(2, 2), kRed);
    EXPECT_EQ(s.Point(15, 5), kGreen);
    EXPECT_EQ(s.Point(22, 5), kWhite);  // beyond the picture
    EXPECT_EQ(s.Point(5, 11), kWhite);
}

TEST(PictureSurfaceScale, ConversionsFollowTheScale) {
    SetTwipsPerPixel(15, 15);
    struct Case {
        const char* name;
        double left, top, width, height;  // width 0: twips
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {"twips", 0, 0, 0, 0, 150, 300, 10, 20},
        {"user y up", 0, 1000, 1000, -1000, 250, 750, 25, 25},
        {"mirrored x", 100, 0, -100, 100, 10, 40, 90, 40},
        {"both mirrored", 100, 100, -100, -100, 30, 20, 70, 80},
        {"offset", -50, -50, 100, 100, 0, 0, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSurface s(100, 100);
        if (c.width != 0) {
            s.SetScaleLeft(c.left);
            s.SetScaleTop(c.top);
            s.SetScaleWidth(c.width);
            s.SetScaleHeight(c.height);
            EXPECT_EQ(s.ScaleMode(), ScaleUser);
        } else {
            EXPECT_EQ(s.ScaleMode(), ScaleTwips);
            EXPECT_EQ(s.ScaleWidth(), 1500);
        }
        EXPECT_EQ(s.toPixelX(c.x), c.px);
        EXPECT_EQ(s.toPixelY(c.y), c.py);
        // Mouse coordinates come back in scale units.
        EXPECT_DOUBLE_EQ(s.fromPixelX(c.px), c.x);
        EXPECT_DOUBLE_EQ(s.fromPixelY(c.py), c.y);
    }
    // Positions round half to even, also below zero, and far off stays far.
    PictureSurface px(100, 100);
    px.SetScaleMode(ScalePixels);
    const std::pair<double, int> halves[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {-0.5, 0},
                                             {0.49, 0},  {2.51, 3},  {-1.51, -2}, {1e12, 1000000000}};
    for (const auto& [x, want] : halves) EXPECT_EQ(px.toPixelX(x), want) << x;
    PictureSurface s(10, 10);
    EXPECT_THROW(s.SetScaleWidth(0), Error);
    EXPECT_THROW(s.Scale(1, 1, 1, 5), Error);
    EXPECT_THROW(s.SetScaleMode(4), Error);
}

TEST(PictureSurfaceLines, LineInMirroredScaleLandsWhereTheScaleSays) {
    // x grows to the left from the right edge, y grows upward from the bottom.
    PictureSurface s = pixelSurface(100, 50);
    s.Scale(100, 50, 0, 0);
    s.Line(10, 5, 30, 5, kRed);  // horizontal, 5 above the bottom, 10..30 from the right
    s.Line(40, 10, 40, 40, kBlue);
    const QImage& img = s.Image();
    EXPECT_EQ(at(img, 90, 45), kRed);   // the start point
    EXPECT_EQ(at(img, 71, 45), kRed);
    EXPECT_EQ(at(img, 70, 45), kWhite); // the end point is left out
    EXPECT_EQ(at(img, 10, 45), kWhite); // not where an unmirrored scale would put it
    EXPECT_EQ(at(img, 60, 40), kBlue);
    EXPECT_EQ(at(img, 60, 11), kBlue);
    EXPECT_EQ(at(img, 60, 10), kWhite);
    EXPECT_EQ(inked(img, kWhite).size(), 20u + 30u);
    EXPECT_EQ(s.CurrentX(), 40);
    EXPECT_EQ(s.CurrentY(), 40);
    // Line from the current position.
    s.LineTo(40, 45, kGreen);
    EXPECT_EQ(at(img, 60, 10), kGreen);
}

TEST(PictureSurfaceLines, WidePensAreRoundAndCoverEachPixelOnce) {
    PictureSurface s = pixelSurface(40, 40);
    s.SetDrawWidth(3);
    s.Line(10, 20, 30, 20, kBlack);
    const QImage img = s.Image();
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(at(img, x, 19), kBlack);
        EXPECT_EQ(at(img, x, 21), kBlack);
    }
    EXPECT_EQ(at(img, 20, 18), kWhite);
    EXPECT_EQ(at(img, 20, 22), kWhite);
    PictureSurface r = pixelSurface(40, 40);
    r.SetDrawWidth(7);
    r.Line(10, 20, 30, 20, kBlack);
    EXPECT_EQ(r.Point(33, 20), kBlack);  // a round end beyond the end point
    EXPECT_EQ(r.Point(33, 22), kWhite);  // without square corners
    EXPECT_EQ(r.Point(32, 22), kBlack);
    EXPECT_EQ(r.Point(20, 23), kBlack);
    EXPECT_EQ(r.Point(20, 24), kWhite);

    // In xor mode a wide line drawn twice leaves nothing: no pixel is hit
    // twice by one line, however the pen tips overlap.
    PictureSurface x = pixelSurface(40, 40);
    x.SetDrawWidth(7);
    x.SetDrawMode(DrawXorPen);
    x.Line(5, 5, 33, 27, kRed);
    EXPECT_FALSE(inked(x.Image(), kWhite).empty());
    x.Line(5, 5, 33, 27, kRed);
    EXPECT_TRUE(inked(x.Image(), kWhite).empty());
    EXPECT_THROW(x.SetDrawWidth(0), Error);
    EXPECT_THROW(x.SetDrawMode(17), Error);
}

TEST(PictureSurfaceLines, DrawModesCombinePenAndScreen) {
    const std::uint32_t screen = RGB(0xF0, 0x0F, 0x55);
    const std::uint32_t pen = RGB(0x3C, 0xFF, 0x0A);
    struct Case {
        int mode;
        std::uint32_t expect;
    };
    const Case cases[] = {
        {DrawCopyPen, pen},
        {DrawXorPen, (pen ^ screen) & 0xFFFFFF},
        {DrawNotMaskPen, ~(pen & screen) & 0xFFFFFF},
        {DrawMaskPen, pen & screen},
        {DrawMergePen, pen | screen},
        {DrawInvert, ~screen & 0xFFFFFF},
        {DrawNop, screen},
        {DrawBlackness, 0},
        {DrawWhiteness, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PictureSurface s = pixelSurface(6, 6);
        s.Line(0, 0, 5, 5, screen, LineShape::FilledBox);
        s.SetDrawMode(c.mode);
        s.PSet(2, 2, pen);
        s.Line(0, 4, 5, 4, pen);
        EXPECT_EQ(s.Point(2, 2), c.expect);
        EXPECT_EQ(s.Point(3, 4), c.expect);
        EXPECT_EQ(s.Point(3, 3), screen);
    }
}

TEST(PictureSurfaceLines, FarOffLinesAreClippedNotWalked) {
    PictureSurface s = pixelSurface(50, 50);
    s.Line(-1e12, 25, 1e12, 25, kRed);
    for (int x = 0; x < 50; ++x) EXPECT_EQ(s.Point(x, 25), kRed);
    s.Line(-1e12, -1e12, -1e12 + 5, 1e12, kRed);  // entirely outside
    EXPECT_EQ(inked(s.Image(), kWhite).size(), 50u);
}

TEST(PictureSurfaceFill, FilledBoxAndFloodFillStopAtTheBorder) {
    PictureSurface s = pixelSurface(40, 40);
    s.Line(30, 30, 5, 5, kRed, LineShape::Box);  // corners in any order
    EXPECT_EQ(s.Point(5, 5), kRed);
    EXPECT_EQ(s.Point(30, 30), kRed);
    EXPECT_EQ(s.Point(17, 17), kWhite);  // transparent fill style by default
    s.Line(10, 10, 14, 14, kGreen, LineShape::FilledBox);
    EXPECT_EQ(s.Point(10, 10), kGreen);
    EXPECT_EQ(s.Point(14, 14), kGreen);
    EXPECT_EQ(s.Point(15, 14), kWhite);

    // Without a solid fill style nothing is filled.
    s.SetFillColor(kBlue);
    s.FloodFillPx(20, 20, kRed);
    EXPECT_EQ(s.Point(20, 20), kWhite);

    s.SetFillStyle(FillSolid);
    s.FloodFillPx(20, 20, kRed);
    EXPECT_EQ(s.Point(20, 20), kBlue);
    EXPECT_EQ(s.Point(6, 6), kBlue);
    EXPECT_EQ(s.Point(12, 12), kBlue);  // paints over what is not the border colour
    EXPECT_EQ(s.Point(5, 17), kRed);
    EXPECT_EQ(s.Point(4, 17), kWhite);
    EXPECT_EQ(s.Point(31, 31), kWhite);
    EXPECT_EQ(s.Point(0, 0), kWhite);

    // A gap in the border lets the fill out; a seed on the border fills nothing.
    s.SetFillColor(kGreen);
    s.FloodFillPx(5, 5, kRed);
    EXPECT_EQ(s.Point(20, 20), kBlue);
    s.PSet(30, 20, kBlue);
    s.FloodFillPx(20, 20, kRed);
    EXPECT_EQ(s.Point(0, 0), kGreen);
    EXPECT_EQ(s.Point(5, 17), kRed);
}

TEST(PictureSurfaceFill, FloodFillWorksOnTheLiveScreenInLiveMode) {
    PictureSurface s = pixelSurface(20, 20, false);
    s.Line(2, 2, 17, 17, kBlack, LineShape::Box);
    s.SetFillStyle(FillSolid);
    s.SetFillColor(kRed);
    s.FloodFill(10, 10, kBlack);
    EXPECT_EQ(at(s.screenImage(), 10, 10), kRed);
    EXPECT_EQ(at(s.Image(), 10, 10), kWhite);
}

TEST(PictureSurfaceFill, OutlinedBoxTakesTheFillColourWhenSolid) {
    PictureSurface s = pixelSurface(20, 20);
    s.SetFillStyle(FillSolid);
    s.SetFillColor(kWhite - 1);
    s.Line(2, 2, 10, 10, kBlack, LineShape::Box);
    EXPECT_EQ(s.Point(2, 6), kBlack);
    EXPECT_EQ(s.Point(6, 6), kWhite - 1);
    EXPECT_EQ(s.Point(11, 6), kWhite);
}

TEST(PictureSurfaceText, PrintPlacesTheCellTopLeftAndAdvancesOneTextHeight) {
    SetTwipsPerPixel(15, 15);
    PictureSurface s(200, 100);
    s.SetBackColor(kWhite);
    s.SetAutoRedraw(true);
    s.SetFontName("MS Sans Serif");
    EXPECT_EQ(QFontInfo(s.font()).family(), "Liberation Sans");
    const double lineH = s.TextHeight("Ag");
    const double lineW = s.TextWidth("Ag");
    EXPECT_GT(lineH, 0);
    EXPECT_EQ(static_cast<int>(lineH) % 15, 0);  // whole pixels in twips
    EXPECT_DOUBLE_EQ(s.TextHeight("A\r\nB"), 2 * lineH);
    EXPECT_DOUBLE_EQ(s.TextHeight(""), lineH);

    s.SetCurrentX(150);
    s.SetCurrentY(300);
    s.Print("Ag");
    EXPECT_EQ(s.CurrentY(), 300 + lineH);
    EXPECT_EQ(s.CurrentX(), 0);
    const auto ink = inked(s.Image(), kWhite);
    ASSERT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) {
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 20);
        EXPECT_LT(y, 20 + lineH / 15);
        EXPECT_EQ(at(s.Image(), x, y), kBlack) << "no antialiasing";
    }
    // Keeping the line moves right by the text width.
    s.SetCurrentX(150);
    s.Print("Ag", false);
    EXPECT_EQ(s.CurrentX(), 150 + lineW);
    EXPECT_EQ(s.CurrentY(), 300 + lineH);
    s.Print("x\r\ny");
    EXPECT_EQ(s.CurrentY(), 300 + 3 * lineH);
}

TEST(PictureSurfaceText, TextStaysUprightInAnUpwardScale) {
    PictureSurface down = pixelSurface(120, 60);
    PictureSurface up = pixelSurface(120, 60);
    up.Scale(0, 60, 120, 0);
    down.SetCurrentX(5);
    down.SetCurrentY(10);
    down.Print("Up 0");
    up.SetCurrentX(5);
    up.SetCurrentY(50);  // the same pixel row, counted from the bottom
    up.Print("Up 0");
    EXPECT_EQ(up.Image(), down.Image());
    // The text height is positive; the next line is further down on screen.
    EXPECT_GT(up.TextHeight("0"), 0);
    EXPECT_DOUBLE_EQ(up.CurrentY(), 50 - up.TextHeight("0"));
}

TEST(PictureSurfaceText, PageImagesKeepTheirResolution) {
    SetTwipsPerPixel(12, 12);  // a 120 dpi screen
    PictureSurface screen(10, 10);
    PictureSurface page(10, 10);
    page.SetDotsPerInch(96);
    screen.SetFontSize(12);
    page.SetFontSize(12);
    EXPECT_EQ(screen.DotsPerInch(), 120);
    EXPECT_GT(screen.TextHeight("A") / 12, page.TextHeight("A") / 12);
    SetTwipsPerPixel(15, 15);
}

TEST(PictureSurfacePictures, PaintPictureStretchesAndMirrors) {
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixel(0, 0, ToQRgb(kRed));
    src.setPixel(1, 0, ToQRgb(kGreen));
    src.setPixel(0, 1, ToQRgb(kBlue));
    src.setPixel(1, 1, ToQRgb(kBlack));

    PictureSurface s = pixelSurface(30, 30);
    s.PaintPicture(src, 10, 10, 10.0, 10.0);
    EXPECT_EQ(s.Point(10, 10), kRed);
    EXPECT_EQ(s.Point(14, 14), kRed);
    EXPECT_EQ(s.Point(15, 14), kGreen);
    EXPECT_EQ(s.Point(19, 19), kBlack);
    EXPECT_EQ(s.Point(14, 15), kBlue);
    EXPECT_EQ(s.Point(20, 20), kWhite);
    EXPECT_EQ(s.Point(9, 9), kWhite);

    // Without a size: the picture's own size.
    s.PaintPicture(src, 0, 0);
    EXPECT_EQ(s.Point(1, 1), kBlack);
    EXPECT_EQ(s.Point(2, 2), kWhite);

    // A negative width mirrors.
    s.PaintPicture(src, 30, 0, -30.0, 4.0);
    EXPECT_EQ(s.Point(29, 0), kRed);
    EXPECT_EQ(s.Point(0, 0), kGreen);

    // A source area, and a stretch over the whole of a user scale.
    PictureSurface u = pixelSurface(20, 20);
    u.Scale(0, 100, 100, 0);
    u.PaintPicture(src, u.ScaleLeft(), u.ScaleTop(), u.ScaleWidth(), u.ScaleHeight());
    EXPECT_EQ(at(u.Image(), 0, 0), kRed);  // upright: the picture's top at the top
    EXPECT_EQ(at(u.Image(), 19, 19), kBlack);
    PictureSurface a = pixelSurface(8, 8);
    a.PaintPicture(src, 0, 0, 8.0, 8.0, PictureSurface::Area{1, 0, 1.0, 2.0});
    EXPECT_EQ(a.Point(0, 0), kGreen);
    EXPECT_EQ(a.Point(7, 7), kBlack);
}

TEST(PictureSurfacePictures, PaintPictureFromASurfaceCopiesWhatItShows) {
    PictureSurface src = pixelSurface(4, 4, false);
    src.Line(0, 0, 3, 3, kRed, LineShape::FilledBox);  // live drawing only
    PictureSurface dst = pixelSurface(8, 8);
    dst.PaintPicture(src, 2, 2);
    EXPECT_EQ(dst.Point(2, 2), kRed);
    EXPECT_EQ(dst.Point(5, 5), kRed);
    EXPECT_EQ(dst.Point(6, 6), kWhite);
    dst.PaintPicture(dst, 0, 0, 4.0, 4.0);  // onto itself, halved
    EXPECT_EQ(dst.Point(0, 0), kWhite);
    EXPECT_EQ(dst.Point(1, 1), kRed);
    EXPECT_EQ(dst.Point(2, 2), kRed);
    EXPECT_EQ(dst.Point(3, 3), kWhite);
}

TEST(PictureSurfaceText, PrintNumberKeepsABlankForTheSign) {
    EXPECT_EQ(PrintNumber(10), " 10");
    EXPECT_EQ(PrintNumber(-3), "-3");
    EXPECT_EQ(PrintNumber(0), " 0");
    EXPECT_EQ(PrintNumber(2.5), " 2.5");
    EXPECT_EQ(PrintNumber(0.5), " .5");
    EXPECT_EQ(PrintNumber(-0.25), "-.25");
    EXPECT_EQ(PrintNumber(12 / 10.0), " 1.2");
    EXPECT_EQ(PrintNumber(0.1f), " .1");
    EXPECT_EQ(PrintNumber(-0.0), " 0");
}
