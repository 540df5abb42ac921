#include "platform/forms/picture_surface.h"

#include <QPainter>

namespace platform {

PictureSurface::PictureSurface(int widthPx, int heightPx) { resize(widthPx, heightPx); }
void PictureSurface::resize(int widthPx, int heightPx) {
    w_ = widthPx;
    h_ = heightPx;
}
void PictureSurface::SetBackColor(std::uint32_t c) { backColor_ = c; }
void PictureSurface::SetFillStyle(int style) { fillStyle_ = style; }
void PictureSurface::SetDrawWidth(int width) { drawWidth_ = width; }
void PictureSurface::SetDrawMode(int mode) { drawMode_ = mode; }
void PictureSurface::Cls() {}
void PictureSurface::Refresh() {}
void PictureSurface::SetScaleMode(int mode) { scaleMode_ = mode; }
void PictureSurface::SetScaleLeft(double v) { scaleLeft_ = v; }
void PictureSurface::SetScaleTop(double v) { scaleTop_ = v; }
void PictureSurface::SetScaleWidth(double v) { scaleWidth_ = v; }
void PictureSurface::SetScaleHeight(double v) { scaleHeight_ = v; }
void PictureSurface::Scale(double, double, double, double) {}
void PictureSurface::Scale() {}
int PictureSurface::toPixelX(double x) const { return static_cast<int>(x); }
int PictureSurface::toPixelY(double y) const { return static_cast<int>(y); }
double PictureSurface::fromPixelX(double px) const { return px; }
double PictureSurface::fromPixelY(double py) const { return py; }
double PictureSurface::pixelsPerUnitX() const { return 1; }
double PictureSurface::pixelsPerUnitY() const { return 1; }
void PictureSurface::Line(double, double, double, double, std::optional<std::uint32_t>, LineShape) {}
void PictureSurface::LineTo(double, double, std::optional<std::uint32_t>, LineShape) {}
void PictureSurface::PSet(double, double, std::optional<std::uint32_t>) {}
std::int64_t PictureSurface::Point(double, double) const { return -1; }
void PictureSurface::SetFontName(const QString& name) { font_.setFamily(name); }
void PictureSurface::SetFontSize(double points) { font_.setPointSizeF(points); }
void PictureSurface::SetFontBold(bool bold) { font_.setBold(bold); }
void PictureSurface::SetFont(const QFont& f) { font_ = f; }
void PictureSurface::SetDotsPerInch(int dpi) { dpi_ = dpi; }
void PictureSurface::Print(const QString&, bool) {}
double PictureSurface::TextWidth(const QString&) const { return 0; }
double PictureSurface::TextHeight(const QString&) const { return 0; }
void PictureSurface::PaintPicture(const QImage&, double, double, std::optional<double>, std::optional<double>,
                                  std::optional<Area>) {}
void PictureSurface::PaintPicture(const PictureSurface&, double, double, std::optional<double>,
                                  std::optional<double>, std::optional<Area>) {}
void PictureSurface::PaintPicturePx(const QImage&, int, int, int, int, int, int, int, int) {}
void PictureSurface::FloodFill(double, double, std::uint32_t) {}
void PictureSurface::SetPicture(const QImage& picture) { picture_ = picture; }
void PictureSurface::ClearPicture() { picture_ = QImage(); }
void PictureSurface::composite(QPainter& painter) const { painter.drawImage(0, 0, screen_); }
QString PrintNumber(double value) { return QString::number(value); }

}  // namespace platform
