#pragma once
// Window outlines. The classic region data block is a 32-byte header
// (header size 32, type 1 = rectangles, rectangle count, data size, bounding
// rectangle as left, top, right, bottom) followed by the rectangles, 16 bytes
// each (left, top, right, bottom; right and bottom exclusive), all 32-bit
// little-endian. Shaped forms keep such a block as artwork data.
#include <QByteArray>
#include <QImage>
#include <QRegion>

namespace platform {

// Error 380 when the block is shorter than its header says, the header is
// not a rectangle list, or a rectangle is inverted. Bytes after the last
// rectangle are ignored (blocks are often padded to whole picture rows).
QRegion RegionFromRegionData(const QByteArray& data);
QByteArray RegionDataFromRegion(const QRegion& region);
// The pixels whose alpha is not zero.
QRegion RegionFromMask(const QImage& image);

}  // namespace platform
