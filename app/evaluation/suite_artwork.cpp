// The overlay's pictures, drawn here from fixed colours: the background with
// the captions of its areas, the click map in the anchors' exact colours and
// the frame gradients.
#include <QLinearGradient>
#include <QPainter>

#include <array>

#include "app/evaluation/suite_panels.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

// Areas of the overlay in pixels, at the positions its controls keep.
struct Area {
    // The blue byte of an area's click-map colour holds this index, so the colour leads back to
    // the anchor.
    int anchor;  // index into kSessionRefAnchors, colour 0x0N0000
    QRect rect;
};
constexpr int kCreation = 0, kIndividual = 1, kOrlanthe = 2, kCortaviq = 3, kPhysical = 4;
// The rectangles are fixed pixel positions, not scaled to the picture size. Where areas overlap,
// later ones paint over earlier ones in the click map. The two physical rectangles are stacked
// (110..400 and 400..440) to form the one frame drawn in SuiteBackground.
const std::array<Area, 9> kAreas = {{
    {kCreation, QRect(20, 10, 320, 80)},
    {kIndividual, QRect(27, 240, 273, 50)},
    {kIndividual, QRect(722, 240, 273, 50)},
    {kOrlanthe, QRect(27, 290, 273, 158)},
    {kOrlanthe, QRect(722, 290, 273, 158)},
    {kCortaviq, QRect(27, 448, 273, 132)},
    {kCortaviq, QRect(722, 448, 273, 132)},
    {kPhysical, QRect(360, 110, 300, 290)},
    {kPhysical, QRect(360, 400, 300, 40)},
}};

QColor AnchorColour(int anchor) { return QColor(0, 0, anchor); }  // &H0N0000: blue byte N

void Caption(QPainter& p, const QRect& r, const QString& text, int size, bool bold, QColor colour) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(size);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

// Only colours with zero green and red bytes and a value of at most 0x040000 are accepted, which
// is blue bytes 0..4. Example: 0x030000 gives anchor 3 (kCortaviq), and white 0xFFFFFF gives "".
std::string SuiteAnchorOfColour(std::uint32_t colour) {
    if (colour > 0x040000 || (colour & 0xFFFF) != 0) return {};
    return kSessionRefAnchors[colour >> 16];
}

std::string ClickMapAnchor(const QImage& map, int x, int y) {
    // A null map or a point outside it gives "". The alpha byte is masked off before the colour is
    // converted.
    if (map.isNull() || x < 0 || y < 0 || x >= map.width() || y >= map.height()) return {};
    return SuiteAnchorOfColour(platform::FromQRgb(map.pixel(x, y) & 0xFFFFFF));
}

QImage SuiteClickMap(int widthPx, int heightPx) {
    // Both sizes are at least 1 pixel. The white fill is rejected by SuiteAnchorOfColour, so a
    // pixel outside every area yields no anchor.
    QImage map(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    map.fill(Qt::white);
    QPainter p(&map);
    for (const Area& a : kAreas) p.fillRect(a.rect, AnchorColour(a.anchor));
    return map;
}

QImage SuiteBackground(int widthPx, int heightPx) {
    QImage img(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(18, 24, 46));
    sky.setColorAt(1, QColor(6, 8, 20));
    p.fillRect(img.rect(), sky);
    // Faint frames show the areas a click explains.
    p.setPen(QColor(52, 62, 96));
    // The physical areas are left out here because the single rounded frame below covers both of
    // them.
    for (const Area& a : kAreas)
        if (a.anchor != kPhysical) p.drawRoundedRect(a.rect.adjusted(0, 0, -1, -1), 6, 6);
    p.drawRoundedRect(QRect(360, 110, 300, 330), 8, 8);
    const QColor title(181, 189, 216), text(140, 150, 186);
    Caption(p, QRect(30, 18, 310, 40), QStringLiteral("empirical suite"), 26, true, title);
    Caption(p, QRect(32, 56, 310, 30), QStringLiteral("template scores of the golden mean and the octave"), 12,
            false, text);
    Caption(p, QRect(35, 248, 200, 20), QStringLiteral("golden mean"), 15, true, title);
    Caption(p, QRect(35, 268, 200, 20), QStringLiteral("A left            B right"), 12, false, text);
    Caption(p, QRect(730, 248, 200, 20), QStringLiteral("octave"), 15, true, title);
    Caption(p, QRect(730, 268, 200, 20), QStringLiteral("A left            B right"), 12, false, text);
    Caption(p, QRect(372, 160, 280, 20), QStringLiteral("input traces and recording conditions"), 12, false, text);
    return img;
}

// Builds a 225 x 27 horizontal gradient: blue tones for phi, orange tones otherwise, with a middle
// stop at 70 % of the width.
QImage SuiteGradient(bool phi) {
    QImage img(225, 27, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, img.width() - 1, 0);
    g.setColorAt(0, phi ? QColor(30, 44, 90) : QColor(90, 44, 30));
    g.setColorAt(0.7, phi ? QColor(70, 120, 190) : QColor(190, 110, 60));
    g.setColorAt(1, phi ? QColor(235, 245, 255) : QColor(255, 240, 225));
    p.fillRect(img.rect(), g);
    return img;
}

}  // namespace evaluation
