#pragma once
// The drawing surface behind every picture box: a retained image that keeps
// persistent drawing (AutoRedraw on) and a screen layer that shows it plus
// whatever was drawn live (AutoRedraw off) since the last refresh. It owns no
// widget; the picture box control paints screenImage() and mouse handlers
// convert pixels with fromPixelX/fromPixelY.
//
// Coordinates are in the surface's scale units (twips, pixels or a user
// scale whose width or height may be negative to mirror the axis). Colours
// are &HBBGGRR values. Every operation is pixel exact: no antialiasing, so
// what a test reads back with Point is what the drawing code meant.
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace platform {

// Classic ScaleMode values; only these three are used by the program.
enum ScaleModeValue : int {
    ScaleUser = 0,
    ScaleTwips = 1,
    ScalePixels = 3,
};

// Classic DrawMode values (binary raster operations of pen P on display D).
enum DrawModeValue : int {
    DrawBlackness = 1,
    DrawNotMergePen = 2,
    DrawMaskNotPen = 3,
    DrawNotCopyPen = 4,
    DrawMaskPenNot = 5,
    DrawInvert = 6,
    DrawXorPen = 7,
    DrawNotMaskPen = 8,
    DrawMaskPen = 9,
    DrawNotXorPen = 10,
    DrawNop = 11,
    DrawMergeNotPen = 12,
    DrawCopyPen = 13,
    DrawMergePenNot = 14,
    DrawMergePen = 15,
    DrawWhiteness = 16,
};

// Classic FillStyle values; the program fills solid or not at all.
enum FillStyleValue : int {
    FillSolid = 0,
    FillTransparent = 1,
};

// What Line draws: a line, an outlined box (B) or a filled box (BF).
enum class LineShape { Line, Box, FilledBox };

class PictureSurface {
public:
    explicit PictureSurface(int widthPx = 1, int heightPx = 1);

    // --- size -------------------------------------------------------------
    // Keeps the content; new area takes the background (back colour and
    // picture). A user scale keeps its extent (the units stretch), twips and
    // pixel scales follow the size.
    void resize(int widthPx, int heightPx);
    int widthPx() const { return w_; }
    int heightPx() const { return h_; }

    // --- colours and modes ---------------------------------------------------
    std::uint32_t BackColor() const { return backColor_; }
    // Like the classic property, a new back colour erases the drawing (the
    // background picture stays).
    void SetBackColor(std::uint32_t c);
    std::uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::uint32_t c) { foreColor_ = c; }
    std::uint32_t FillColor() const { return fillColor_; }
    void SetFillColor(std::uint32_t c) { fillColor_ = c; }
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);  // FillSolid or FillTransparent, else 380
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width);  // 1..32767, else 380
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode);    // 1..16, else 380

    // True: drawing goes into the retained image (and shows). False: drawing
    // goes to the screen layer only and the next Refresh or Cls wipes it.
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }

    // Persistent mode: back to the background (back colour and picture).
    // Live mode: the screen shows the retained image again. Both reset the
    // current position to (0, 0).
    void Cls();
    // Wipes live drawing: the screen layer becomes the retained image.
    void Refresh();

    // --- scale ---------------------------------------------------------------
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode);  // ScaleUser, ScaleTwips, ScalePixels, else 380
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    // Each setter switches to the user scale; a zero width or height is 380.
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // User scale with (x1, y1) at the top-left corner and (x2, y2) at the
    // bottom-right corner; Scale() goes back to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();

    // Scale units to pixels (positions; rounded half to even) and back.
    int toPixelX(double x) const;
    int toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;
    // Lengths: pixels per unit along each axis, sign included.
    double pixelsPerUnitX() const { return scaleWidth_ == 0 ? 0.0 : w_ / scaleWidth_; }
    double pixelsPerUnitY() const { return scaleHeight_ == 0 ? 0.0 : h_ / scaleHeight_; }

    // --- drawing -------------------------------------------------------------
    double CurrentX() const { return curX_; }
    double CurrentY() const { return curY_; }
    void SetCurrentX(double x) { curX_ = x; }
    void SetCurrentY(double y) { curY_ = y; }

    // Line (x1, y1)-(x2, y2), colour, [B | BF]. Without a colour the fore
    // colour. The current position moves to (x2, y2). At draw width 1 a line
    // leaves out its end point, as the classic pen does, so that joined
    // segments in xor or not-mask mode do not touch a joint twice; wider pens
    // have round ends. Boxes cover both corners; an outlined box is filled
    // with the fill colour when the fill style is solid.
    void Line(double x1, double y1, double x2, double y2, std::optional<std::uint32_t> colour = std::nullopt,
              LineShape shape = LineShape::Line);
    // Line -(x2, y2): from the current position.
    void LineTo(double x2, double y2, std::optional<std::uint32_t> colour = std::nullopt,
                LineShape shape = LineShape::Line);
    // One point of the draw width; the current position moves there.
    void PSet(double x, double y, std::optional<std::uint32_t> colour = std::nullopt);
    // The colour shown at (x, y): the screen layer in live mode, the retained
    // image in persistent mode; -1 outside the surface.
    std::int64_t Point(double x, double y) const;

    // --- text ----------------------------------------------------------------
    QString FontName() const { return font_.family(); }
    void SetFontName(const QString& name);
    double FontSize() const { return font_.pointSizeF(); }
    void SetFontSize(double points);
    bool FontBold() const { return font_.bold(); }
    void SetFontBold(bool bold);
    bool FontItalic() const { return font_.italic(); }
    void SetFontItalic(bool italic);
    const QFont& font() const { return font_; }
    void SetFont(const QFont& f);
    // Dots per inch that turn point sizes into pixels on this surface: by
    // default the screen's (1440 / TwipsPerPixelY), which keeps text in step
    // with sizes in twips. Pages whose point sizes come from their width in
    // pixels fix it at 96, so that text keeps the page's proportions on any
    // screen.
    int DotsPerInch() const { return dpi_; }
    void SetDotsPerInch(int dpi);

    // Print text: its cell's top-left corner at the current position, upright
    // whatever the scale, in the fore colour, transparent background. Then
    // CurrentX goes back to ScaleLeft and CurrentY one text height down
    // (newLine), or CurrentX moves past the text (keep the line, the classic
    // trailing ';'). CR LF inside the text starts new lines.
    void Print(const QString& text, bool newLine = true);
    // Text measures in scale units, always positive; an empty text has the
    // height of one line.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // The pixel rows that Print sets for a one-line text, counted from the
    // top of its text cell: first and last, accents and descenders included
    // (first > last for a text without ink).
    std::pair<int, int> TextInkRowsPx(const QString& text) const;

    // --- pictures ------------------------------------------------------------
    // Copies the source area (sx, sy, sw, sh) onto the destination area
    // (x, y, w, h); all in this surface's scale units (the source area as
    // lengths from the source's top-left corner). A missing destination size
    // takes the source size (no stretch); a missing source area is the whole
    // source. The copy is clipped to both images.
    struct Area {
        double x = 0, y = 0;
        std::optional<double> w, h;
    };
    void PaintPicture(const QImage& source, double x, double y, std::optional<double> w = std::nullopt,
                      std::optional<double> h = std::nullopt, std::optional<Area> sourceArea = std::nullopt);
    void PaintPicture(const PictureSurface& source, double x, double y, std::optional<double> w = std::nullopt,
                      std::optional<double> h = std::nullopt, std::optional<Area> sourceArea = std::nullopt);
    // The same with the source area in source pixels (exact, for strips).
    // Negative destination sizes mirror the copy.
    void PaintPicturePx(const QImage& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

    // Border flood fill: from the seed, every 4-connected pixel that is not
    // of the border colour takes the fill colour (nothing when the fill style
    // is transparent or the seed is outside or of the border colour). Works
    // on what the screen shows in live mode, on the retained image otherwise.
    // The seed is in scale units, or in device pixels for FloodFillPx.
    void FloodFill(double x, double y, std::uint32_t borderColour);
    void FloodFillPx(int px, int py, std::uint32_t borderColour);
    // Solid polygon in the given colour, points in scale units: the pixels
    // whose centres lie inside by the even-odd rule (polygon_fill.h). Draw
    // mode and fill style do not apply; outlines are drawn separately.
    void FillPolygon(const std::vector<QPointF>& points, std::uint32_t colour);
    // Pixel rectangles in device pixels, clipped to the surface, set to the
    // colour as a copied picture would set them (draw mode and fill style do
    // not apply); one change for all of them.
    void FillPixelRects(const std::vector<QRect>& rects, std::uint32_t colour);

    // Background picture: drawn at the top-left corner over the back colour,
    // and what Cls returns to. Setting it erases the drawing.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void ClearPicture();
    // The retained image (persistent drawing), e.g. to become another
    // surface's picture: other.SetPicture(this->Image()).
    const QImage& Image() const { return image_; }
    // What the screen shows: the retained image plus live drawing.
    const QImage& screenImage() const { return hasLive_ ? screen_ : image_; }
    // Paints the screen layer at (0, 0) of the painter; or only its area.
    void composite(QPainter& painter) const;
    void composite(QPainter& painter, const QRect& area) const;

    // Called at the first change of what the screen shows after the changes
    // were last taken, so that a drawing routine of many calls asks for one
    // repaint (the picture box schedules it, then takes the changed area).
    void setOnChange(std::function<void()> callback) {
        onChange_ = std::move(callback);
        notified_ = false;
    }
    // The area of the screen layer changed since the last call, in device
    // pixels, and starts collecting anew.
    QRect TakeChangedArea();

private:
    void resetScaleToMode();
    void changed(const QRect& area);
    void changedAll() { changed(QRect(0, 0, w_, h_)); }
    QImage& target();
    void dropLive();
    void finish(const QRect& area);
    QImage background(int w, int h) const;
    void clearToBackground(QImage& img) const;
    struct TextMetrics;
    const TextMetrics& metrics() const;
    void fontChanged() { metrics_.reset(); }
    // Returns the pixels it may have touched.
    QRect strokeLine(double x1, double y1, double x2, double y2, std::uint32_t colour, bool includeEnd);
    QFont pixelFont() const;

    int w_ = 1, h_ = 1;
    QImage image_;   // retained (persistent) drawing
    QImage screen_;         // retained image plus live drawing, while there is any
    bool hasLive_ = false;  // false: the screen shows the retained image itself
    QImage picture_;
    std::uint32_t backColor_ = 0xF0F0F0;  // the button-face grey
    std::uint32_t foreColor_ = 0;
    std::uint32_t fillColor_ = 0;
    int fillStyle_ = FillTransparent;
    int drawWidth_ = 1;
    int drawMode_ = DrawCopyPen;
    bool autoRedraw_ = false;
    int scaleMode_ = ScaleTwips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double curX_ = 0, curY_ = 0;
    QFont font_;
    int dpi_ = 96;
    std::function<void()> onChange_;
    QRect dirty_;
    bool notified_ = false;
    // The pixel font and its metrics, made at the first text call after a
    // font change (setting up metrics per call costs more than the text).
    std::shared_ptr<const TextMetrics> metrics_;
};

// Numbers printed as numbers carry a leading blank where the sign would go:
// " 10", "-3", " 2.5", " .5" (15 significant digits; 7 for singles).
QString PrintNumber(double value);
QString PrintNumber(float value);
inline QString PrintNumber(int value) { return PrintNumber(static_cast<double>(value)); }

// An image sized from outside geometry (a file, a window) may fail to
// allocate, and Qt then gives a null image: true when `img` was allocated;
// the first failure of the process is reported on standard error with `what`
// and the size, so a picture that draws nothing says why once.
bool ImageAllocated(const QImage& img, int width, int height, const char* what);

}  // namespace platform
