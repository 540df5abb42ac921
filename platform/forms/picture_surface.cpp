#include "platform/forms/picture_surface.h"
#include "platform/forms/allocation_report.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace platform {

namespace {

std::atomic_flag g_allocationFailureTold = ATOMIC_FLAG_INIT;

}  // namespace

bool ImageAllocated(const QImage& img, int width, int height, const char* what) {
    if (!img.isNull()) return true;
    if (!g_allocationFailureTold.test_and_set())
        std::fprintf(stderr, "senvora: no memory for a %s of %d x %d pixels; it draws nothing\n", what, width, height);
    return false;
}

void ForgetImageAllocationReport() { g_allocationFailureTold.clear(); }

namespace {

constexpr QRgb kAlpha = 0xFF000000u;

QImage newImage(int w, int h, int dpi) {
    if (w <= 0 || h <= 0) return QImage();
    QImage img(w, h, QImage::Format_RGB32);
    if (!ImageAllocated(img, w, h, "picture")) return img;
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

// The sixteen binary raster operations: bit 3 of (mode − 1) is the result
// for pen 1 on display 1, bit 2 for pen 1 on 0, bit 1 for 0 on 1, bit 0 for
// 0 on 0, applied to every bit of the colour.
inline QRgb applyRop(int mode, QRgb pen, QRgb dst) {
    if (mode == DrawCopyPen) return pen | kAlpha;
    const unsigned t = static_cast<unsigned>(mode - 1);
    QRgb r = 0;
    if (t & 8u) r |= pen & dst;
    if (t & 4u) r |= pen & ~dst;
    if (t & 2u) r |= ~pen & dst;
    if (t & 1u) r |= ~pen & ~dst;
    return r | kAlpha;
}

// Pixel offsets of a round pen tip of the given width.
std::vector<QPoint> penTip(int width) {
    std::vector<QPoint> pts;
    const int lo = -(width - 1) / 2;
    const int hi = width / 2;
    const double c = (width % 2 == 0) ? 0.5 : 0.0;
    const double r2 = (width / 2.0) * (width / 2.0);
    for (int dy = lo; dy <= hi; ++dy) {
        for (int dx = lo; dx <= hi; ++dx) {
            const double ex = dx - c;
            const double ey = dy - c;
            if (ex * ex + ey * ey <= r2 + 1e-9) pts.emplace_back(dx, dy);
        }
    }
    return pts;
}

// Pen tips are the same for every line of a width; the panels draw
// thousands of wide segments per tick with a handful of widths.
const std::vector<QPoint>& cachedPenTip(int width) {
    static std::unordered_map<int, std::vector<QPoint>> tips;
    auto it = tips.find(width);
    if (it == tips.end()) {
        if (tips.size() >= 64) tips.clear();
        it = tips.emplace(width, penTip(width)).first;
    }
    return it->second;
}

// Integer points of a line from (x1, y1) to (x2, y2), both ends included.
template <typename F>
void walkLine(int x1, int y1, int x2, int y2, F&& visit) {
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        visit(x, y);
        if (x == x2 && y == y2) break;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Clips the segment to the box [lo, hi] in both axes (Liang-Barsky); false
// when nothing of it lies inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double lox, double loy, double hix, double hiy) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lox, hix - x1, y1 - loy, hiy - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

int roundPx(double v) {
    // Far-off coordinates only need to stay far off.
    constexpr double lim = 1e9;
    if (!(v > -lim)) return static_cast<int>(-lim);
    if (!(v < lim)) return static_cast<int>(lim);
    // Half to even without a library call (every line rounds four times):
    // adding 1.5 * 2^52 leaves no bits below the units, and the default
    // rounding mode rounds the sum half to even.
    constexpr double kUnits = 6755399441055744.0;
    return static_cast<int>((v + kUnits) - kUnits);
}

// Writes pixels of one drawing operation with the draw mode, each pixel at
// most once however many pen tips cover it. For a fixed pen every raster
// operation is, bit by bit, "a where the display is 1, b where it is 0", so
// one formula serves all sixteen modes without a branch per pixel, and a
// row of the copy mode is a plain fill.
class PixelWriter {
public:
    PixelWriter(QImage& img, int mode, QRgb pen) {
        if (!img.isNull()) {
            bits_ = reinterpret_cast<QRgb*>(img.bits());
            stride_ = img.bytesPerLine() / 4;
        }
        w_ = img.width();
        h_ = img.height();
        nop_ = mode == DrawNop;
        const unsigned t = static_cast<unsigned>(mode - 1);
        const QRgb m3 = (t & 8u) ? ~0u : 0u, m2 = (t & 4u) ? ~0u : 0u;
        const QRgb m1 = (t & 2u) ? ~0u : 0u, m0 = (t & 1u) ? ~0u : 0u;
        ones_ = (pen & m3) | (~pen & m1);
        zeros_ = (pen & m2) | (~pen & m0);
        solid_ = ones_ == zeros_;
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    bool nop() const { return nop_; }
    bool solid() const { return solid_; }
    // A pixel known to be inside; the copy pen's plain store.
    void putSolidInside(int x, int y) { bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = ones_ | kAlpha; }
    QRgb apply(QRgb d) const { return (d & ones_) | (~d & zeros_) | kAlpha; }
    void put(int x, int y) {
        if (nop_ || !inside(x, y)) return;
        QRgb& p = bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x];
        p = apply(p);
    }
    // Pixels x1..x2 of row y, already inside the image.
    void span(int y, int x1, int x2) {
        if (nop_ || x2 < x1) return;
        QRgb* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
        if (solid_) {
            std::fill(row + x1, row + x2 + 1, ones_ | kAlpha);
            return;
        }
        for (int x = x1; x <= x2; ++x) row[x] = apply(row[x]);
    }
    void fillRect(int x1, int y1, int x2, int y2) {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, w_ - 1);
        y2 = std::min(y2, h_ - 1);
        for (int y = y1; y <= y2; ++y) span(y, x1, x2);
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    QRgb* bits_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    int w_ = 0, h_ = 0;
    bool nop_ = false, solid_ = false;
    QRgb ones_ = 0, zeros_ = 0;
};

// A coverage mask over a clipped box, for wide pens.
class Coverage {
public:
    Coverage(int x1, int y1, int x2, int y2, int w, int h) {
        x0_ = std::max(x1, 0);
        y0_ = std::max(y1, 0);
        const int xe = std::min(x2, w - 1);
        const int ye = std::min(y2, h - 1);
        bw_ = std::max(0, xe - x0_ + 1);
        bh_ = std::max(0, ye - y0_ + 1);
        mask_.assign(static_cast<std::size_t>(bw_) * static_cast<std::size_t>(bh_), 0);
    }
    bool empty() const { return bw_ == 0 || bh_ == 0; }
    void mark(int x, int y) {
        x -= x0_;
        y -= y0_;
        if (x < 0 || y < 0 || x >= bw_ || y >= bh_) return;
        mask_[static_cast<std::size_t>(y) * bw_ + x] = 1;
    }
    void stamp(int x, int y, const std::vector<QPoint>& tip) {
        for (const QPoint& o : tip) mark(x + o.x(), y + o.y());
    }
    void apply(PixelWriter& out) const {
        for (int y = 0; y < bh_; ++y) {
            const unsigned char* row = &mask_[static_cast<std::size_t>(y) * bw_];
            for (int x = 0; x < bw_;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e + 1 < bw_ && row[e + 1]) ++e;
                out.span(y + y0_, x + x0_, e + x0_);
                x = e + 1;
            }
        }
    }
    QRect box() const { return QRect(x0_, y0_, bw_, bh_); }

private:
    int x0_ = 0, y0_ = 0, bw_ = 0, bh_ = 0;
    std::vector<unsigned char> mask_;
};

}  // namespace

PictureSurface::PictureSurface(int widthPx, int heightPx) {
    dpi_ = std::max(1, TwipsPerInch / std::max(1, TwipsPerPixelY()));
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setPointSizeF(8.25);
    w_ = std::max(0, widthPx);
    h_ = std::max(0, heightPx);
    image_ = background(w_, h_);
    resetScaleToMode();
}

// --- size ---------------------------------------------------------------------

void PictureSurface::resize(int widthPx, int heightPx) {
    if (widthPx < 0 || heightPx < 0) throw Error(ErrInvalidValue, "Invalid picture size");
    if (widthPx == w_ && heightPx == h_) return;
    // What the new area shows is what Cls would give there: the back colour
    // under the background picture, so a picture wider than the surface
    // comes back when the surface grows again.
    auto grow = [&](const QImage& old) {
        QImage img = background(widthPx, heightPx);
        if (img.isNull()) return img;
        if (!old.isNull()) {
            QPainter p(&img);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, old);
        }
        return img;
    };
    image_ = grow(image_);
    if (hasLive_) screen_ = grow(screen_);
    else screen_ = QImage();
    w_ = widthPx;
    h_ = heightPx;
    if (scaleMode_ != ScaleUser) resetScaleToMode();
    changedAll();
}

// --- colours and modes ------------------------------------------------------------

void PictureSurface::SetBackColor(std::uint32_t c) {
    c &= 0xFFFFFFu;
    if (c == backColor_) return;
    backColor_ = c;
    clearToBackground(image_);
    dropLive();
    changedAll();
}

void PictureSurface::SetFillStyle(int style) {
    if (style != FillSolid && style != FillTransparent) throw Error(ErrInvalidValue, "Invalid fill style");
    fillStyle_ = style;
}

void PictureSurface::SetDrawWidth(int width) {
    if (width < 1 || width > 32767) throw Error(ErrInvalidValue, "Invalid draw width");
    drawWidth_ = width;
}

void PictureSurface::SetDrawMode(int mode) {
    if (mode < DrawBlackness || mode > DrawWhiteness) throw Error(ErrInvalidValue, "Invalid draw mode");
    drawMode_ = mode;
}

void PictureSurface::Cls() {
    if (autoRedraw_) clearToBackground(image_);
    dropLive();
    curX_ = 0;
    curY_ = 0;
    changedAll();
}

void PictureSurface::Refresh() {
    dropLive();
    changedAll();
}

// --- scale --------------------------------------------------------------------------

void PictureSurface::resetScaleToMode() {
    scaleLeft_ = 0;
    scaleTop_ = 0;
    if (scaleMode_ == ScaleTwips) {
        scaleWidth_ = static_cast<double>(w_) * TwipsPerPixelX();
        scaleHeight_ = static_cast<double>(h_) * TwipsPerPixelY();
    } else if (scaleMode_ == ScalePixels) {
        scaleWidth_ = w_;
        scaleHeight_ = h_;
    }
}

void PictureSurface::SetScaleMode(int mode) {
    if (mode != ScaleUser && mode != ScaleTwips && mode != ScalePixels)
        throw Error(ErrInvalidValue, "Invalid scale mode");
    scaleMode_ = mode;
    if (mode != ScaleUser) resetScaleToMode();
}

void PictureSurface::SetScaleLeft(double v) {
    scaleLeft_ = v;
    scaleMode_ = ScaleUser;
}

void PictureSurface::SetScaleTop(double v) {
    scaleTop_ = v;
    scaleMode_ = ScaleUser;
}

void PictureSurface::SetScaleWidth(double v) {
    if (v == 0 || !std::isfinite(v)) throw Error(ErrInvalidValue, "Invalid scale width");
    scaleWidth_ = v;
    scaleMode_ = ScaleUser;
}

void PictureSurface::SetScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) throw Error(ErrInvalidValue, "Invalid scale height");
    scaleHeight_ = v;
    scaleMode_ = ScaleUser;
}

void PictureSurface::Scale(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2 || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1))
        throw Error(ErrInvalidValue, "Invalid scale");
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    scaleMode_ = ScaleUser;
}

void PictureSurface::Scale() { SetScaleMode(ScaleTwips); }

int PictureSurface::toPixelX(double x) const { return roundPx((x - scaleLeft_) * pixelsPerUnitX()); }
int PictureSurface::toPixelY(double y) const { return roundPx((y - scaleTop_) * pixelsPerUnitY()); }

double PictureSurface::fromPixelX(double px) const {
    const double k = pixelsPerUnitX();
    return k == 0 ? scaleLeft_ : scaleLeft_ + px / k;
}

double PictureSurface::fromPixelY(double py) const {
    const double k = pixelsPerUnitY();
    return k == 0 ? scaleTop_ : scaleTop_ + py / k;
}

// --- drawing ------------------------------------------------------------------------

void PictureSurface::changed(const QRect& area) {
    // Every line passes here: plain bounds instead of QRect's general union.
    const int l = std::max(area.left(), 0), t = std::max(area.top(), 0);
    const int r = std::min(area.right(), w_ - 1), b = std::min(area.bottom(), h_ - 1);
    if (area.isEmpty() || l > r || t > b) return;
    if (dirty_.isEmpty()) {
        dirty_.setCoords(l, t, r, b);
    } else {
        dirty_.setCoords(std::min(dirty_.left(), l), std::min(dirty_.top(), t), std::max(dirty_.right(), r),
                         std::max(dirty_.bottom(), b));
    }
    if (notified_) return;
    notified_ = true;
    if (onChange_) onChange_();
}

QRect PictureSurface::TakeChangedArea() {
    const QRect a = dirty_;
    dirty_ = QRect();
    notified_ = false;
    return a;
}

void PictureSurface::dropLive() {
    // The buffer stays for the next live drawing.
    hasLive_ = false;
}

QImage& PictureSurface::target() {
    if (autoRedraw_) return image_;
    if (!hasLive_) {
        // The screen layer starts as what the screen shows: the retained
        // image, copied into the buffer of the last live drawing when that
        // one is still ours alone.
        if (screen_.size() == image_.size() && screen_.format() == image_.format() && screen_.isDetached() &&
            !image_.isNull()) {
            const qsizetype n = std::min(screen_.bytesPerLine(), image_.bytesPerLine());
            uchar* to = screen_.bits();
            const uchar* from = image_.constBits();
            if (screen_.bytesPerLine() == image_.bytesPerLine()) {
                std::memcpy(to, from, static_cast<std::size_t>(n) * static_cast<std::size_t>(image_.height()));
            } else {
                for (int y = 0; y < image_.height(); ++y)
                    std::memcpy(to + y * screen_.bytesPerLine(), from + y * image_.bytesPerLine(), n);
            }
            screen_.setDotsPerMeterX(image_.dotsPerMeterX());
            screen_.setDotsPerMeterY(image_.dotsPerMeterY());
        } else {
            screen_ = image_.copy();
        }
        hasLive_ = true;
    }
    return screen_;
}

void PictureSurface::finish(const QRect& area) {
    // Persistent drawing shows the retained image, which also covers
    // whatever was drawn live before.
    if (autoRedraw_ && hasLive_) {
        dropLive();
        changedAll();
        return;
    }
    changed(area);
}

QRect PictureSurface::strokeLine(double fx1, double fy1, double fx2, double fy2, std::uint32_t colour,
                                 bool includeEnd) {
    QImage& img = target();
    if (img.isNull()) return {};
    const int width = drawWidth_;
    const int r = width / 2 + 1;
    // Only clip what lies far off: a line inside (or just beyond) the picture
    // keeps the exact pixels of its unclipped path.
    const double margin = 16384.0;
    const bool far = std::fabs(fx1) > margin + w_ || std::fabs(fx2) > margin + w_ ||
                     std::fabs(fy1) > margin + h_ || std::fabs(fy2) > margin + h_;
    if (far) {
        if (!clipSegment(fx1, fy1, fx2, fy2, -r - 2.0, -r - 2.0, w_ + r + 1.0, h_ + r + 1.0)) return {};
        includeEnd = true;  // the true end lies outside anyway
    }
    const int x1 = roundPx(fx1), y1 = roundPx(fy1), x2 = roundPx(fx2), y2 = roundPx(fy2);
    PixelWriter out(img, drawMode_, ToQRgb(colour));
    const QRect box(QPoint(std::min(x1, x2) - r, std::min(y1, y2) - r), QPoint(std::max(x1, x2) + r, std::max(y1, y2) + r));
    if (width == 1) {
        // Waterfall layers run far past the picture's edges: a line whose
        // box misses the picture sets no pixel, so its walk is skipped.
        if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= out.width() ||
            std::min(y1, y2) >= out.height())
            return box;
        if (out.solid() && !out.nop() && out.inside(x1, y1) && out.inside(x2, y2)) {
            // Most lines lie inside and use the copy pen: no per-pixel checks.
            // The walk reaches the end point last, so leaving it out is
            // leaving out the last step.
            const bool dropEnd = !includeEnd && !(x1 == x2 && y1 == y2);
            if (y1 == y2 || x1 == x2) {
                // Grid lines: the walk of a level or upright line is a plain
                // run from the start towards the end.
                int a = y1 == y2 ? x1 : y1, b = y1 == y2 ? x2 : y2;
                if (dropEnd) b += a < b ? -1 : 1;
                if (a > b) std::swap(a, b);
                if (y1 == y2) out.span(y1, a, b);
                else
                    for (int y = a; y <= b; ++y) out.putSolidInside(x1, y);
                return box;
            }
            walkLine(x1, y1, x2, y2, [&](int x, int y) {
                if (dropEnd && x == x2 && y == y2) return;
                out.putSolidInside(x, y);
            });
            return box;
        }
        walkLine(x1, y1, x2, y2, [&](int x, int y) {
            if (!includeEnd && x == x2 && y == y2 && !(x == x1 && y == y1)) return;
            out.put(x, y);
        });
        return box;
    }
    const auto& tip = cachedPenTip(width);
    Coverage cov(box.left(), box.top(), box.right(), box.bottom(), img.width(), img.height());
    if (cov.empty()) return {};
    walkLine(x1, y1, x2, y2, [&](int x, int y) { cov.stamp(x, y, tip); });
    cov.apply(out);
    return box;
}

void PictureSurface::Line(double x1, double y1, double x2, double y2, std::optional<std::uint32_t> colour,
                          LineShape shape) {
    const std::uint32_t c = colour.value_or(foreColor_) & 0xFFFFFFu;
    const double px1 = (x1 - scaleLeft_) * pixelsPerUnitX();
    const double py1 = (y1 - scaleTop_) * pixelsPerUnitY();
    const double px2 = (x2 - scaleLeft_) * pixelsPerUnitX();
    const double py2 = (y2 - scaleTop_) * pixelsPerUnitY();
    curX_ = x2;
    curY_ = y2;
    QImage& img = target();
    if (img.isNull()) {
        finish({});
        return;
    }
    if (shape == LineShape::Line) {
        finish(strokeLine(px1, py1, px2, py2, c, false));
        return;
    }
    int bx1 = roundPx(px1), by1 = roundPx(py1), bx2 = roundPx(px2), by2 = roundPx(py2);
    if (bx1 > bx2) std::swap(bx1, bx2);
    if (by1 > by2) std::swap(by1, by2);
    if (shape == LineShape::FilledBox) {
        PixelWriter out(img, drawMode_, ToQRgb(c));
        out.fillRect(bx1, by1, bx2, by2);
        finish(QRect(QPoint(bx1, by1), QPoint(bx2, by2)));
        return;
    }
    if (fillStyle_ == FillSolid && bx2 - bx1 >= 2 && by2 - by1 >= 2) {
        PixelWriter inner(img, drawMode_, ToQRgb(fillColor_));
        inner.fillRect(bx1 + 1, by1 + 1, bx2 - 1, by2 - 1);
    }
    PixelWriter out(img, drawMode_, ToQRgb(c));
    const int r = drawWidth_ / 2 + 1;
    Coverage cov(bx1 - r, by1 - r, bx2 + r, by2 + r, img.width(), img.height());
    if (!cov.empty()) {
        static const std::vector<QPoint> dot{QPoint(0, 0)};
        const auto& tip = drawWidth_ == 1 ? dot : cachedPenTip(drawWidth_);
        auto side = [&](int ax, int ay, int bx, int by) {
            walkLine(ax, ay, bx, by, [&](int x, int y) { cov.stamp(x, y, tip); });
        };
        side(bx1, by1, bx2, by1);
        side(bx2, by1, bx2, by2);
        side(bx2, by2, bx1, by2);
        side(bx1, by2, bx1, by1);
        cov.apply(out);
    }
    finish(QRect(QPoint(bx1 - r, by1 - r), QPoint(bx2 + r, by2 + r)));
}

void PictureSurface::LineTo(double x2, double y2, std::optional<std::uint32_t> colour, LineShape shape) {
    Line(curX_, curY_, x2, y2, colour, shape);
}

void PictureSurface::PSet(double x, double y, std::optional<std::uint32_t> colour) {
    const std::uint32_t c = colour.value_or(foreColor_) & 0xFFFFFFu;
    curX_ = x;
    curY_ = y;
    QImage& img = target();
    QRect area;
    if (!img.isNull()) {
        const double px = (x - scaleLeft_) * pixelsPerUnitX();
        const double py = (y - scaleTop_) * pixelsPerUnitY();
        area = strokeLine(px, py, px, py, c, true);
    }
    finish(area);
}

std::int64_t PictureSurface::Point(double x, double y) const {
    const QImage& img = autoRedraw_ ? image_ : screenImage();
    const int px = toPixelX(x);
    const int py = toPixelY(y);
    if (img.isNull() || px < 0 || py < 0 || px >= img.width() || py >= img.height()) return -1;
    return static_cast<std::int64_t>(FromQRgb(img.pixel(px, py)));
}

// --- text -----------------------------------------------------------------------------

void PictureSurface::SetFontName(const QString& name) {
    // Panels name their font before every label; the same name keeps the
    // metrics (and their width cache).
    if (name == font_.family() && font_.families().size() <= 1) return;
    font_.setFamily(name);
    fontChanged();
}

void PictureSurface::SetFontSize(double points) {
    if (!(points > 0) || points > 2048) throw Error(ErrInvalidValue, "Invalid font size");
    font_.setPointSizeF(points);
    fontChanged();
}

void PictureSurface::SetFontBold(bool bold) {
    font_.setBold(bold);
    fontChanged();
}

void PictureSurface::SetFontItalic(bool italic) {
    font_.setItalic(italic);
    fontChanged();
}

void PictureSurface::SetFont(const QFont& f) {
    font_ = f;
    fontChanged();
}

void PictureSurface::SetDotsPerInch(int dpi) {
    if (dpi < 1 || dpi > 10000) throw Error(ErrInvalidValue, "Invalid resolution");
    dpi_ = dpi;
    fontChanged();
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    for (QImage* img : {&image_, &screen_}) {
        if (img->isNull()) continue;
        if (img->dotsPerMeterX() == dpm && img->dotsPerMeterY() == dpm) continue;
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
    }
}

QFont PictureSurface::pixelFont() const {
    QFont f = font_;
    f.setStyleStrategy(QFont::NoAntialias);
    // Point sizes become pixels at this surface's resolution, not the
    // screen's, so that a page drawn for the printer keeps its proportions.
    f.setPixelSize(std::max(1, static_cast<int>(RoundHalfEven(font_.pointSizeF() * dpi_ / 72.0))));
    return f;
}

struct PictureSurface::TextMetrics {
    explicit TextMetrics(const QFont& f, QString k) : font(f), fm(f), key(std::move(k)) {}
    QFont font;
    QFontMetrics fm;
    QString key;
    // Shaping a text for its advance costs more than drawing it, and the
    // panels measure the same few labels every tick.
    int advance(const QString& text) const {
        auto it = advances.find(text);
        if (it != advances.end()) return it->second;
        if (advances.size() >= 4096) advances.clear();
        const int a = fm.horizontalAdvance(text);
        advances.emplace(text, a);
        return a;
    }
    mutable std::unordered_map<QString, int> advances;
};

const PictureSurface::TextMetrics& PictureSurface::metrics() const {
    if (!metrics_) {
        // One set of metrics per pixel font for all surfaces: a drawing that
        // switches between two fonts finds both ready.
        static std::unordered_map<QString, std::shared_ptr<const TextMetrics>> shared;
        const QFont f = pixelFont();
        QString key = f.key();
        auto it = shared.find(key);
        if (it == shared.end()) {
            if (shared.size() >= 256) shared.clear();
            it = shared.emplace(key, std::make_shared<const TextMetrics>(f, key)).first;
        }
        const_cast<PictureSurface*>(this)->metrics_ = it->second;
    }
    return *metrics_;
}

namespace {

// A line of text as the painter draws it without antialiasing: every pixel
// either takes the pen or stays. Panels print the same labels and numbers
// every tick, so each is rasterised once per font and then copied; a whole
// pixel offset gives the very pixels the painter would set in place.
struct TextStamp {
    QImage mask;     // alpha 255 where the glyphs set a pixel
    QPoint origin;   // of the mask's top-left corner, from the baseline start
    // The mask's set pixels as runs along its rows, so that printing touches
    // only the glyphs' pixels rather than the whole padded mask.
    struct Run {
        int y, x0, x1;
    };
    std::vector<Run> runs;
};

const TextStamp& StampFor(const QFont& font, const QFontMetrics& fm, const QString& fontKey, const QString& line) {
    // By font, then by text: no key is built for a text already stamped.
    static std::unordered_map<QString, std::unordered_map<QString, TextStamp>> fonts;
    auto found = fonts.find(fontKey);
    if (found == fonts.end()) {
        if (fonts.size() >= 256) fonts.clear();  // the fonts of one desk stay far below
        found = fonts.emplace(fontKey, std::unordered_map<QString, TextStamp>()).first;
    }
    auto& cache = found->second;
    auto it = cache.find(line);
    if (it != cache.end()) return it->second;
    if (cache.size() >= 4096) cache.clear();  // labels of one desk stay far below
    const QRect br = fm.boundingRect(line);
    const int pad = 4 + fm.maxWidth() / 4;
    const int left = std::min(0, br.left()) - pad;
    const int right = std::max(fm.horizontalAdvance(line), br.right()) + pad;
    const int top = std::min(-fm.ascent(), br.top()) - pad;
    const int bottom = std::max(fm.descent(), br.bottom()) + pad;
    TextStamp stamp;
    stamp.origin = QPoint(left, top);
    stamp.mask = QImage(right - left + 1, bottom - top + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.mask.fill(0);
    {
        QPainter p(&stamp.mask);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QPoint(-left, -top), line);
    }
    for (int y = 0; y < stamp.mask.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(stamp.mask.constScanLine(y));
        for (int x = 0; x < stamp.mask.width();) {
            if (!(m[x] >> 24)) {
                ++x;
                continue;
            }
            int e = x;
            while (e + 1 < stamp.mask.width() && (m[e + 1] >> 24)) ++e;
            stamp.runs.push_back({y, x, e});
            x = e + 1;
        }
    }
    return cache.emplace(line, std::move(stamp)).first->second;
}

}  // namespace

static QStringList splitLines(const QString& text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return {text};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

void PictureSurface::Print(const QString& text, bool newLine) {
    const TextMetrics& tm = metrics();
    const QFontMetrics& fm = tm.fm;
    const QStringList lines = splitLines(text);
    const double kx = pixelsPerUnitX();
    const double ky = pixelsPerUnitY();
    QImage& img = target();
    QRect area;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!img.isNull() && !line.isEmpty()) {
            const int px = toPixelX(curX_);
            const int py = toPixelY(curY_);
            const TextStamp& stamp = StampFor(tm.font, fm, tm.key, line);
            const QRect at(QPoint(px, py + fm.ascent()) + stamp.origin, stamp.mask.size());
            const QRect clip = at.intersected(img.rect());
            const QRgb pen = ToQRgb(foreColor_) | kAlpha;
            // scanLine() on a writable image checks for sharing on every call.
            QRgb* const bits = clip.isEmpty() ? nullptr : reinterpret_cast<QRgb*>(img.bits());
            const std::ptrdiff_t stride = img.bytesPerLine() / 4;
            if (bits) {
                for (const TextStamp::Run& run : stamp.runs) {
                    const int y = at.top() + run.y;
                    if (y < clip.top() || y > clip.bottom()) continue;
                    const int x0 = std::max(at.left() + run.x0, clip.left());
                    const int x1 = std::min(at.left() + run.x1, clip.right());
                    if (x0 > x1) continue;
                    QRgb* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
                    std::fill(row + x0, row + x1 + 1, pen);
                }
            }
            area |= clip;
        }
        const bool last = i + 1 == lines.size();
        if (last && !newLine) {
            // Stay on the line, just right of the text on screen.
            if (kx != 0) curX_ += tm.advance(line) / kx;
        } else {
            curX_ = scaleLeft_;
            if (ky != 0) curY_ += fm.lineSpacing() / ky;
        }
    }
    finish(area);
}

double PictureSurface::TextWidth(const QString& text) const {
    const TextMetrics& tm = metrics();
    int widest = 0;
    for (const QString& line : splitLines(text)) widest = std::max(widest, tm.advance(line));
    const double k = std::fabs(pixelsPerUnitX());
    return k == 0 ? 0.0 : widest / k;
}

double PictureSurface::TextHeight(const QString& text) const {
    const QFontMetrics& fm = metrics().fm;
    const double px = static_cast<double>(fm.lineSpacing()) * static_cast<double>(splitLines(text).size());
    const double k = std::fabs(pixelsPerUnitY());
    return k == 0 ? 0.0 : px / k;
}

std::pair<int, int> PictureSurface::TextInkRowsPx(const QString& text) const {
    const TextMetrics& tm = metrics();
    const TextStamp& stamp = StampFor(tm.font, tm.fm, tm.key, text);
    if (stamp.runs.empty()) return {0, -1};
    int first = stamp.runs.front().y, last = first;
    for (const TextStamp::Run& run : stamp.runs) {
        first = std::min(first, run.y);
        last = std::max(last, run.y);
    }
    const int top = tm.fm.ascent() + stamp.origin.y();
    return {top + first, top + last};
}

// --- pictures ------------------------------------------------------------------------

void PictureSurface::clearToBackground(QImage& img) const {
    // The same buffer when it has the size and nobody shares it: Cls runs
    // every tick.
    if (img.isNull() || img.width() != w_ || img.height() != h_ || !img.isDetached()) {
        img = background(w_, h_);
        return;
    }
    if (picture_.isNull()) {
        img.fill(ToQRgb(backColor_));
        return;
    }
    if (picture_.format() != img.format() || picture_.devicePixelRatio() != img.devicePixelRatio()) {
        img.fill(ToQRgb(backColor_));
        QPainter p(&img);
        p.drawImage(0, 0, picture_);
        return;
    }
    // An opaque picture of the surface's own format is what the painter
    // would copy row by row; only the part it leaves uncovered takes the
    // back colour.
    const int cw = std::min(w_, picture_.width()), ch = std::min(h_, picture_.height());
    const QRgb back = ToQRgb(backColor_) | kAlpha;
    QRgb* const bits = reinterpret_cast<QRgb*>(img.bits());
    const std::ptrdiff_t stride = img.bytesPerLine() / 4;
    for (int y = 0; y < h_; ++y) {
        QRgb* row = bits + y * stride;
        int x = 0;
        if (y < ch) {
            std::memcpy(row, picture_.constScanLine(y), static_cast<std::size_t>(cw) * sizeof(QRgb));
            x = cw;
        }
        std::fill(row + x, row + w_, back);
    }
}

QImage PictureSurface::background(int w, int h) const {
    QImage img = newImage(w, h, dpi_);
    if (img.isNull()) return img;
    img.fill(ToQRgb(backColor_));
    if (!picture_.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, picture_);
    }
    return img;
}

void PictureSurface::PaintPicturePx(const QImage& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                                    int sh) {
    QImage& img = target();
    if (img.isNull() || source.isNull() || dw == 0 || dh == 0 || sw <= 0 || sh <= 0) {
        finish({});
        return;
    }
    // Clip the source area to the source, shrinking the destination in step.
    const QRect want(sx, sy, sw, sh);
    const QRect have = want.intersected(source.rect());
    if (have.isEmpty()) {
        finish({});
        return;
    }
    const double fx = static_cast<double>(dw) / sw;
    const double fy = static_cast<double>(dh) / sh;
    const bool flipX = dw < 0, flipY = dh < 0;
    // Destination of the kept part, in the direction of the copy.
    const double ax = dx + (have.left() - sx) * fx;
    const double ay = dy + (have.top() - sy) * fy;
    const double bx = dx + (have.right() + 1 - sx) * fx;
    const double by = dy + (have.bottom() + 1 - sy) * fy;
    // The whole source is drawn as it is (the painter copies it anyway when
    // it is this surface's own image).
    QImage part = have == source.rect() ? source : source.copy(have);
    if (flipX || flipY) part = part.mirrored(flipX, flipY);
    const int l = roundPx(std::min(ax, bx)), r = roundPx(std::max(ax, bx));
    const int t = roundPx(std::min(ay, by)), b = roundPx(std::max(ay, by));
    if (r > l && b > t) {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(l, t, r - l, b - t), part);
    }
    finish(QRect(l, t, r - l, b - t));
}

void PictureSurface::PaintPicture(const QImage& source, double x, double y, std::optional<double> w,
                                  std::optional<double> h, std::optional<Area> sourceArea) {
    if (source.isNull()) return;
    const double kx = std::fabs(pixelsPerUnitX());
    const double ky = std::fabs(pixelsPerUnitY());
    int sx = 0, sy = 0, sw = source.width(), sh = source.height();
    if (sourceArea) {
        sx = roundPx(sourceArea->x * kx);
        sy = roundPx(sourceArea->y * ky);
        if (sourceArea->w) sw = roundPx(*sourceArea->w * kx);
        else sw = source.width() - sx;
        if (sourceArea->h) sh = roundPx(*sourceArea->h * ky);
        else sh = source.height() - sy;
    }
    // Destination corners in pixels; a size in units keeps its direction on
    // screen, so a negative size (or a mirrored scale) mirrors the copy.
    const int px1 = toPixelX(x);
    const int py1 = toPixelY(y);
    const int px2 = w ? toPixelX(x + *w) : px1 + sw;
    const int py2 = h ? toPixelY(y + *h) : py1 + sh;
    PaintPicturePx(source, px1, py1, px2 - px1, py2 - py1, sx, sy, sw, sh);
}

void PictureSurface::PaintPicture(const PictureSurface& source, double x, double y, std::optional<double> w,
                                  std::optional<double> h, std::optional<Area> sourceArea) {
    // Copy first: the source may be this very surface.
    const QImage img = source.autoRedraw_ ? source.image_ : source.screenImage();
    PaintPicture(img, x, y, w, h, sourceArea);
}

void PictureSurface::FloodFill(double x, double y, std::uint32_t borderColour) {
    FloodFillPx(toPixelX(x), toPixelY(y), borderColour);
}

void PictureSurface::FloodFillPx(int px, int py, std::uint32_t borderColour) {
    QImage& img = target();
    if (img.isNull() || fillStyle_ != FillSolid || px < 0 || py < 0 || px >= img.width() || py >= img.height()) {
        return;
    }
    const QRgb border = ToQRgb(borderColour) & 0xFFFFFFu;
    const QRgb fill = ToQRgb(fillColor_);
    const int w = img.width(), h = img.height();
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    const std::ptrdiff_t stride = img.bytesPerLine() / 4;
    // Visited marks live in one buffer kept between calls: a pixel is marked
    // when its stamp equals this call's, so nothing is cleared or allocated
    // per fill (the fill colour may equal pixels met on the way, which must
    // still be crossed, so the image itself cannot mark them).
    static std::vector<std::uint32_t> stamps;
    static std::uint32_t generation = 0;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (stamps.size() < n || ++generation == 0) {
        stamps.assign(std::max(n, stamps.size()), 0);
        generation = 1;
    }
    const std::uint32_t gen = generation;
    auto at = [&](int x, int y) -> QRgb& { return bits[static_cast<std::ptrdiff_t>(y) * stride + x]; };
    auto open = [&](int x, int y) {
        return stamps[static_cast<std::size_t>(y) * w + x] != gen && (at(x, y) & 0xFFFFFFu) != border;
    };
    if (!open(px, py)) return;
    int minX = px, maxX = px, minY = py, maxY = py;
    // Span fill: each stack entry is a seed; fill its whole run on the row
    // and push seeds for the runs above and below.
    static std::vector<QPoint> stack;
    stack.clear();
    stack.emplace_back(px, py);
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        const int y = s.y();
        if (!open(s.x(), y)) continue;
        int l = s.x(), r = s.x();
        while (l > 0 && open(l - 1, y)) --l;
        while (r + 1 < w && open(r + 1, y)) ++r;
        std::uint32_t* mark = &stamps[static_cast<std::size_t>(y) * w];
        QRgb* row = &at(0, y);
        for (int x = l; x <= r; ++x) {
            mark[x] = gen;
            row[x] = fill;
        }
        minX = std::min(minX, l);
        maxX = std::max(maxX, r);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int x = l; x <= r; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun) stack.emplace_back(x, ny);
                inRun = o;
            }
        }
    }
    finish(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
}

void PictureSurface::FillPixelRects(const std::vector<QRect>& rects, std::uint32_t colour) {
    if (rects.empty()) return;
    QImage& img = target();
    if (img.isNull()) {
        finish({});
        return;
    }
    const QRgb pen = ToQRgb(colour) | kAlpha;
    QRgb* const bits = reinterpret_cast<QRgb*>(img.bits());
    const std::ptrdiff_t stride = img.bytesPerLine() / 4;
    QRect area;
    const QRect whole = img.rect();
    for (std::size_t i = 0; i < rects.size();) {
        // Columns side by side (a fill along a curve) go row by row in
        // groups, so that each row of pixels is written in one pass.
        constexpr std::size_t kGroup = 16;
        std::size_t n = 1;
        if (rects[i].width() == 1) {
            while (n < kGroup && i + n < rects.size() && rects[i + n].width() == 1 &&
                   rects[i + n].left() == rects[i].left() + static_cast<int>(n))
                ++n;
        }
        if (n > 1) {
            int tops[kGroup], bottoms[kGroup];
            int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
            int left = -1, right = -1;
            for (std::size_t k = 0; k < n; ++k) {
                const QRect r = rects[i + k].intersected(whole);
                if (r.isEmpty()) {
                    tops[k] = 1;
                    bottoms[k] = 0;
                    continue;
                }
                tops[k] = r.top();
                bottoms[k] = r.bottom();
                top = std::min(top, r.top());
                bottom = std::max(bottom, r.bottom());
                if (left < 0) left = r.left();
                right = r.left();
            }
            const int x0 = rects[i].left();
            for (int y = top; y <= bottom; ++y) {
                QRgb* row = bits + static_cast<std::ptrdiff_t>(y) * stride + x0;
                for (std::size_t k = 0; k < n; ++k)
                    if (y >= tops[k] && y <= bottoms[k]) row[k] = pen;
            }
            if (left >= 0) {
                const QRect r(QPoint(left, top), QPoint(right, bottom));
                area = area.isEmpty() ? r : area.united(r);
            }
            i += n;
            continue;
        }
        const QRect r = rects[i++].intersected(whole);
        if (r.isEmpty()) continue;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
            std::fill(row + r.left(), row + r.right() + 1, pen);
        }
        // A fill gives one row per picture row: plain bounds, not QRect's
        // general union.
        if (area.isEmpty())
            area = r;
        else
            area.setCoords(std::min(area.left(), r.left()), std::min(area.top(), r.top()),
                           std::max(area.right(), r.right()), std::max(area.bottom(), r.bottom()));
    }
    finish(area);
}

void PictureSurface::SetPicture(const QImage& picture) {
    picture_ = picture;
    clearToBackground(image_);
    dropLive();
    changedAll();
}

void PictureSurface::ClearPicture() { SetPicture(QImage()); }

void PictureSurface::composite(QPainter& painter) const { painter.drawImage(0, 0, screenImage()); }

void PictureSurface::composite(QPainter& painter, const QRect& area) const {
    painter.drawImage(area.topLeft(), screenImage(), area);
}

// --- numbers ----------------------------------------------------------------------------

static QString classicNumber(double value, int digits) {
    if (std::isnan(value)) return QStringLiteral(" NaN");
    QString s = QString::number(std::fabs(value), 'g', digits);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);  // " .5", as the classic Print shows it
    const bool negative = value < 0 && s != QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

QString PrintNumber(double value) { return classicNumber(value, 15); }
QString PrintNumber(float value) { return classicNumber(static_cast<double>(value), 7); }

}  // namespace platform
