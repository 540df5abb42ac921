#pragma once
// The spectrogram's page model: which seconds a page shows and where. Every
// second of the recording is one row (a polyline over vector columns 54..122
// lifted by the column values); rows stack top to bottom in a track, one to
// three tracks stand side by side on a page, and the recording runs over as
// many pages as it needs. Positions are percentages of the page picture, so
// the same model serves the window's page and the printer-sized page.
//
// Nothing here touches a widget: the page is described by its size, and the
// colour chart is a plain image.
#include <QImage>

#include <cstdint>

#include "app/session/state.h"

namespace evaluation {

// What the window shows; values at the window's load.
struct SpectrogramView {
    int TracksPerPage = 2;      // 1..3
    int PageNumber = 1;         // 1..page count
    int ChannelShown = 1;       // 1 A, 2 B; with two tracks A left and B right
    double RowSpacing = 5000;   // 3000..30000 spacing units between base lines
    double RowDepth = 1800;     // 300..2500, height gain of the column values
    int ColourMode = 1;         // 1 grey, 2 colour chart
    double TrackWidthPct = 34;  // set by every frame drawing
    int TrackHeight = 0;        // twips, set by every layout
};

inline constexpr double kMinRowSpacing = 3000;
inline constexpr double kMaxRowSpacing = 30000;
inline constexpr double kMinRowDepth = 300;
inline constexpr double kMaxRowDepth = 2500;
inline constexpr int kGreyMode = 1;
inline constexpr int kChartMode = 2;
// Columns of a row: segments start at 54..121 and the row ends at 122.
inline constexpr int kFirstColumn = 54;
inline constexpr int kLastSegmentColumn = 121;

// The page picture: its inner size in twips (its scale) and the screen's
// twips per pixel.
struct SpectrogramPage {
    double width = 0;
    double height = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;

    double PctX(double p) const { return p / 100.0 * width; }
    double PctY(double p) const { return p / 100.0 * height; }
    // The track area runs from the top line to the bottom line.
    double TopLine() const { return PctY(10); }
    double BottomLine() const { return PctY(95); }
};

// The track area's height for a page: its height less PctY(15), rounded.
int TrackHeightOf(const SpectrogramPage& page);
// Width of one track's drawing area in percent of the page width: 75, 34 or
// 61/3 for one, two or three tracks, so that the last track ends at 90 %.
double TrackWidthPctOf(int tracksPerPage);
// Left edge of track t's label column and of its drawing area, twips.
double TrackLabelLeft(const SpectrogramView& view, const SpectrogramPage& page, int track);
double TrackDrawingLeft(const SpectrogramView& view, const SpectrogramPage& page, int track);

// Twips per spacing unit: the page width in pixels over 20000 per track.
double RowScale(const SpectrogramView& view, const SpectrogramPage& page);
// Rows one track holds (0 without spacing or scale).
int RowsPerTrack(const SpectrogramView& view, const SpectrogramPage& page);
// Pages the recording needs, at least 1: every second lands on a row.
int PageCount(const SpectrogramView& view, const SpectrogramPage& page, std::int32_t sessionSeconds);
// The second in row 1 of a track on the view's page.
std::int32_t TrackStartSecond(const SpectrogramView& view, const SpectrogramPage& page, int track);

// The colour chart of the colour mode: hue along x (lavender, blue, violet,
// magenta, pink, red, salmon), white at the top row to full strength at the
// bottom row. 200 x 100 pixels.
const QImage& SpectrogramColourChart();

// Colour (&HBBGGRR) of the segment from column n to n + 1 of a second's
// vector in `table`, for the view's colour mode and the threshold.
std::uint32_t SegmentColour(const SpectrogramView& view, std::int16_t threshold,
                            const session::BlockSpectrumTable& table, int second, int column,
                            const QImage& chart, int twipsPerPixelX, int twipsPerPixelY);

// The spacing and depth drags on the page: the anchor is the pointer's y
// (twips in the page) and the value when no button was down.
struct RowDragAnchor {
    double y = 0;
    double value = 0;
};
// Dragging down 350 twips doubles the spacing; at either end of its range
// the anchor is taken anew at y, so turning back changes it at once.
double DragRowSpacing(RowDragAnchor& anchor, double y);
// Dragging up 1000 twips doubles the depth; it is clamped to its range and
// keeps the anchor, so turning back changes it only past the clamp point.
double DragRowDepth(const RowDragAnchor& anchor, double y);

// The threshold for the knob's left edge (twips in its track): clamps the
// knob into the track in place and returns 1 at the left end to 2501 at the
// right end (0 when the track has no length).
double SpectrogramThresholdFromSlider(std::int16_t& knobLeft);

}  // namespace evaluation

using evaluation::SpectrogramThresholdFromSlider;
