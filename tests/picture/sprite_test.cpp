#include "platform/forms/sprite.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/numbers.h"

using namespace platform;

namespace {

QImage solid(int w, int h, std::uint32_t c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQRgb(c));
    return img;
}

// A hidden strip box holding a 3-cell strip of 6 × 4 cells; each cell has its
// own colour and a black top-left pixel, so a cell taken one row off shows.
PictureSurface threeCellStrip() {
    std::vector<QImage> cells{solid(6, 4, 0x0000FF), solid(6, 4, 0x00FF00), solid(6, 4, 0xFF0000)};
    for (QImage& c : cells) c.setPixel(0, 0, 0xFF000000u);
    PictureSurface strip(6, 12);
    strip.SetScaleMode(ScalePixels);
    strip.SetPicture(MakePictureStrip(cells));
    return strip;
}

PictureSurface face() {
    PictureSurface f(6, 4);
    f.SetScaleMode(ScalePixels);
    f.SetBackColor(0xFFFFFF);
    f.SetAutoRedraw(true);
    return f;
}

}  // namespace

TEST(SpriteTile, PaintsTheChosenCellAtTheOrigin) {
    const PictureSurface strip = threeCellStrip();
    PictureSurface f = face();
    PaintSpriteTile(f, strip, 2);
    EXPECT_EQ(f.Point(0, 0), 0u);
    EXPECT_EQ(f.Point(1, 0), 0x00FF00u);
    EXPECT_EQ(f.Point(5, 3), 0x00FF00u);
    PaintSpriteTile(f, strip, 3);
    EXPECT_EQ(f.Point(5, 3), 0xFF0000u);
    // Persistent: a refresh keeps the face.
    f.Refresh();
    EXPECT_EQ(f.Point(5, 3), 0xFF0000u);
}

TEST(SpriteTile, NothingForCellsOutsideTheStripOrAFaceWithoutArea) {
    const PictureSurface strip = threeCellStrip();
    for (int cell : {0, -1, 4, 32767}) {
        SCOPED_TRACE(cell);
        PictureSurface f = face();
        PaintSpriteTile(f, strip, cell);
        EXPECT_EQ(f.Point(1, 1), 0xFFFFFFu);
        EXPECT_EQ(f.Point(0, 0), 0xFFFFFFu);
    }
    // A face wider than the strip, a mirrored face and an empty face.
    PictureSurface wide(8, 4);
    wide.SetBackColor(0xFFFFFF);
    PaintSpriteTile(wide, strip, 1);
    EXPECT_EQ(wide.Point(15, 15), 0xFFFFFFu);
    PictureSurface mirrored = face();
    mirrored.Scale(6, 0, 0, 4);
    PaintSpriteTile(mirrored, strip, 1);
    EXPECT_EQ(mirrored.Point(3, 1), 0xFFFFFFu);
    PictureSurface empty(0, 0);
    PaintSpriteTile(empty, strip, 1);
    PictureSurface f = face();
    PaintSpriteTile(f, PictureSurface(0, 0), 1);
    EXPECT_EQ(f.Point(1, 1), 0xFFFFFFu);
}

TEST(SpriteTile, FacesInTwipsUseTheirPixelSize) {
    SetTwipsPerPixel(15, 15);
    const PictureSurface strip = threeCellStrip();
    PictureSurface f(6, 4);  // twips, as a designed picture box
    f.SetAutoRedraw(true);
    PaintSpriteTile(f, strip, 3);
    EXPECT_EQ(FromQRgb(f.Image().pixel(5, 3)), 0xFF0000u);
    EXPECT_EQ(FromQRgb(f.Image().pixel(0, 0)), 0u);
}

TEST(SpriteStrip, CellsMustShareOneSize) {
    EXPECT_THROW(MakePictureStrip({}), Error);
    EXPECT_THROW(MakePictureStrip({solid(2, 2, 0), solid(2, 3, 0)}), Error);
    const QImage strip = MakePictureStrip({solid(2, 3, 1), solid(2, 3, 2)});
    EXPECT_EQ(strip.size(), QSize(2, 6));
    EXPECT_EQ(FromQRgb(strip.pixel(1, 4)), 2u);
}
