#pragma once
// The long-scan chart: an oblique drawing whose session axis runs right and
// slightly down, whose depth axis (one lane per series) runs right and up,
// and whose value axis runs straight up. One routine draws it on any picture
// surface in pixels, at any width (the window's chart and the printed page
// alike); the geometry is a function of the width and height alone.
//
// No widgets: the pictures and texts a drawing needs come in a view, and what
// survives from one drawing to the next (the backdrop, the outline shade and
// the floor) in a ChartMemory the caller keeps.
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

#include "app/reports/state.h"

namespace platform {
class PictureSurface;
}

namespace reports {

struct ChartPoint {
    double x = 0, y = 0;
};
// The line y = m·x + b.
struct FloorLine {
    double m = 0, b = 0;
};

// Corners 1..4 of the floor (front left, front right, back left, back right)
// and its edges 1..4 (front, back, left, right); index 0 unused.
struct ChartGeometry {
    std::array<ChartPoint, 5> FloorCorner{};
    std::array<FloorLine, 5> FloorEdge{};
};

// Frame styles; the backdrop of a drawing is one of the first three.
enum class ChartStyle : int { Absolute = 0, SelfBalance = 1, CrossBalance = 2, MiddlePlane = 3 };

struct RgbTriple {
    int R = 0, G = 0, B = 0;
};
// Series colours 1..32: 1..16 the base colours, 16 + k the light variant of k.
RgbTriple SeriesColour(int index);
// &HBBGGRR of a triple.
std::uint32_t ColourOf(RgbTriple rgb);
// The colour index of series (group 0..4, column 0..6).
int CellColourIndex(int group, int column);
// The fixed name of series (group, column).
QString SeriesName(int group, int column);

// Colour index `index` (1..32) lightened by L % toward white and darkened by
// D - 1 %; L and D are clamped to 1..100 in place. Throws platform::Error 9
// for an index outside 1..32.
RgbTriple ShadeColour(int index, int& lighten, int& darken);

// The floor of a chart of this size and its edges.
void ComputeFloorCorners(double width, double height, ChartGeometry& g);
void ComputeFloorEdges(ChartGeometry& g);

// The session under chart point (x, y) in pixels: its date-order position
// 1..count, or 0 when the point is off the floor or fewer than three sessions
// are loaded. `arrow` takes the point on the front edge where that session
// stands (the arrow's tip).
int HitTestSession(const ChartGeometry& g, int count, double x, double y, ChartPoint* arrow = nullptr);

// Pictures and texts of the page; the drawing never reads program state.
struct ChartPictures {
    std::array<QImage, 3> backdrop;  // one per backdrop style, same proportions
    QImage logo;
    QString title;          // text 176
    QString folderCaption;  // text 475
    QString legendCaption;  // text 476
    QString folder;         // the folder part of the load folder
};

// What the window chose to show.
struct ChartSelection {
    int ActiveGroup = 0;                       // 0..4; a self-balance drawing leaves 2 or 3
    LongScanGrid<bool> SeriesSelected{};
    int HoverPosition = 0;                     // 0 none
    bool Loaded = false;                       // a long scan is the evaluation view
};

// Kept between drawings.
struct ChartMemory {
    int Backdrop = 0;  // the style of the last full drawing, 0..2
    bool OutlineShadeToggle = false;
    ChartGeometry geometry;
};

// The pictures drawn in code: three backdrops and a logo of the name alone.
ChartPictures DefaultChartPictures();
// The page's logo: the program's emblem beside its name, wide enough that at
// a third of the page width it stays above the folder caption.
QImage ChartLogo(const QImage& emblem);

// Sets up a surface for the chart: pixels, Arial, 96 dots per inch so that
// the width-derived point sizes keep the page's proportions.
void PrepareChartSurface(platform::PictureSurface& surface);

// The page background (backdrop picture, logo, title, folder caption) and the
// legend box.
void DrawLongScanBackground(platform::PictureSurface& s, const ChartPictures& pictures, int backdrop);
void DrawLongScanLegendBox(platform::PictureSurface& s, const ChartPictures& pictures);
// The picture cleared to its back colour, then background and legend box.
void ClearLongScanChart(platform::PictureSurface& s, const ChartPictures& pictures, int backdrop);
// The frame of a style, with its floor stored in g.
void DrawChartFrame(platform::PictureSurface& s, ChartStyle style, ChartGeometry& g);

// The whole chart: background, legend, frame, and the selected series of the
// active group as ribbons with their labels (only while `Loaded`).
void DrawLongScan(platform::PictureSurface& s, const ReportsState& set, const ChartPictures& pictures,
                  ChartSelection& selection, ChartMemory& memory);

}  // namespace reports
