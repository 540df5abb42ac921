#pragma once
// Pixel-exact polygon fill: a pixel is inside when its centre lies inside
// the polygon by the even-odd rule; no antialiasing, so the pixels a test
// reads back are exactly the ones the shape covers. Pixel (i, j) has its
// centre at (i, j) in the coordinates given, as a point drawn at a position
// is drawn in the pixel it rounds to.
#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

namespace platform {

// Fills the polygon (closed by its last point back to its first) with
// `pixel` (a QRgb as the image stores it). Returns the area it may have
// changed, clipped to the image; empty when nothing was filled.
QRect FillPolygonPixels(QImage& image, const std::vector<QPointF>& points, QRgb pixel);

}  // namespace platform
