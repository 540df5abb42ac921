/*
 * Builds the panels' artwork in code. Colour strips are QImages filled column by column from a
 * blend of two &HBBGGRR colours, and cursors are 32 x 32 images drawn with QPainter. The waterfall
 * strips take their end colours from the skin's background and from the skin table's fill and
 * trace colours; the peak-bar strips use fixed end colours. Any skin index outside 0..4 is clamped
 * before a table is read.
 */
#include "app/panels/panel_artwork.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/look/state.h"
#include "platform/numbers.h"

namespace panels {

namespace {

// Blends one channel at a time and rounds each result, so t = 0 gives a and t = 1 gives b. For
// example, red 0 and 200 at t = 0.35 gives lround(70) = 70.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return platform::RGB(ch(platform::RedOf(a), platform::RedOf(b)), ch(platform::GreenOf(a), platform::GreenOf(b)),
                         ch(platform::BlueOf(a), platform::BlueOf(b)));
}

std::uint32_t SkinColour(int skin, int n) {
    const int s = std::clamp(skin, 0, 4);
    // Keeps only the low 24 bits, so bits above the colour never reach the blend.
    return Look.SkinTable[static_cast<std::size_t>(s)].Color[static_cast<std::size_t>(n)] & 0xFFFFFFu;
}

}  // namespace

std::uint32_t PanelBackColour(int skin) {
    // Dark skins draw light lines, light skins dark ones.
    static constexpr std::uint32_t kBack[5] = {0x2A1208, 0xFFFFFF, 0x2A1020, 0xF4F4F4, 0x1A1A1A};
    return kBack[std::clamp(skin, 0, 4)];
}

QImage MakeLinearGradient(int width, int height, std::uint32_t left, std::uint32_t right) {
    // A zero or negative size becomes one pixel, so the image is never null.
    QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    for (int x = 0; x < img.width(); ++x) {
        // t runs from 0 at the first column to 1 at the last. A one-column strip takes only the
        // left colour; in 101 columns t steps by exactly 0.01.
        const double t = img.width() > 1 ? static_cast<double>(x) / (img.width() - 1) : 0.0;
        const std::uint32_t c = platform::ToQRgb(Mix(left, right, t));
        for (int y = 0; y < img.height(); ++y) img.setPixel(x, y, c);
    }
    return img;
}

QImage MakeWaterfallGradient(int skin) {
    // Old layers fade towards the background so the newest stands out; the
    // newest line is brighter than the front fill so it reads against it.
    const std::uint32_t back = PanelBackColour(skin);
    const std::uint32_t fill = SkinColour(skin, look::kSkinFill);
    const std::uint32_t line = SkinColour(skin, look::kSkinTrace);
    const std::uint32_t oldest = Mix(back, fill, 0.35);
    std::uint32_t newest = Mix(fill, line, 0.6);
    // If the fill and line colours are so close that the 60% blend rounds back to the fill, the
    // right end would match the front fill, so it is blended half way towards the background
    // instead.
    if (newest == fill) newest = Mix(fill, back, 0.5);
    return MakeLinearGradient(kGradientWidth, kGradientHeight, oldest, newest);
}

QImage MakePhiBarGradient() {
    return MakeLinearGradient(101, 3, platform::RGB(136, 135, 196), platform::RGB(183, 183, 213));
}

QImage MakeOctaveBarGradient() {
    return MakeLinearGradient(101, 3, platform::RGB(205, 125, 123), platform::RGB(220, 166, 165));
}

QImage MakeZoneCursor(int zone) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The pen is 1 + 2·grow wide. The white pass draws 3-pixel lines, and the black 1-pixel pass
    // over them leaves a white outline.
    auto draw = [&](const QColor& c, int grow) {
        p.setPen(QPen(c, 1 + 2 * grow));
        p.drawLine(4, 16, 27, 16);
        p.drawLine(4, 16, 9, 11);
        p.drawLine(4, 16, 9, 21);
        p.drawLine(27, 16, 22, 11);
        p.drawLine(27, 16, 22, 21);
        const int bars = std::clamp(zone, 0, 2) + 1;
        for (int i = 0; i < bars; ++i) {
            // The bars are centred on x = 16 and spaced 4 pixels apart. Two bars give 16 ± 2 = 14
            // and 18; three bars give 12, 16 and 20.
            const int x = 16 + (i - (bars - 1) / 2.0) * 4;
            p.drawLine(x, 11, x, 21);
        }
    };
    draw(Qt::white, 1);
    draw(Qt::black, 0);
    return img;
}

}  // namespace panels
