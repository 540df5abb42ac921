/*
 * Fills an area by first turning the curve's points into device pixels. It then walks the pixel
 * columns (or rows), finds the curve's position at each pixel centre by interpolation, and
 * collects one span per column between the curve and the base. The Interpolator's cursor only
 * moves forward, so one fill walks the points once. The spans are gathered in a SpanLayer and
 * painted with a single FillPixelRects call.
 */
#include "app/panels/panel_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QRect>

#include "platform/forms/picture_surface.h"
#include "platform/numbers.h"

namespace panels {

namespace {

struct DevPoint {
    double x, y;
};

std::vector<DevPoint> ToDevice(const platform::PictureSurface& s, const std::vector<CurvePoint>& curve) {
    std::vector<DevPoint> d;
    d.reserve(curve.size());
    const double kx = s.pixelsPerUnitX(), ky = s.pixelsPerUnitY();
    // A device coordinate is the offset from the scale origin times pixels per unit: x 300 with
    // ScaleLeft 0 and 1/15 pixel per unit gives 20.
    for (const CurvePoint& p : curve) d.push_back({(p.x - s.ScaleLeft()) * kx, (p.y - s.ScaleTop()) * ky});
    return d;
}

// Linear interpolation of b along a for positions asked in rising order;
// the points run one way in a.
class Interpolator {
public:
    Interpolator(const std::vector<DevPoint>& pts, bool alongX) {
        for (const DevPoint& p : pts) ab_.push_back(alongX ? std::pair{p.x, p.y} : std::pair{p.y, p.x});
        // The keys are reversed so that they rise; both end checks and the forward cursor depend
        // on that.
        if (ab_.size() > 1 && ab_.back().first < ab_.front().first) std::reverse(ab_.begin(), ab_.end());
    }
    double at(double t) {
        // Outside the keys, the value at the nearest end is held rather than extrapolated.
        if (t <= ab_.front().first) return ab_.front().second;
        if (t >= ab_.back().first) return ab_.back().second;
        while (i_ + 1 < ab_.size() && ab_[i_ + 1].first < t) ++i_;
        const auto [a0, b0] = ab_[i_];
        const auto [a1, b1] = ab_[std::min(i_ + 1, ab_.size() - 1)];
        // When two points share a key, the smaller of their values is used.
        return a1 == a0 ? std::min(b0, b1) : b0 + (b1 - b0) * (t - a0) / (a1 - a0);
    }

private:
    std::vector<std::pair<double, double>> ab_;
    std::size_t i_ = 0;
};

// Collects the spans and sets them on the picture in one go, one repaint
// for the whole fill.
class SpanLayer {
public:
    explicit SpanLayer(std::uint32_t colour) : colour_(colour) {}
    void row(int y, int x0, int x1) { rects_.emplace_back(QPoint(x0, y), QPoint(x1, y)); }
    void column(int x, int y0, int y1) { rects_.emplace_back(QPoint(x, y0), QPoint(x, y1)); }
    void paint(platform::PictureSurface& s) const { s.FillPixelRects(rects_, colour_); }

private:
    std::uint32_t colour_;
    std::vector<QRect> rects_;
};

}  // namespace

void FillBetweenCurveAndHorizontal(platform::PictureSurface& s, const std::vector<CurvePoint>& curve, double baseY,
                                   std::uint32_t colour) {
    if (curve.size() < 2) return;
    const std::vector<DevPoint> d = ToDevice(s, curve);
    const double base = (baseY - s.ScaleTop()) * s.pixelsPerUnitY();
    const int baseRow = static_cast<int>(std::nearbyint(base));
    const double lo = std::min(d.front().x, d.back().x), hi = std::max(d.front().x, d.back().x);
    // These are the columns whose centre x + 0.5 lies within lo..hi. For example, lo 3.2 gives
    // ceil(2.7) = 3 (centre 3.5) and hi 10.4 gives floor(9.9) = 9 (centre 9.5); both are then
    // clamped to the picture.
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
    const int x1 = std::min(s.widthPx() - 1, static_cast<int>(std::floor(hi - 0.5)));
    SpanLayer layer(colour);
    {
        Interpolator curveAt(d, true);
        for (int x = x0; x <= x1; ++x) {
            const int row = static_cast<int>(std::nearbyint(curveAt.at(x + 0.5)));
            // The ±1 leaves out both the curve's pixel and the base row. A curve at row 5 over
            // base 9 fills rows 6..8; a curve on the base row or next to it fills nothing.
            int a = std::min(row, baseRow) + 1, b = std::max(row, baseRow) - 1;
            a = std::max(a, 0);
            b = std::min(b, s.heightPx() - 1);
            if (a <= b) layer.column(x, a, b);
        }
    }
    layer.paint(s);
}

void FillBetweenCurveAndVertical(platform::PictureSurface& s, const std::vector<CurvePoint>& curve, double baseX,
                                 std::uint32_t colour) {
    if (curve.empty()) return;
    // A single point is doubled so the Interpolator has two entries; every row then takes that
    // point's x.
    const std::vector<DevPoint> d = ToDevice(s, curve.size() == 1 ? std::vector<CurvePoint>{curve[0], curve[0]} : curve);
    const double base = (baseX - s.ScaleLeft()) * s.pixelsPerUnitX();
    SpanLayer layer(colour);
    {
        Interpolator curveAt(d, false);
        for (int y = 0; y < s.heightPx(); ++y) {
            const double cx = curveAt.at(y + 0.5);
            int a, b;
            // For example, base 0 with the curve at 12.4 fills 0..11. On the left side, base 200
            // with the curve at 50.6 fills 52..199 before clipping.
            if (cx >= base) {  // the curve lies right of the edge
                a = static_cast<int>(std::floor(base));
                b = static_cast<int>(std::nearbyint(cx)) - 1;
            } else {
                a = static_cast<int>(std::nearbyint(cx)) + 1;
                b = static_cast<int>(std::ceil(base)) - 1;
            }
            a = std::max(a, 0);
            b = std::min(b, s.widthPx() - 1);
            if (a <= b) layer.row(y, a, b);
        }
    }
    layer.paint(s);
}

}  // namespace panels
