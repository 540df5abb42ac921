// The polygon fill: exactly the pixels whose centres lie inside, by the
// even-odd rule, checked against a brute-force point-in-polygon count that
// shares nothing with the span algorithm.
#include "platform/forms/polygon_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/picture_surface.h"

using namespace platform;

namespace {

constexpr QRgb kBack = 0xFFFFFFFFu;
constexpr QRgb kInk = 0xFF102030u;

// Even-odd by counting crossings of a ray to the right, with edges taken
// half-open at their lower end; a centre exactly on a left or top edge counts
// as inside, on a right or bottom edge as outside.
bool Inside(const std::vector<QPointF>& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[j];
        if ((a.y() <= y) == (b.y() <= y)) continue;
        const double cx = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (cx > x) in = !in;
    }
    return in;
}

QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBack);
    return img;
}

TEST(PolygonFill, CoversExactlyThePixelsWhoseCentresLieInside) {
    struct Case {
        const char* what;
        std::vector<QPointF> poly;
    } cases[] = {
        {"ribbon piece", {{3.3, 20.7}, {31.6, 9.2}, {35.1, 7.6}, {6.8, 19.1}}},
        {"steep piece", {{10.2, 38.5}, {14.9, 2.1}, {18.4, 0.5}, {13.7, 36.9}}},
        {"integer square", {{2, 2}, {6, 2}, {6, 6}, {2, 6}}},
        {"bow tie (even-odd)", {{2, 2}, {30, 30}, {30, 2}, {2, 30}}},
        {"star (even-odd hole)", {{20, 1}, {31, 37}, {2, 14}, {38, 14}, {9, 37}}},
        {"partly outside", {{-10, -5}, {25, 3}, {50, 45}, {5, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage img = Blank(40, 40);
        const QRect changed = FillPolygonPixels(img, c.poly, kInk);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inked = img.pixel(x, y) == kInk;
                ASSERT_EQ(inked, Inside(c.poly, x, y)) << "pixel " << x << "," << y;
                if (inked) { EXPECT_TRUE(changed.contains(x, y)); }
            }
    }
}

TEST(PolygonFill, DegenerateShapesFillNothing) {
    QImage img = Blank(10, 10);
    EXPECT_TRUE(FillPolygonPixels(img, {{1, 1}, {8, 8}}, kInk).isEmpty());
    EXPECT_TRUE(FillPolygonPixels(img, {{1, 1}, {8, 1}, {4, 1}}, kInk).isEmpty());   // flat
    EXPECT_TRUE(FillPolygonPixels(img, {{3, 1}, {3, 8}, {3, 5}}, kInk).isEmpty());   // zero width
    EXPECT_TRUE(FillPolygonPixels(img, {{20, 20}, {30, 20}, {25, 30}}, kInk).isEmpty());  // off the image
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(img.pixel(x, y), kBack);
}

TEST(PolygonFill, TheSurfaceFillsInItsScaleAndLeavesItsModesAlone) {
    PictureSurface s(20, 20);
    s.SetScaleMode(ScalePixels);
    s.SetBackColor(0xFFFFFF);
    s.SetAutoRedraw(true);
    s.Cls();
    // A user scale of 2 units per pixel: the square (4,4)-(12,12) covers pixels 2..5.
    s.Scale(0, 0, 40, 40);
    s.SetFillStyle(FillTransparent);
    s.FillPolygon({{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 0x0000FF);
    EXPECT_EQ(s.FillStyle(), FillTransparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
            ASSERT_EQ(s.Image().pixel(x, y), inside ? qRgb(0xFF, 0, 0) : qRgb(0xFF, 0xFF, 0xFF)) << x << "," << y;
        }
}

}  // namespace
