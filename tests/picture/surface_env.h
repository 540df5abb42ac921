#pragma once
// A white pixel surface to draw on and its pixels read back as stored
// colours, shared by the surface's tests.
#include <QImage>

#include <cstdint>

#include "platform/forms/picture_surface.h"
#include "platform/numbers.h"

namespace surfacetest {

constexpr std::uint32_t kWhite = 0xFFFFFF;

inline std::uint32_t at(const QImage& img, int x, int y) { return platform::FromQRgb(img.pixel(x, y)); }

// A white surface in pixels, drawing persistently unless asked otherwise.
inline platform::PictureSurface pixelSurface(int w, int h, bool persistent = true) {
    platform::PictureSurface s(w, h);
    s.SetScaleMode(platform::ScalePixels);
    s.SetBackColor(kWhite);
    s.SetAutoRedraw(persistent);
    s.Cls();
    return s;
}

}  // namespace surfacetest
