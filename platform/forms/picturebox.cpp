#include "platform/forms/picturebox.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QPainter>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// The boxes changed since the event loop last ran, asked for in one posted
// call for all of them: every post wakes the loop with a system call, and a
// second of the panels changes a dozen boxes.
std::vector<QPointer<PictureBox>>& Changed() {
    static std::vector<QPointer<PictureBox>> boxes;
    return boxes;
}

void AskForRepaint(PictureBox* box) {
    auto& boxes = Changed();
    boxes.emplace_back(box);
    if (boxes.size() > 1) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            const std::vector<QPointer<PictureBox>> due = std::move(Changed());
            Changed().clear();
            for (const QPointer<PictureBox>& b : due)
                if (b) b->update(b->TakeChangedArea());
        },
        Qt::QueuedConnection);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), ControlBase(this), PictureSurface(1, 1) {
    RouteMouse(this, true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One repaint for a whole drawing routine, of the area it changed: the
    // request is made when control returns to the event loop.
    setOnChange([this] { AskForRepaint(this); });
    QWidget::resize(100, 100);
    PictureSurface::resize(width(), height());
}

double PictureBox::ContainerToPixelX(double x) const { return (x - ScaleLeft()) * pixelsPerUnitX(); }
double PictureBox::ContainerToPixelY(double y) const { return (y - ScaleTop()) * pixelsPerUnitY(); }
double PictureBox::ContainerFromPixelX(double px) const { return fromPixelX(px); }
double PictureBox::ContainerFromPixelY(double py) const { return fromPixelY(py); }
double PictureBox::ContainerLengthToPixelsX(double w) const { return std::abs(w * pixelsPerUnitX()); }
double PictureBox::ContainerLengthToPixelsY(double h) const { return std::abs(h * pixelsPerUnitY()); }
double PictureBox::ContainerLengthFromPixelsX(double px) const { return std::abs(px / pixelsPerUnitX()); }
double PictureBox::ContainerLengthFromPixelsY(double py) const { return std::abs(py / pixelsPerUnitY()); }

double PictureBox::MouseXFromPixel(double px) const { return fromPixelX(px); }
double PictureBox::MouseYFromPixel(double py) const { return fromPixelY(py); }

void PictureBox::paintEvent(QPaintEvent* event) {
    syncSurface();
    QPainter p(this);
    // A region of several rectangles (a sibling or child on top) makes the
    // raster engine blend the image span by span, farmed out to a thread
    // pool; clipped to one rectangle at a time it is a plain row copy.
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
        composite(p, event->rect());
        return;
    }
    for (const QRect& r : region) {
        p.setClipRect(r);
        composite(p, r);
    }
}

void PictureBox::syncSurface() {
    const int w = std::max(1, width()), h = std::max(1, height());
    if (w != widthPx() || h != heightPx()) PictureSurface::resize(w, h);
}

void PictureBox::resize(int w, int h) {
    QWidget::resize(w, h);
    syncSurface();
}

void PictureBox::setGeometry(int x, int y, int w, int h) {
    QWidget::setGeometry(x, y, w, h);
    syncSurface();
}

void PictureBox::OnGeometryChanged() { syncSurface(); }

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncSurface();
    update();
}

}  // namespace platform
