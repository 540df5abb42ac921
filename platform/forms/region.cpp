/*
 * Converts window outlines between QRegion and the rectangle-list block, and builds a region from
 * an image's alpha. Reading checks the header, then turns each non-empty rectangle into a QRect.
 * Writing emits the header with the bounding box, then every rectangle Qt holds.
 */
#include "platform/forms/region.h"

#include "platform/errors.h"

#include <QtEndian>

#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Reads four bytes at the offset as a signed little-endian value; callers check the block's length
// before reading.
std::int32_t ReadInt32(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<std::int32_t>(data.constData() + offset);
}

void AppendInt32(QByteArray& out, std::int32_t v) {
    char bytes[4];
    qToLittleEndian<std::int32_t>(v, bytes);
    out.append(bytes, 4);
}

constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kRectSize = 16;

}  // namespace

QRegion RegionFromRegionData(const QByteArray& data) {
    if (data.size() < kHeaderSize) throw Error(ErrInvalidValue, "Region data shorter than its header");
    const std::int32_t headerSize = ReadInt32(data, 0);
    const std::int32_t type = ReadInt32(data, 4);
    const std::int32_t count = ReadInt32(data, 8);
    // Only header size, type and count are checked; the data-size and bounding-rectangle fields
    // are never read.
    if (headerSize != kHeaderSize || type != 1 || count < 0)
        throw Error(ErrInvalidValue, "Region data header is not a rectangle list");
    // Compared by dividing the bytes after the header, so the count is never multiplied. A 72-byte
    // block holds (72 − 32) / 16 = 2 rectangles: a count of 3 throws, while a count of 2 with
    // padding after it passes.
    if (static_cast<qsizetype>(count) > (data.size() - kHeaderSize) / kRectSize)
        throw Error(ErrInvalidValue, "Region data shorter than its rectangle count");
    std::vector<QRect> rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + static_cast<qsizetype>(i) * kRectSize;
        const std::int32_t l = ReadInt32(data, at), t = ReadInt32(data, at + 4);
        const std::int32_t r = ReadInt32(data, at + 8), b = ReadInt32(data, at + 12);
        if (r < l || b < t) throw Error(ErrInvalidValue, "Inverted rectangle in region data");
        // Zero-width or zero-height rectangles are dropped rather than rejected.
        if (r > l && b > t) rects.emplace_back(l, t, r - l, b - t);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QByteArray RegionDataFromRegion(const QRegion& region) {
    QByteArray out;
    const QRect bound = region.boundingRect();
    const int count = region.rectCount();
    AppendInt32(out, kHeaderSize);
    AppendInt32(out, 1);
    AppendInt32(out, count);
    // The data-size field counts only the rectangle bytes, 16 each, not the header.
    AppendInt32(out, count * static_cast<std::int32_t>(kRectSize));
    AppendInt32(out, bound.left());
    AppendInt32(out, bound.top());
    AppendInt32(out, bound.left() + bound.width());
    AppendInt32(out, bound.top() + bound.height());
    for (const QRect& r : region) {
        AppendInt32(out, r.left());
        AppendInt32(out, r.top());
        AppendInt32(out, r.left() + r.width());
        AppendInt32(out, r.top() + r.height());
    }
    return out;
}

QRegion RegionFromMask(const QImage& image) {
    if (image.isNull()) return {};
    // Converted so every pixel reads as a QRgb; an image without alpha becomes fully opaque and
    // yields its whole area.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Row runs come out y-x sorted and disjoint, as setRects wants them.
    std::vector<QRect> rects;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int x = 0;
        while (x < argb.width()) {
            while (x < argb.width() && qAlpha(row[x]) == 0) ++x;
            const int start = x;
            while (x < argb.width() && qAlpha(row[x]) != 0) ++x;
            // Each maximal run becomes a one-pixel-tall rectangle: alphas 0, 255, 255, 0, 10 in
            // row y give (1, y, 2×1) and (4, y, 1×1).
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace platform
