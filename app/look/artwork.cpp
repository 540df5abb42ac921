/*
 * Paints the look's pictures with QPainter. Most are strips: cells of one size stacked from the
 * top, one cell per button state, each filled opaque by Blank, given a Face and then a mark from
 * the small shape helpers. Pictures that follow the skin read Look.SkinTable through Skin.
 * ReadableInk and ContrastRatio choose a mark's colour by luminance contrast against the tones its
 * face actually shows. The input title lays a cached wave tile along its width, and
 * InputClockColour is worked out from the same tones that InputTitle paints.
 */
#include "app/look/artwork.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/look/state.h"
#include "platform/numbers.h"

namespace look {

namespace {

// Builds an opaque Qt colour from the channels that platform::RedOf, GreenOf and BlueOf take out
// of the packed value.
QColor FromBgr(unsigned c) { return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)); }

// The skin colour n, or a neutral grey before the table is filled.
QColor Skin(int skin, int n) {
    // An out-of-range skin reads skin 0 or skin 4 instead of indexing past the table.
    const int s = std::clamp(skin, 0, 4);
    const unsigned c = Look.SkinTable[static_cast<std::size_t>(s)].Color[static_cast<std::size_t>(n)];
    // A zero entry counts as not filled yet and gives grey, except the grid colour, where zero
    // passes through as a colour.
    return c == 0 && n != kSkinGrid ? QColor(150, 150, 156) : FromBgr(c);
}

// Strips are opaque: a face painted with one cell over another must not
// keep anything of the cell before, so even the corners of a round face
// carry the colour of the surface it sits on.
QImage Blank(int w, int h, int cells, const QColor& ground = QColor(240, 240, 240)) {
    // The height is one cell times the cell count, and each of the three is raised to at least 1,
    // so a zero size still makes a valid image. For example, 26 × 26 with 12 cells makes a 26 ×
    // 312 image.
    QImage img(std::max(1, w), std::max(1, h) * std::max(1, cells), QImage::Format_RGB32);
    img.fill(ground);
    return img;
}

// Linearises each sRGB channel (a straight part up to 0.04045, then a 2.4 power curve) and weights
// the channels 0.2126, 0.7152 and 0.0722. Black gives 0 and white gives 1.
double RelativeLuminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Cells are numbered from 1, and cell n starts (n − 1)·h down. In a 26-pixel strip, cell 3 spans y
// 52..78.
QRectF Cell(int w, int h, int n) { return QRectF(0, static_cast<double>(h) * (n - 1), w, h); }

// The colour t of the way from a to b.
QColor Mix(const QColor& a, const QColor& b, double t) {
    // A straight blend of the channels in floating point: t 0 gives a, t 1 gives b, and 0.2 goes a
    // fifth of the way. The result is opaque.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colours a face's light runs between, at its top and its bottom edge.
QColor FaceTop(const QColor& base, bool sunk) { return sunk ? base.darker(115) : base.lighter(135); }
// A sunk face runs from darker(115) at the top to lighter(92) at the bottom. A factor under 100
// makes lighter darken slightly, so both ends are darker than base and the top is the darker.
// ReplayButtonsStrip samples these same ends to test its ink.
QColor FaceBottom(const QColor& base, bool sunk) { return sunk ? base.lighter(92) : base.darker(118); }

// A raised rounded face with a soft top light and a darker rim; `sunk`
// turns the light upside down for a pressed look.
void Face(QPainter& p, const QRectF& r, const QColor& base, bool sunk = false, double radius = 4) {
    // Insetting by one pixel keeps the one-pixel rim inside r, so neighbouring cells never
    // overlap.
    const QRectF f = r.adjusted(1, 1, -1, -1);
    QLinearGradient g(f.topLeft(), f.bottomLeft());
    g.setColorAt(0, FaceTop(base, sunk));
    g.setColorAt(0.5, base);
    g.setColorAt(1, FaceBottom(base, sunk));
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(f, radius, radius);
    // a thin highlight inside the top edge
    p.setPen(QPen(QColor(255, 255, 255, sunk ? 30 : 90), 1));
    // The highlight starts and ends one radius in from the sides so it stays off the rounded
    // corners. At alpha 30 it is fainter on a sunk face than the 90 of a raised one.
    p.drawLine(QPointF(f.left() + radius, f.top() + 1.5), QPointF(f.right() - radius, f.top() + 1.5));
}

// A flat rectangle with no rim, shading from lighter(112) at the top to darker(108) at the bottom.
// InputClockColour relies on these two factors.
void Bar(QPainter& p, const QRectF& r, const QColor& c) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(112));
    g.setColorAt(1, c.darker(108));
    p.fillRect(r, g);
}

// The lines run corner to corner of r inset on all sides. Round caps reach half the pen width past
// each end.
void Cross(QPainter& p, const QRectF& r, const QColor& c, double inset, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    const QRectF g = r.adjusted(inset, inset, -inset, -inset);
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

// A vertical and a horizontal stroke through the centre of the inset box.
void Plus(QPainter& p, const QRectF& r, const QColor& c, double inset, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    const QRectF g = r.adjusted(inset, inset, -inset, -inset);
    p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

// Only the horizontal stroke of Plus.
void Minus(QPainter& p, const QRectF& r, const QColor& c, double inset, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    const QRectF g = r.adjusted(inset, inset, -inset, -inset);
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

void Triangle(QPainter& p, const QRectF& r, const QColor& c) {
    // The size is 42% of the smaller side; a 24 × 19 cell gives about 7.98. The centre moves right
    // by 0.15·s because the point stretches further right (0.75·s) than the base sits left
    // (0.6·s).
    const double s = std::min(r.width(), r.height()) * 0.42;
    const QPointF m = r.center() + QPointF(s * 0.15, 0);
    QPainterPath path;
    path.moveTo(m + QPointF(-s * 0.6, -s * 0.75));
    path.lineTo(m + QPointF(s * 0.75, 0));
    path.lineTo(m + QPointF(-s * 0.6, s * 0.75));
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

// Centred, with a side of frac times the smaller side of r and corners rounded by 1.5.
void Square(QPainter& p, const QRectF& r, const QColor& c, double frac) {
    const double s = std::min(r.width(), r.height()) * frac;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), 1.5, 1.5);
}

void PauseBars(QPainter& p, const QRectF& r, const QColor& c) {
    // Two bars in a box 46% of the smaller side. Each bar is 32% of the box wide and sits at one
    // edge, leaving a gap of 36% between them.
    const double s = std::min(r.width(), r.height()) * 0.46;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double bw = s * 0.32;
    p.drawRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, bw, s));
    p.drawRect(QRectF(r.center().x() + s / 2 - bw, r.center().y() - s / 2, bw, s));
}

void Dot(QPainter& p, const QRectF& r, const QColor& c, double frac, bool glow) {
    const double s = std::min(r.width(), r.height()) * frac;
    const QPointF m = r.center();
    // The halo has radius s, twice the ball's, and fades from alpha 150 to clear. It is painted
    // first so the ball covers its middle.
    if (glow) {
        QRadialGradient halo(m, s);
        halo.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 150));
        halo.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(m, s, s);
    }
    // The gradient's centre sits up and left of the ball's centre, so the lightest spot reads as a
    // highlight.
    QRadialGradient g(m - QPointF(s * 0.2, s * 0.25), s * 0.6);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(g);
    p.drawEllipse(m, s / 2, s / 2);
}

}  // namespace

// Both orders give the same value, from 1 for equal luminance up to 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns the first ink, in the order given, whose lowest contrast over every ground reaches
// minimum. If none does, it returns the ink with the best worst case, and the earlier ink wins a
// tie. With no grounds every worst case stays 21, so the first ink wins. With no inks the result
// is a default-constructed QColor.
QColor ReadableInk(std::initializer_list<QColor> inks, std::initializer_list<QColor> grounds, double minimum) {
    QColor best;
    double bestWorst = -1;
    for (const QColor& ink : inks) {
        double worst = 21;
        for (const QColor& g : grounds) worst = std::min(worst, ContrastRatio(ink, g));
        if (worst >= minimum) return ink;
        if (worst > bestWorst) {
            bestWorst = worst;
            best = ink;
        }
    }
    return best;
}

// Twelve cells: 1..4 on the fixed rest bar and 5..12 on the skin's lit bar. Cells 9..12 are the
// hover faces, and cells 5, 6 and 8 are painted sunk. Cells 1, 5 and 9 carry the small dot (dim
// only in cell 1, glowing only in 9), cells 3 and 7 the pause bars, and cells 4, 8 and 12 the
// larger glowing dot.
QImage SampleButtonsStrip(int skin, int w, int h) {
    QImage img = Blank(w, h, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed rest colour that does not follow the skin.
    const QColor restBar = FromBgr(0xA1A1A9);
    const QColor litBar = Skin(skin, kSkinTopBarLit);
    const QColor red(214, 52, 46), dim(120, 40, 38), ink(60, 60, 66);
    for (int n = 1; n <= 12; ++n) {
        const QRectF r = Cell(w, h, n);
        const bool lit = n >= 5;
        p.fillRect(r, lit ? litBar : restBar);
        const bool hover = n >= 9;
        const bool pressed = n == 5 || n == 6 || n == 8;
        QColor base = lit ? litBar.lighter(hover ? 150 : 125) : restBar.lighter(110);
        // A radius of half the smaller side less one makes the face round.
        Face(p, r, base, pressed && !hover, std::min(w, h) / 2.0 - 1);
        switch (n) {
        case 1: case 5: case 9: Dot(p, r, n == 1 ? dim : red, 0.42, n == 9); break;
        case 3: case 7: PauseBars(p, r, ink); break;
        case 4: case 8: case 12: Dot(p, r, red, 0.46, true); break;
        default: Square(p, r, lit ? QColor(40, 40, 46) : ink, 0.36); break;  // the stop faces
        }
    }
    return img;
}

// Nine cells in three rows of play, stop and pause marks: cells 1..3 at rest, 4..6 with 4 and 5
// disabled, and 7..9 hover. Cells 5 and 6 are sunk, and the disabled faces are darker than the bar
// while the others are lighter.
QImage ReplayButtonsStrip(int skin, int w, int h) {
    QImage img = Blank(w, h, 9);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bar = Skin(skin, kSkinTitleBar);
    const QColor white(255, 255, 255), dark(40, 40, 46), off(bar.lighter(118));
    for (int n = 1; n <= 9; ++n) {
        const QRectF r = Cell(w, h, n);
        Bar(p, r, bar);
        const bool hover = n >= 7;
        const bool disabled = n == 4 || n == 5;
        const bool pressed = n == 6 || n == 5;
        const QColor face = disabled ? bar.darker(108) : bar.lighter(hover ? 140 : 118);
        Face(p, r, face, pressed, 3);
        // White marks, unless the face is too light for them (the light
        // skins' faces, lit under the pointer, come near white): then dark
        // ones. A mark reaches about two thirds of the way from the middle to either
        // edge. The disabled marks are faint on purpose.
        const QColor g = disabled ? off
                                  : ReadableInk({white, dark},
                                                {Mix(face, FaceTop(face, pressed), 0.7), face,
                                                 Mix(face, FaceBottom(face, pressed), 0.7)},
                                                kReadableContrast);
        switch (n) {
        case 1: case 4: case 7: Triangle(p, r, g); break;
        case 3: case 6: case 9: PauseBars(p, r, g); break;
        default: Square(p, r, g, 0.42); break;
        }
    }
    return img;
}

// Six cells of close, plus and minus, with k picking the mark. Cells 4..6 are the hover faces,
// where close turns red with a white cross.
QImage PanelButtonsStrip(int skin, int w, int h) {
    QImage img = Blank(w, h, 6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bar = Skin(skin, kSkinTitleBar);
    // The ink follows the bar's lightness: dark on bars above 150, white otherwise.
    const QColor ink = bar.lightness() > 150 ? QColor(50, 50, 60) : QColor(255, 255, 255);
    for (int n = 1; n <= 6; ++n) {
        const QRectF r = Cell(w, h, n);
        p.fillRect(r, bar);
        const bool hover = n >= 4;
        const int k = (n - 1) % 3;
        Face(p, r, hover ? (k == 0 ? QColor(206, 72, 62) : bar.lighter(145)) : bar.lighter(112), false, 3);
        const QColor g = hover && k == 0 ? QColor(255, 255, 255) : ink;
        const double inset = std::min(w, h) * 0.3;
        if (k == 0) Cross(p, r, g, inset, 1.8);
        if (k == 1) Plus(p, r, g, inset * 0.9, 1.8);
        if (k == 2) Minus(p, r, g, inset * 0.9, 1.8);
    }
    return img;
}

namespace {

// The title picture's motif repeats every kTitleMotifPeriod pixels, so it is
// stroked once, as a tile, and laid along bars of any width: its waves run
// whole numbers of periods (7, 11 and 2) through the tile, and its points
// stand every 3 pixels, a divisor of the tile.
constexpr int kTitleMotifPeriod = 966;

// A faint two-channel trace motif, white on transparent.
const QImage& TitleMotifTile(int h) {
    // One tile per height, drawn on first request and kept for the rest of the run.
    static QHash<int, QImage> tiles;
    auto it = tiles.find(h);
    if (it != tiles.end()) return *it;
    QImage tile(kTitleMotifPeriod, std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    // One full turn across the tile, so 7, 11 and 2 times turn give exactly that many cycles per
    // 966 pixels and the tile's ends line up.
    const double turn = 2 * std::numbers::pi / kTitleMotifPeriod;
    for (int ch = 0; ch < 2; ++ch) {
        QPainterPath wave;
        // Channel 0 sits at 38% of the height and channel 1 at 66%. Each has a fast wave of 12% of
        // h and a slow one of 6%, and the slow wave's phase is shifted by the channel number in
        // radians.
        const double mid = h * (ch == 0 ? 0.38 : 0.66);
        const double fast = (ch == 0 ? 7 : 11) * turn, slow = 2 * turn;
        // A little beyond both edges, so that neighbouring tiles meet without a seam.
        for (int x = -6; x <= kTitleMotifPeriod + 6; x += 3) {
            const QPointF at(x, mid + std::sin(x * fast) * h * 0.12 + std::sin(x * slow + ch) * h * 0.06);
            if (x == -6)
                wave.moveTo(at);
            else
                wave.lineTo(at);
        }
        // A white stroke at alpha 40 over a transparent tile, so it only lightens what lies below.
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    // Painting is finished before the image is copied into the hash.
    p.end();
    return *tiles.insert(h, tile);
}

}  // namespace

// Painted in layers: the bar's gradient, the motif tile repeated from the origin as a texture
// brush, and then a darker line half a pixel above the bottom edge. Antialiasing is turned on only
// for that line.
QImage InputTitle(int skin, int w, int h) {
    QImage img = Blank(w, h, 1);
    QPainter p(&img);
    const QRectF r(0, 0, img.width(), img.height());
    const QColor bar = Skin(skin, kSkinTitleBar);
    Bar(p, r, bar);
    p.fillRect(r, QBrush(TitleMotifTile(img.height())));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bar.darker(125), 1));
    p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    return img;
}

QColor InputClockColour(int skin) {
    // Where the clock stands, the title picture runs from its bar's top
    // under a wave (which lightens a pixel by up to a fifth towards white)
    // to the bar's bottom tone; the line along the bottom edge lies below it.
    const QColor bar = Skin(skin, kSkinTitleBar);
    // The lightest point is the bar's top tone, lighter(112) as Bar paints it, lifted a fifth of
    // the way to white. The darkest is Bar's bottom tone, darker(108).
    const QColor lightest = Mix(bar.lighter(112), QColor(255, 255, 255), 0.2);
    // The skin's grid colour is preferred, then white, then black. The first that holds
    // kReadableContrast against both ends wins.
    return ReadableInk({Skin(skin, kSkinGrid), QColor(255, 255, 255), QColor(0, 0, 0)}, {lightest, bar.darker(108)},
                       kReadableContrast);
}

QImage ModuleBackground(int skin, int w, int h) {
    // Top and bottom colours, chosen so that the skin's grid, curve and fill
    // colours all stand out on them.
    static const QColor kTop[5] = {{74, 104, 178}, {222, 225, 225}, {150, 110, 170}, {240, 242, 242}, {46, 46, 52}};
    static const QColor kBottom[5] = {{34, 52, 112}, {188, 194, 194}, {92, 62, 118}, {212, 216, 216}, {20, 20, 24}};
    // The skin is clamped so it always indexes the five-entry tables.
    const int s = std::clamp(skin, 0, 4);
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, kTop[s]);
    g.setColorAt(1, kBottom[s]);
    p.fillRect(img.rect(), g);
    // a soft light from the upper left
    QRadialGradient light(QPointF(w * 0.25, h * 0.1), std::max(w, h) * 0.8);
    light.setColorAt(0, QColor(255, 255, 255, 36));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), light);
    // a fine horizontal texture, a soft line every third row (filled, as
    // the same band stroked costs several times as much)
    for (int y = 0; y < h; y += 3) p.fillRect(QRectF(0, y - 0.5, w, 1), QColor(0, 0, 0, 9));
    return img;
}

// Eight cells in pairs of rest then sounding, the sounding face sunk and amber. Cells 3, 4, 7 and
// 8 are lighter hover faces, and cells 5..8 add a second flag below the first.
QImage NoteStrip(int w, int h) {
    QImage img = Blank(w, h, 8);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 8; ++n) {
        const QRectF r = Cell(w, h, n);
        const bool sounding = n % 2 == 0;
        const bool hover = ((n - 1) / 2) % 2 == 1;
        const QColor base = sounding ? QColor(240, 178, 60) : QColor(120, 124, 140);
        Face(p, r, hover ? base.lighter(125) : base, sounding, std::min(w, h) / 2.0 - 1);
        // a note head with its stem; note 1 gets a second flag
        const double s = std::min(r.width(), r.height());
        // The head sits a little left of and below the centre. The stem rises from its right side
        // to 26% above the centre, where the flag starts.
        const QPointF head = r.center() + QPointF(-s * 0.1, s * 0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(head, s * 0.14, s * 0.1);
        p.setPen(QPen(Qt::white, 1.6));
        const QPointF top(head.x() + s * 0.13, r.center().y() - s * 0.26);
        p.drawLine(QPointF(head.x() + s * 0.13, head.y()), top);
        p.drawLine(top, top + QPointF(s * 0.14, s * 0.1));
        if (n >= 5) p.drawLine(top + QPointF(0, s * 0.1), top + QPointF(s * 0.14, s * 0.2));
    }
    return img;
}

QImage PlayStrip(int w, int h) {
    QImage img = Blank(w, h, 2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 2; ++n) {
        const QRectF r = Cell(w, h, n);
        // Cell 1 is the darker green and cell 2 a lighter one, both round faces with the same
        // white triangle.
        Face(p, r, n == 1 ? QColor(88, 150, 96) : QColor(112, 184, 120), false, std::min(w, h) / 2.0 - 1);
        Triangle(p, r, Qt::white);
    }
    return img;
}

QImage SmallCloseStrip(int w, int h) {
    QImage img = Blank(w, h, 2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 2; ++n) {
        const QRectF r = Cell(w, h, n);
        // Cell 1 is grey and cell 2 red, both with the same white cross.
        Face(p, r, n == 1 ? QColor(176, 176, 184) : QColor(206, 72, 62), false, 3);
        Cross(p, r, Qt::white, std::min(w, h) * 0.3, 1.6);
    }
    return img;
}

QImage ApplyStrip(int w, int h) {
    QImage img = Blank(w, h, 2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 2; ++n) {
        const QRectF r = Cell(w, h, n);
        Face(p, r, n == 1 ? QColor(92, 128, 176) : QColor(120, 160, 210), false, 4);
        const double s = std::min(r.width(), r.height());
        // A two-stroke tick through three points near the centre. The round caps and joins soften
        // its ends and its corner.
        QPainterPath tick;
        tick.moveTo(r.center() + QPointF(-s * 0.24, 0));
        tick.lineTo(r.center() + QPointF(-s * 0.06, s * 0.18));
        tick.lineTo(r.center() + QPointF(s * 0.26, -s * 0.2));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return img;
}

QImage HistogramBar(int group, int w, int h) {
    static const QColor kBars[3] = {{151, 130, 147}, {126, 126, 179}, {171, 135, 128}};
    // The group is clamped to 0..2. The horizontal gradient is lighter at the left, reaches the
    // plain colour at 45% of the width and ends darker.
    const QColor c = kBars[std::clamp(group, 0, 2)];
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(0.45, c);
    g.setColorAt(1, c.darker(125));
    p.fillRect(img.rect(), g);
    return img;
}

QImage Logo(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    // The gradient's focus sits up and left of the centre, so the disc looks lit from there.
    QRadialGradient g(r.center() - QPointF(size * 0.15, size * 0.2), size * 0.7);
    g.setColorAt(0, QColor(120, 170, 230));
    g.setColorAt(1, QColor(36, 62, 128));
    p.setPen(QPen(QColor(24, 40, 90), 1));
    p.setBrush(g);
    p.drawEllipse(r);
    // two hemispheres and the golden ratio between their arcs
    p.setPen(QPen(QColor(255, 255, 255, 220), std::max(1.0, size / 24.0)));
    p.setBrush(Qt::NoBrush);
    const double k = 0.618;
    // Qt takes angles in sixteenths of a degree. The outer arc starts at 90° and sweeps 180° over
    // the left half.
    p.drawArc(r.adjusted(size * 0.18, size * 0.18, -size * 0.18, -size * 0.18), 90 * 16, 180 * 16);
    // The inner arc's inset is the outer one's times 1.618, and it sweeps the right half, from
    // 270° through 180°.
    p.drawArc(r.adjusted(size * 0.18 * (1 + k), size * 0.18 * (1 + k), -size * 0.18 * (1 + k), -size * 0.18 * (1 + k)),
              270 * 16, 180 * 16);
    p.drawLine(QPointF(r.center().x(), r.top() + size * 0.12), QPointF(r.center().x(), r.bottom() - size * 0.12));
    return img;
}

// Panel-style close, plus and minus cells in fixed colours on white, not taken from the skin.
// Cells 4..6 are the hover faces with white ink.
QImage CanvasButtonsStrip(int w, int h) {
    QImage img = Blank(w, h, 6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 6; ++n) {
        const QRectF r = Cell(w, h, n);
        const bool hover = n >= 4;
        const int k = (n - 1) % 3;
        const QColor base = hover ? (k == 0 ? QColor(206, 72, 62) : QColor(128, 150, 190)) : QColor(214, 216, 222);
        p.fillRect(r, QColor(255, 255, 255));
        Face(p, r, base, false, 4);
        const QColor ink = hover ? QColor(255, 255, 255) : QColor(80, 84, 96);
        const double inset = std::min(w, h) * 0.3;
        if (k == 0) Cross(p, r, ink, inset, 2.0);
        if (k == 1) Plus(p, r, ink, inset * 0.9, 2.0);
        if (k == 2) Minus(p, r, ink, inset * 0.9, 2.0);
    }
    return img;
}

QImage CanvasTopBar(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(250, 250, 252));
    g.setColorAt(0.55, QColor(232, 234, 238));
    g.setColorAt(1, QColor(212, 215, 222));
    p.fillRect(img.rect(), g);
    // A white line along the top and a grey one along the bottom frame the gradient.
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, w, 0);
    p.setPen(QColor(186, 190, 198));
    p.drawLine(0, h - 1, w, h - 1);
    // a grip of dots at the left end shows that the bar drags the window
    p.setRenderHint(QPainter::Antialiasing);
    // A grid of 3 × 4 dots 5 pixels apart from (8, 10). Each is a white dot shifted 0.6 down and
    // right under a grey one, so it looks pressed in.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const QPointF c(8 + col * 5, 10 + row * 5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(c + QPointF(0.6, 0.6), 1.2, 1.2);
            p.setBrush(QColor(150, 154, 164));
            p.drawEllipse(c, 1.2, 1.2);
        }
    // the product name, engraved
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(f);
    const QRectF name(34, 0, 200, 30);
    // The name is drawn in white one pixel lower first and then in grey over it, which leaves a
    // light edge below for the engraved look.
    p.setPen(QColor(255, 255, 255));
    p.drawText(name.translated(0, 1), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cortaviq"));
    p.setPen(QColor(96, 104, 124));
    p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cortaviq"));
    return img;
}

QImage CornerGrip(int size, unsigned backColour) {
    QImage img(std::max(1, size), std::max(1, size), QImage::Format_RGB32);
    img.fill(FromBgr(backColour));
    // A ground with lightness under 110 counts as dark and gets the near-black shade line instead
    // of the grey one.
    const bool dark = FromBgr(backColour).lightness() < 110;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        // Three diagonals 4 pixels apart from the bottom right corner; at size 16 they start at
        // offsets 13, 9 and 5. Each grey line has a white one a pixel further in.
        const double o = size - 3 - i * 4.0;
        p.setPen(QPen(QColor(255, 255, 255), 1.2));
        p.drawLine(QPointF(o + 1, size - 1.5), QPointF(size - 1.5, o + 1));
        p.setPen(QPen(dark ? QColor(30, 30, 34) : QColor(140, 144, 154), 1.2));
        p.drawLine(QPointF(o, size - 1.5), QPointF(size - 1.5, o));
    }
    return img;
}

QImage MainBackground(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(238, 240, 244));
    g.setColorAt(1, QColor(206, 211, 220));
    p.fillRect(img.rect(), g);
    // broad, faint waves across the desk
    for (int i = 0; i < 6; ++i) {
        QPainterPath wave;
        // Six waves from 35% to 75% of the height, 8% apart. Each runs about 1.3 cycles across the
        // width with its phase shifted 0.7 per wave.
        const double base = h * (0.35 + i * 0.08);
        wave.moveTo(0, base);
        for (int x = 0; x <= w; x += 8)
            wave.lineTo(x, base + std::sin(x / static_cast<double>(w) * 6.283 * 1.3 + i * 0.7) * h * 0.05);
        // Alpha falls from 70 for the first wave to 30 for the last.
        p.setPen(QPen(QColor(255, 255, 255, 70 - i * 8), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    return img;
}

// Four cells: 1 and 2 off, 3 and 4 on (green), with the even cells as lighter hover faces. The
// ground colours the corners to match the surface the switch sits on.
QImage SoundSwitchStrip(int w, int h, const QColor& ground) {
    QImage img = Blank(w, h, 4, ground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 4; ++n) {
        const QRectF r = Cell(w, h, n);
        const bool on = n >= 3, hover = n % 2 == 0;
        const QColor base = on ? QColor(60, 150, 80) : QColor(96, 100, 118);
        Face(p, r, hover ? base.lighter(120) : base, false, std::min(w, h) / 2.0 - 1);
        // a speaker with its waves while on
        const double s = std::min(r.width(), r.height());
        const QPointF c = r.center();
        QPolygonF speaker;
        speaker << c + QPointF(-s * 0.28, -s * 0.1) << c + QPointF(-s * 0.14, -s * 0.1) << c + QPointF(0, -s * 0.24)
                << c + QPointF(0, s * 0.24) << c + QPointF(-s * 0.14, s * 0.1) << c + QPointF(-s * 0.28, s * 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(speaker);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (on) {
            // While on, two arcs of radius 14% and 26% of the cell sweep from −50° to 50° to the
            // right of the speaker. While off, a cross takes their place.
            for (double k : {0.14, 0.26}) p.drawArc(QRectF(c.x() - s * k, c.y() - s * k, 2 * s * k, 2 * s * k), -50 * 16, 100 * 16);
        } else {
            p.drawLine(c + QPointF(s * 0.08, -s * 0.1), c + QPointF(s * 0.28, s * 0.1));
            p.drawLine(c + QPointF(s * 0.08, s * 0.1), c + QPointF(s * 0.28, -s * 0.1));
        }
    }
    return img;
}

QImage RewardSchemeStrip(int w, int h) {
    // Deviation, the three golden-mean measures, the three octave measures,
    // then the two suite scores. Dark tones: the threshold line, drawn as
    // NOT(pen AND face), comes out light on them at every height.
    static const QColor kGroups[4] = {{60, 60, 90}, {40, 50, 130}, {130, 30, 30}, {20, 70, 40}};
    QImage img = Blank(w, h, 9, QColor(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 9; ++n) {
        const QRectF r = Cell(w, h, n);
        // Cell 1 takes group 0, cells 2..4 group 1, 5..7 group 2 and 8..9 group 3.
        const QColor c = kGroups[n == 1 ? 0 : n <= 4 ? 1 : n <= 7 ? 2 : 3];
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, c.lighter(130));
        g.setColorAt(1, c);
        p.fillRect(r, g);
        // the scale the threshold lies on: a line per tenth
        for (int k = 1; k < 10; ++k)
            p.fillRect(QRectF(r.left(), r.top() + r.height() * k / 10 - 0.5, r.width(), 1), QColor(255, 255, 255, 40));
        QFont f = p.font();
        f.setBold(true);
        // The number is a third of the cell's height but never under 8 pixels, drawn 6 pixels in
        // from the left in translucent white.
        f.setPixelSize(std::max(8, h / 3));
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 150));
        p.drawText(r.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
    }
    return img;
}

QImage SkinPreviewStrip(int w, int h) {
    QImage img = Blank(w, h, 5, QColor(255, 255, 255));
    QPainter p(&img);
    for (int s = 0; s <= 4; ++s) {
        // Cell s + 1 shows skin s, inset 4 pixels. The body takes a paled border colour, the top
        // 28% the title bar colour, and the curve the display-text colour.
        const QRectF r = Cell(w, h, s + 1).adjusted(4, 4, -4, -4);
        p.fillRect(r, Skin(s, kSkinBorder).lighter(160));
        const QRectF bar(r.left(), r.top(), r.width(), r.height() * 0.28);
        p.fillRect(bar, Skin(s, kSkinTitleBar));
        p.setPen(QPen(Skin(s, kSkinBorder), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(QPen(Skin(s, kSkinDisplayText), 1.4));
        QPolygonF curve;
        // A fixed curve of 21 points, so every skin shows the same shape.
        for (int i = 0; i <= 20; ++i)
            curve << QPointF(r.left() + r.width() * i / 20,
                             r.bottom() - r.height() * (0.25 + 0.2 * std::sin(i * 0.7) + 0.1 * std::cos(i * 1.9)));
        p.drawPolyline(curve);
    }
    return img;
}

QImage HistoryStyleStrip(int w, int h) {
    QImage img = Blank(w, h, 9, QColor(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 9; ++n) {
        const QRectF r = Cell(w, h, n).adjusted(6, 6, -6, -6);
        p.fillRect(r, QColor(244, 244, 250));
        QPolygonF a, b;
        for (int i = 0; i <= 40; ++i) {
            const double x = r.left() + r.width() * i / 40;
            a << QPointF(x, r.center().y() - r.height() * (0.22 * std::sin(i * 0.31) + 0.1));
            b << QPointF(x, r.center().y() + r.height() * (0.18 * std::cos(i * 0.27)));
        }
        // the styles differ in pen, fill and which curve leads
        const QColor ca = QColor(60, 60, 200), cb = QColor(200, 60, 60);
        // The pen width cycles 1, 2, 3 through each group of three styles. Styles 4..6 dash the
        // blue curve, and styles 7..9 fill below it.
        const double width = 1 + (n - 1) % 3;
        if (n > 6) {
            QPolygonF fill = a;
            // Closing through the bottom corners makes the fill cover the area below the blue
            // curve.
            fill << r.bottomRight() << r.bottomLeft();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 200, 70));
            p.drawPolygon(fill);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ca, width, n > 3 && n <= 6 ? Qt::DashLine : Qt::SolidLine));
        p.drawPolyline(a);
        p.setPen(QPen(cb, width));
        p.drawPolyline(b);
        QFont f = p.font();
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(QColor(90, 90, 90));
        p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignTop, QString::number(n));
    }
    return img;
}

QImage PageButtonStrip(int w, int h, bool forward, const QColor& ground) {
    QImage img = Blank(w, h, 2, ground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 2; ++n) {
        const QRectF r = Cell(w, h, n);
        Face(p, r, n == 1 ? QColor(110, 120, 150) : QColor(140, 152, 190), false, 4);
        const double s = std::min(r.width(), r.height()) * 0.3;
        const QPointF c = r.center();
        QPolygonF tri;
        // d mirrors the triangle, so one routine draws both the forward and the back button.
        const double d = forward ? 1 : -1;
        tri << c + QPointF(-d * s * 0.7, -s) << c + QPointF(d * s, 0) << c + QPointF(-d * s * 0.7, s);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
    }
    return img;
}

QImage SliderKnob(int w, int h, bool held) {
    QImage img = Blank(w, h, 1, QColor(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // While held, the knob is red and sunk; at rest it is blue and raised.
    Face(p, QRectF(0, 0, w, h), held ? QColor(192, 0, 0) : QColor(0, 0, 160), held, 2);
    return img;
}

QImage CheckMark(int size, bool hover) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(size * 0.18, size * 0.52);
    path.lineTo(size * 0.42, size * 0.76);
    path.lineTo(size * 0.84, size * 0.24);
    // The pen is 16% of the size wide, orange while hovered and green otherwise, on a transparent
    // ground.
    p.setPen(QPen(hover ? QColor(255, 140, 30) : QColor(32, 128, 48), size * 0.16, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
    return img;
}

QColor SettingsPageColour(int page) {
    // Mid tones on which both the white of a caption under the pointer and
    // the dark brown of one at rest keep a contrast of 3 : 1 or more.
    switch (page) {
    case 5: return {134, 150, 140};  // history
    case 6: return {150, 142, 150};  // reward
    case 8: return {58, 70, 104};    // language: white names only
    case 9: return {134, 146, 170};  // sound
    // Every page other than 5, 6, 8 and 9 shares this tone.
    default: return {138, 146, 166};
    }
}

QImage SettingsPageGround(int w, int h, int page) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(SettingsPageColour(page));
    return img;
}

QImage SettingsColumnGround(int w, int h) {
    // Light under the grey page names, which turn black under the pointer.
    const QColor c(196, 204, 220);
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    // A vertical gradient from lighter(125) at the top to darker(115) at the bottom.
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(115));
    p.fillRect(img.rect(), g);
    return img;
}

unsigned PaleTone(unsigned colour) {
    const QColor c = FromBgr(colour);
    // Each channel moves 60% of the way to 255 in integer arithmetic: 100 becomes 100 + 155·6/10 =
    // 193, with the remainder dropped.
    auto pale = [](int v) { return v + (255 - v) * 6 / 10; };
    return platform::RGB(pale(c.red()), pale(c.green()), pale(c.blue()));
}

QImage MovePointer() {
    const int s = 32;
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrows;
    const double c = s / 2.0, a = 5, len = 13, shaft = 1.5;
    // One arrow is built pointing up from the centre, with length 13, a head 5 deep and a shaft
    // 1.5 either side of the axis. It is then rotated about (16, 16) by 0, 90, 180 and 270
    // degrees.
    for (int dir = 0; dir < 4; ++dir) {
        QTransform t;
        t.translate(c, c);
        t.rotate(dir * 90);
        QPainterPath one;
        one.moveTo(0, -len);
        one.lineTo(a, -len + a);
        one.lineTo(shaft, -len + a);
        one.lineTo(shaft, 0);
        one.lineTo(-shaft, 0);
        one.lineTo(-shaft, -len + a);
        one.lineTo(-a, -len + a);
        one.closeSubpath();
        arrows.addPath(t.map(one));
    }
    // Winding fill keeps the overlapping shafts at the centre solid; under odd-even filling they
    // would cancel into holes.
    arrows.setFillRule(Qt::WindingFill);
    // The white stroke is painted first and the black fill over it, so only the outer half of the
    // 2-pixel pen shows, as an outline.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrows);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(arrows);
    return img;
}

}  // namespace look
