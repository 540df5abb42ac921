#pragma once
// Reading the settings window's faces back: which cell of a strip a picture
// box shows.
#include <QImage>

#include "platform/forms/picture_surface.h"

namespace feedback_test {

// The cell (from 1) of `strip` that `target` shows on screen, 0 for none.
inline int ShownCell(const platform::PictureSurface& target, const platform::PictureSurface& strip) {
    const QImage shown = target.screenImage().convertToFormat(QImage::Format_RGB32);
    const QImage& source = strip.Picture();
    if (shown.isNull() || source.isNull() || shown.height() == 0) return 0;
    for (int cell = 1; cell * shown.height() <= source.height(); ++cell)
        if (source.copy(0, (cell - 1) * shown.height(), shown.width(), shown.height()).convertToFormat(QImage::Format_RGB32) ==
            shown)
            return cell;
    return 0;
}

}  // namespace feedback_test
