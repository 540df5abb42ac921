/*
 * Paints the spectrogram window's pictures with QPainter, each call returning a new image built
 * from fixed sizes and colours. The tool icons and the page-button strip start from a transparent
 * canvas made by Blank. The knob, the backgrounds, the logo banner and the panel picture are
 * opaque RGB32 images. Arrow and PageButton draw into a painter their caller already holds.
 */
#include "app/evaluation/spectrogram_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace evaluation {

namespace {

constexpr int kToolPx = 24;
constexpr int kPageButtonPx = 16;
const QColor kInk(70, 70, 80);

// Premultiplied ARGB filled with transparency, so every pixel left unpainted stays see-through.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Draws two barbs from the tip, 4 px to each side and dy down, so a positive dy makes a head
// pointing up. At (19, 3) with dy 4 the barbs end at (15, 7) and (23, 7).
void Arrow(QPainter& p, QPointF tip, double dy) {
    p.drawLine(tip, tip + QPointF(-4, dy));
    p.drawLine(tip, tip + QPointF(4, dy));
}

void PageButton(QPainter& p, int top, bool next, bool hover) {
    const QRectF cell(0, top, kPageButtonPx, kPageButtonPx);
    p.fillRect(cell, hover ? QColor(255, 255, 255) : QColor(215, 215, 215));
    p.setPen(QColor(150, 150, 150));
    // The outline is shrunk by one pixel because a 1 px outline on the full cell would spill past
    // its right and bottom edges into the next tile.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    QPainterPath tri;
    const double cx = 8, cy = top + 8;
    // Next points right with its tip at x 12, previous points left with its tip at x 4; both sit
    // on the tile's centre (8, top + 8).
    if (next) {
        tri.moveTo(cx - 3, cy - 5);
        tri.lineTo(cx + 4, cy);
        tri.lineTo(cx - 3, cy + 5);
    } else {
        tri.moveTo(cx + 3, cy - 5);
        tri.lineTo(cx - 4, cy);
        tri.lineTo(cx + 3, cy + 5);
    }
    tri.closeSubpath();
    p.fillPath(tri, hover ? QColor(22, 55, 107) : kInk);
}

}  // namespace

QImage SpectrogramToolImage(int tool) {
    QImage img = Blank(kToolPx, kToolPx);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (tool) {
    case 0:  // an open hand: palm and four fingers
        p.setBrush(QColor(235, 215, 190));
        p.drawRoundedRect(QRectF(6, 11, 12, 10), 3, 3);
        // The fingers stand 3 px apart from x 7.5. The outer two (f 0 and 3) stop at y 6 and the
        // middle two reach y 4.
        for (int f = 0; f < 4; ++f) p.drawLine(QPointF(7.5 + f * 3, 11), QPointF(7.5 + f * 3, 4 + (f % 3 == 0 ? 2 : 0)));
        p.drawLine(QPointF(6, 15), QPointF(3, 12));
        break;
    case 1:  // rows drawn apart: three lines and a two-headed arrow
        for (int r = 0; r < 3; ++r) p.drawLine(QPointF(3, 5 + r * 7), QPointF(13, 5 + r * 7));
        p.drawLine(QPointF(19, 3), QPointF(19, 21));
        Arrow(p, QPointF(19, 3), 4);
        Arrow(p, QPointF(19, 21), -4);
        break;
    case 2:  // a peak raised: a wave with an upward arrow
        p.drawPolyline(QPolygonF({QPointF(2, 20), QPointF(7, 19), QPointF(10, 9), QPointF(13, 19), QPointF(17, 20)}));
        p.drawLine(QPointF(20, 21), QPointF(20, 4));
        Arrow(p, QPointF(20, 4), 4);
        break;
    default:  // a dashed selection frame
        p.setPen(QPen(kInk, 2, Qt::DashLine));
        p.drawRect(QRectF(3, 5, 18, 14));
        break;
    }
    return img;
}

QImage PageButtonsStrip() {
    // The tiles sit at y 0, 16, 32 and 48, in the order the header gives.
    QImage img = Blank(kPageButtonPx, 4 * kPageButtonPx);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PageButton(p, 0, true, false);
    PageButton(p, kPageButtonPx, true, true);
    PageButton(p, 2 * kPageButtonPx, false, false);
    PageButton(p, 3 * kPageButtonPx, false, true);
    return img;
}

QImage ThresholdKnob(int w, int h, bool pressed) {
    // A width or height below 1 becomes 1, so a zero-sized request still yields a valid 1 x 1
    // image.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QLinearGradient g(0, 0, img.width(), 0);
    g.setColorAt(0, pressed ? QColor(150, 90, 50) : QColor(240, 240, 240));
    g.setColorAt(1, pressed ? QColor(110, 55, 22) : QColor(170, 170, 175));
    QPainter p(&img);
    p.fillRect(img.rect(), g);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

QImage SpectrogramBackground(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(208, 208, 208));
    g.setColorAt(1, QColor(190, 190, 196));
    QPainter p(&img);
    p.fillRect(img.rect(), g);
    return img;
}

QImage SpectrogramLogoBanner(const QImage& logo, const QString& name) {
    // The banner is 320 x 64. A non-null logo fills a 60 px square inset by 2 px, and the name in
    // 32 px bold takes the rest from x 70.
    constexpr int kHeight = 64, kWidth = 5 * kHeight;
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!logo.isNull()) p.drawImage(QRectF(2, 2, kHeight - 4, kHeight - 4), logo);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kHeight / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(36, 62, 128));
    p.drawText(QRectF(kHeight + 6, 0, kWidth - kHeight - 6, kHeight), Qt::AlignVCenter | Qt::AlignLeft, name);
    return img;
}

QImage SpectrogramPanelPicture(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(QColor(224, 224, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint waterfall: the window's subject as a quiet ornament.
    p.setPen(QPen(QColor(200, 200, 206), 1));
    for (int r = 0; r < 6; ++r) {
        QPolygonF line;
        for (int x = 0; x <= img.width(); x += 4)
            line << QPointF(x, img.height() - 8 - r * 8 - 6.0 * std::exp(-std::pow((x - img.width() * 0.6) / 12.0, 2)));
        p.drawPolyline(line);
    }
    return img;
}

}  // namespace evaluation
