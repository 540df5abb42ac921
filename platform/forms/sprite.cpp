/*
 * Builds a vertical strip of equal picture cells and paints one cell of such a strip into a
 * picture surface. The target's scale size is turned into pixels, and that block is copied from
 * the strip unscaled.
 */
#include "platform/forms/sprite.h"

#include <QPainter>

#include <cmath>
#include <cstdint>

#include "platform/errors.h"

namespace platform {

QImage MakePictureStrip(const std::vector<QImage>& cells) {
    if (cells.empty() || cells.front().isNull()) throw Error(ErrInvalidValue, "A picture strip needs cells");
    const QSize size = cells.front().size();
    for (const QImage& c : cells)
        if (c.size() != size) throw Error(ErrInvalidValue, "The cells of a picture strip differ in size");
    // Multiplied in 64 bits so the height limit is checked before an int can overflow; 4 cells of
    // 32 rows give 128.
    const long long total = static_cast<long long>(size.height()) * static_cast<long long>(cells.size());
    if (total > 32767) throw Error(ErrInvalidValue, "Picture strip too tall");
    QImage strip(size.width(), static_cast<int>(total), QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    // Source mode copies each cell's pixels over the black fill instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < cells.size(); ++i) p.drawImage(0, static_cast<int>(i) * size.height(), cells[i]);
    return strip;
}

void PaintSpriteTile(PictureSurface& target, const PictureSurface& strip, int cell) noexcept {
    try {
        // The negated comparisons also reject NaN scales.
        if (cell <= 0 || !(target.ScaleWidth() > 0) || !(target.ScaleHeight() > 0)) return;
        const QImage& source = strip.Picture().isNull() ? strip.Image() : strip.Picture();
        if (source.isNull()) return;
        // The face's size in the target's units, as pixels.
        const double w = std::fabs(target.ScaleWidth() * target.pixelsPerUnitX());
        const double h = std::fabs(target.ScaleHeight() * target.pixelsPerUnitY());
        const long long wpx = std::llround(w);
        const long long hpx = std::llround(h);
        if (wpx <= 0 || hpx <= 0) return;
        const long long top = hpx * (static_cast<long long>(cell) - 1);
        // Example: a target of 32 by 32 pixels and cell 3 need rows 64 to 95, so the strip must be
        // at least 96 rows tall. These checks also keep the int casts below in range.
        if (wpx > source.width() || top + hpx > source.height()) return;
        target.PaintPicturePx(source, target.toPixelX(0), target.toPixelY(0), static_cast<int>(wpx),
                              static_cast<int>(hpx), 0, static_cast<int>(top), static_cast<int>(wpx),
                              static_cast<int>(hpx));
    } catch (...) {
        // A face that cannot be painted keeps its previous look.
    }
}

}  // namespace platform
