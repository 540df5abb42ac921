#include "platform/forms/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {

QRect FillPolygonPixels(QImage& image, const std::vector<QPointF>& points, QRgb pixel) {
    if (points.size() < 3 || image.isNull()) return {};
    double minY = points[0].y(), maxY = minY;
    for (const QPointF& p : points) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const int w = image.width(), h = image.height();
    const int top = std::max(0, static_cast<int>(std::ceil(minY)));
    const int bottom = std::min(h - 1, static_cast<int>(std::floor(maxY)));
    int left = w, right = -1;
    std::vector<double> xs;
    for (int j = top; j <= bottom; ++j) {
        xs.clear();
        // Half-open in y: an edge counts for rows from its upper end up to,
        // not including, its lower end, so a vertex shared by two edges is
        // counted once and horizontal edges never.
        for (std::size_t k = 0; k < points.size(); ++k) {
            const QPointF& a = points[k];
            const QPointF& b = points[(k + 1) % points.size()];
            const bool aBelow = a.y() <= j, bBelow = b.y() <= j;
            if (aBelow == bBelow) continue;
            xs.push_back(a.x() + (j - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
        std::sort(xs.begin(), xs.end());
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Centres i with xs[k] <= i < xs[k+1].
            const int from = std::max(0, static_cast<int>(std::ceil(xs[k])));
            const int to = std::min(w - 1, static_cast<int>(std::ceil(xs[k + 1])) - 1);
            if (from > to) continue;
            std::fill(row + from, row + to + 1, pixel);
            left = std::min(left, from);
            right = std::max(right, to);
        }
    }
    if (right < left) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace platform

// The surface's side lives here, beside the algorithm, so that the surface
// file keeps to the surface itself.
#include "platform/forms/picture_surface.h"

namespace platform {

void PictureSurface::FillPolygon(const std::vector<QPointF>& points, std::uint32_t colour) {
    std::vector<QPointF> px;
    px.reserve(points.size());
    const double kx = pixelsPerUnitX(), ky = pixelsPerUnitY();
    for (const QPointF& p : points) px.emplace_back((p.x() - scaleLeft_) * kx, (p.y() - scaleTop_) * ky);
    QImage& img = target();
    const QRgb pixel = qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF));
    finish(FillPolygonPixels(img, px, pixel));
}

}  // namespace platform
