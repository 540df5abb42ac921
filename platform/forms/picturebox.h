#pragma once
// The picture box control: a PictureSurface shown in a widget. Drawing goes
// through the surface's methods (Line, PSet, Print, PaintPicture, ...);
// the widget shows the surface's screen image and repaints whenever it
// changes. Mouse coordinates arrive in the surface's scale units, and
// controls placed inside the box are positioned in that scale too.
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/picture_surface.h"

namespace platform {

class PictureBox : public QWidget, public ControlBase, public PictureSurface, public ScaleContainer {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    // The surface's font (Print, TextWidth); the widget's own font is unused.
    using PictureSurface::font;
    // Resizing the widget resizes the surface with it, also while hidden
    // (a hidden widget gets no resize event until it shows).
    void resize(int w, int h);
    void resize(const QSize& size) { resize(size.width(), size.height()); }
    void setGeometry(int x, int y, int w, int h);
    void setGeometry(const QRect& r) { setGeometry(r.x(), r.y(), r.width(), r.height()); }

    double ContainerToPixelX(double x) const override;
    double ContainerToPixelY(double y) const override;
    double ContainerFromPixelX(double px) const override;
    double ContainerFromPixelY(double py) const override;
    double ContainerLengthToPixelsX(double w) const override;
    double ContainerLengthToPixelsY(double h) const override;
    double ContainerLengthFromPixelsX(double px) const override;
    double ContainerLengthFromPixelsY(double py) const override;

protected:
    double MouseXFromPixel(double px) const override;
    double MouseYFromPixel(double py) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnGeometryChanged() override;

private:
    void syncSurface();
};

}  // namespace platform
