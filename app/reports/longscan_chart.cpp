/*
 * Draws the long-scan chart on a picture surface in pixels: the page background and legend box, an
 * oblique frame whose floor corners are stored in the caller's ChartMemory, then one ribbon per
 * selected series of the active group. DrawLongScan picks the backdrop style from the active
 * group, draws background, legend and frame, and only then derives the floor edges from the
 * corners the frame just stored; HitTestSession later reads those edges to turn a pointer position
 * into a session. Each ribbon is a chain of quads between consecutive sessions, split at the point
 * where a balance crosses 50. For balance charts the pieces touching the lower half go down first,
 * then the middle plane, then the upper pieces, and the labels come last. Colours are indices
 * 1..32 into a table, shaded toward white or black and packed as BBGGRR.
 */
#include "app/reports/longscan_chart.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "platform/errors.h"
#include "platform/forms/picture_surface.h"
#include "platform/numbers.h"

namespace reports {

namespace {

using platform::PictureSurface;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The chart unit: one session step of the frame.
constexpr double kUnitShare = 0.0475;
// Slope of the session axis on screen; 1.1·Z is formed before it is applied.
constexpr double kSlope = 5.0 / 11.0;
// Height of one frame grid step (10 value units) and of one value unit, in chart units.
constexpr double kGridStep = 0.6;
// Ten value steps make one grid step, so a value of 50 rises 3 units, the height at which the
// middle plane is drawn.
constexpr double kValueStep = 0.06;
// A ribbon's depth, and the back corners' reach past the rearmost lane.
constexpr double kRibbonDepthX = 0.22;
// Negative because surface y grows downward: the back of a ribbon sits higher on screen.
constexpr double kRibbonDepthY = -0.1;
// Balances are stored as 50 plus the balance, so this is the zero line of a balance chart.
constexpr int kMiddleValue = 50;

// Packed the same way ColourOf packs a triple, red in the low byte.
constexpr std::uint32_t kFrameColour = 0xBA9DA9;
constexpr std::uint32_t kValueLabelColour = 0xD1684D;
constexpr std::uint32_t kTitleColour = 0x9F9D79;
constexpr std::uint32_t kFolderColour = 0x808080;
constexpr std::uint32_t kLegendColour = 0xB4B4B4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Entry 0 is never returned, because SeriesColour accepts only 1..32; PieceColour reaches the
// second sixteen by adding 16.
constexpr std::array<RgbTriple, 33> kSeriesColours{{
    {0, 0, 0},         {255, 0, 0},       {61, 236, 61},     {75, 75, 255},     {68, 232, 232},
    {222, 116, 222},   {255, 255, 0},     {192, 0, 0},       {20, 195, 0},      {0, 20, 208},
    {0, 188, 188},     {198, 0, 198},     {200, 200, 0},     {234, 128, 128},   {136, 136, 254},
    {144, 255, 144},   {255, 127, 0},     {227, 154, 154},   {175, 225, 175},   {184, 184, 235},
    {178, 225, 225},   {226, 196, 226},   {227, 227, 154},   {202, 147, 147},   {152, 203, 147},
    {149, 154, 208},   {147, 200, 200},   {204, 148, 204},   {205, 205, 148},   {232, 202, 202},
    {207, 207, 241},   {210, 242, 210},   {227, 190, 154},
}};

// Indexed by column 0..6; CellColourIndex uses this one for groups 0, 1 and 4.
constexpr std::array<int, 7> kScoreCellColours{8, 9, 14, 10, 7, 1, 16};
// Used for the self-balance groups 2 and 3, whose ribbons use columns 1..3.
constexpr std::array<int, 7> kSelfBalanceCellColours{1, 12, 13, 14, 12, 13, 14};

// Entry 0 is empty; SeriesName adds the column to its group's base below.
const char* const kSeriesNames[22] = {
    "",
    "St. Dev.",       "Phi Quality",     "Phi Power",        "Phi Effective",    "Octave Quality",
    "Octave Power",   "Octave Effective", "n.a.",            "S. Balance L.Q",   "S. Balance L.P.",
    "S. Balance L.E.", "S. Balance R.Q.", "S. Balance R.P.", "S. Balance R.E.", "X Balance S.D.",
    "X Balance P.Q.", "X Balance P.P.", "X Balance P.E.",   "X Balance O.Q.",   "X Balance O.P.",
    "X Balance O.E.",
};
// Groups 0 and 1 share base 1 and so share names. Group 2, column 1 gives 8 + 1 = 9, "S. Balance
// L.Q"; group 4, column 6 gives 15 + 6 = 21.
constexpr std::array<int, 5> kSeriesNameBase{1, 1, 8, 11, 15};

double PctX(const PictureSurface& s, double p) { return p / 100.0 * s.ScaleWidth(); }
double PctY(const PictureSurface& s, double p) { return p / 100.0 * s.ScaleHeight(); }
// At a scale width of 800 px one unit is 38 px; every length on the chart scales with it.
double Unit(const PictureSurface& s) { return kUnitShare * s.ScaleWidth(); }

// A point of the frame at session X (1..10), depth Z (1..6), grid step h.
ChartPoint FramePoint(double w, double h, double X, double Z) {
    const double s = kUnitShare * w;
    // Raising X moves the point right by s and down by kSlope·s. Raising Z moves it right by 1.1·s
    // and up by kSlope·1.1·s = 0.5·s, so depth recedes up and to the right.
    return {s * (X + 1.1 * Z + 2.32), (h - 0.549 * h) - s * (kSlope * (1.1 * Z) - kSlope * X)};
}

void Segment(PictureSurface& s, ChartPoint a, ChartPoint b) { s.Line(a.x, a.y, b.x, b.y); }

void SetFont(PictureSurface& s, double points, bool bold, bool italic) {
    s.SetFontSize(points);
    s.SetFontBold(bold);
    s.SetFontItalic(italic);
}

void PrintAt(PictureSurface& s, double x, double y, const QString& text) {
    s.SetCurrentX(x);
    s.SetCurrentY(y);
    s.Print(text);
}

// Nine white copies around the text, then the text itself in its colour, so
// that it reads over ribbons of any colour.
void PrintHaloed(PictureSurface& s, double x, double y, const QString& text, std::uint32_t colour) {
    s.SetForeColor(kWhite);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) PrintAt(s, x + dx, y + dy, text);
    s.SetForeColor(colour);
    PrintAt(s, x, y, text);
}

// ShadeColour clamps through its references, which bind to this function's own copies here, so
// callers may pass out-of-range amounts freely.
std::uint32_t Shade(int index, int lighten, int darken) { return ColourOf(ShadeColour(index, lighten, darken)); }

// One piece of a ribbon: P1 front left, P2 front right, P3 and P4 the same
// moved back by the ribbon's depth.
struct RibbonQuad {
    ChartPoint P1, P2, P3, P4;
};

// Draws one piece: filled or hatched by slope, then outlined. Each call flips the outline toggle
// in memory.
void DrawRibbonQuad(PictureSurface& s, const RibbonQuad& q, int k, ChartMemory& memory) {
    const double u = Unit(s);
    // A piece whose ends share an x gets no fill, and that also keeps the slope divisions below
    // from dividing by zero.
    const bool hasWidth = q.P2.x != q.P1.x;
    // The depth edge has slope -0.1/0.22 ≈ -0.45. A polygon is filled only when the front edge's
    // slope differs from that by more than 0.8 (below about -1.25 or above about 0.35); a nearly
    // degenerate parallelogram is hatched instead.
    const bool filled = q.P3.x != q.P1.x && hasWidth &&
                        std::fabs((q.P3.y - q.P1.y) / (q.P3.x - q.P1.x) - (q.P2.y - q.P1.y) / (q.P2.x - q.P1.x)) > 0.8;
    std::uint32_t fill = 0;
    if (hasWidth) {
        // Absolute slope of the front edge. For example, r = 0.2 falling lightens by round(0.8·55)
        // = 44, and r = 2 rising darkens by 30. For r above 1 the lighten amount goes negative and
        // ShadeColour clamps it to 1.
        const double r = std::fabs(q.P2.y - q.P1.y) / (q.P2.x - q.P1.x);
        // Falling and flat stretches are lightened, rising ones darkened by their steepness.
        if (q.P2.y > q.P1.y)
            fill = Shade(k, static_cast<int>(platform::RoundHalfEven((1 - r) * 55)), 1);
        else
            fill = Shade(k, 1, static_cast<int>(platform::RoundHalfEven(r * 15)));
    }
    // Outlines alternate between darken 20 and 21 (19 % and 20 %). The toggle lives in memory, so
    // it carries across pieces, ribbons and drawings.
    const std::uint32_t outline = Shade(k, 1, memory.OutlineShadeToggle ? 20 : 21);
    memory.OutlineShadeToggle = !memory.OutlineShadeToggle;
    s.SetDrawWidth(1);
    if (filled) {
        // The order P1, P2, P4, P3 walks the perimeter, so the polygon never crosses itself.
        s.FillPolygon({{q.P1.x, q.P1.y}, {q.P2.x, q.P2.y}, {q.P4.x, q.P4.y}, {q.P3.x, q.P3.y}}, fill);
    } else if (hasWidth) {
        const double e = std::sqrt(kRibbonDepthX * kRibbonDepthX + kRibbonDepthY * kRibbonDepthY) / 0.005;
        for (int i = 5; i <= e - 4; ++i) {
            const double dx = i * kRibbonDepthX * u / e, dy = i * kRibbonDepthY * u / e;
            s.Line(q.P1.x + dx, q.P1.y + dy, q.P2.x + dx, q.P2.y + dy, fill);
        }
    }
    s.SetForeColor(outline);
    Segment(s, q.P1, q.P2);
    Segment(s, q.P2, q.P4);
    Segment(s, q.P4, q.P3);
    Segment(s, q.P3, q.P1);
    s.SetFillColor(fill);
    s.SetFillStyle(platform::FillSolid);
}

// One ribbon's series, its lane across the depth and its base colour index.
struct RibbonLane {
    int group, column;
    double lanePos;  // percent, 0 back, 100 front
    int colour;
};

// A point of a ribbon at session offset u (0 the first session) and value v.
ChartPoint RibbonPoint(const PictureSurface& s, int count, double lanePos, double u, double v) {
    const double unit = Unit(s);
    // Lane 100 (front) gives depth 1.1 and lane 0 (back) gives 6.6, the same span as the frame's Z
    // of 1..6 times 1.1.
    const double d = 1.1 + 5.5 * (100.0 - lanePos) / 100.0;
    // One session has no step; its label needs only its own position.
    const double c = count > 1 ? 9.0 / (count - 1) : 0.0;
    // Sessions spread over nine units, like the frame's X of 1..10. With four sessions c = 3, so u
    // = 0..3 lands at offsets 0, 3, 6 and 9.
    return {unit * (c * u + d + 3.3),
            s.ScaleHeight() - unit * (kValueStep * v + kSlope * d - kSlope * c * u) - PctY(s, 53.4)};
}

// On balance backdrops a piece with either end below 50 takes the light variant k + 16; score
// charts keep k.
int PieceColour(int k, int backdrop, int left, int right) {
    return (backdrop == 1 || backdrop == 2) && (left < kMiddleValue || right < kMiddleValue) ? k + 16 : k;
}

void DrawSeriesRibbon(PictureSurface& s, const ReportsState& set, const RibbonLane& lane, int half, bool labelPass,
                      const ChartSelection& sel, ChartMemory& memory) {
    // The crossing grid holds session p's value at slot 2p and the crossing after it at slot 2p +
    // 1.
    const int n = set.LongScanCount;
    const int g = lane.group, c = lane.column, k = lane.colour;
    auto record = [&](int i) { return set.LongScanCrossings[At(i)][At(g)][At(c)]; };
    int secondSessionColour = k;
    for (int q = 1; q <= n; ++q) {
        const double u = q - 1;
        const int value = record(2 * q).Value;
        const ChartPoint anchor = RibbonPoint(s, n, lane.lanePos, u, value);
        // The last session starts no piece: its label takes its colour from
        // its own value.
        int labelColour = PieceColour(k, memory.Backdrop, value, value);
        if (q < n) {
            const double f = record(2 * q + 1).Frac;
            // A nonzero fraction means the series crosses 50 before the next session, so two
            // pieces are drawn instead of one.
            const int t = f != 0 ? 1 : 0;
            for (int j = 0; j <= t; ++j) {
                const int leftValue = record(2 * q + j).Value;
                // With f = 0.25 and t = 1, piece 0 runs from this session to u + 0.25 at the
                // crossing slot's value, which is 50. Piece 1 runs from there to u + 1 at the next
                // session's value. With t = 0 a single piece joins the two sessions.
                const int rightValue = record(2 * q + 2 + j - t).Value;
                RibbonQuad quad;
                quad.P1 = j == 0 ? anchor : RibbonPoint(s, n, lane.lanePos, u + f * j, leftValue);
                quad.P2 = RibbonPoint(s, n, lane.lanePos, u + 1 + (f - 1) * (t - j), rightValue);
                const double dx = kRibbonDepthX * Unit(s), dy = kRibbonDepthY * Unit(s);
                quad.P3 = {quad.P1.x + dx, quad.P1.y + dy};
                quad.P4 = {quad.P2.x + dx, quad.P2.y + dy};
                labelColour = PieceColour(k, memory.Backdrop, leftValue, rightValue);
                const bool below = leftValue < kMiddleValue || rightValue < kMiddleValue;
                // Half 0 draws every piece. Half -1 draws only pieces touching below 50 and half 1
                // only the others, so each piece is drawn in exactly one of the two halves.
                if (!labelPass && (half == 0 || (half == -1 && below) || (half == 1 && !below)))
                    DrawRibbonQuad(s, quad, labelColour, memory);
            }
        }
        // The name takes the colour of the last piece leaving the second session. With a single
        // session no name is printed, since q never reaches 2.
        if (q == 2) secondSessionColour = labelColour;
        if (!labelPass) continue;
        const double w = s.ScaleWidth();
        // With no hover every session is labelled small; with a hover only that session is
        // labelled, at twice the size.
        if (sel.HoverPosition == 0 || sel.HoverPosition == q) {
            s.SetFontSize(sel.HoverPosition == 0 ? w / 80 : w / 40);
            // Balance groups show the balance itself: a stored 62 prints as 12.
            const int shown = g >= 2 ? value - kMiddleValue : value;
            PrintHaloed(s, anchor.x, anchor.y, platform::PrintNumber(shown), Shade(labelColour, 1, 20));
        }
        if (q == 2) {
            s.SetFontSize(w / 80);
            const double unit = Unit(s);
            const double d = 1.1 + 5.5 * (100.0 - lane.lanePos) / 100.0;
            // A fixed sample text sets the offset, so every name starts the same distance left of
            // its lane's first session, whatever its length.
            const double x0 = unit * (d + 3.3) - PctX(s, 3) - s.TextWidth(QStringLiteral("Octave PowerAA"));
            const double y0 = s.ScaleHeight() - unit * (2.4 + kSlope * d) - PctY(s, 53.4) -
                              s.TextHeight(QStringLiteral("A"));
            PrintHaloed(s, x0, y0, SeriesName(g, c), Shade(secondSessionColour, 1, 30));
        }
    }
}

// One pass over the selected columns of `group`, back to front; returns the
// lane position after the last.
double DrawGroupPass(PictureSurface& s, const ReportsState& set, int group, double pos, double step, int half,
                     bool labelPass, const ChartSelection& sel, ChartMemory& memory, bool selfBalance) {
    // The highest column is drawn first at the back lane, so lanes nearer the front cover it.
    const int first = selfBalance ? 3 : 6, last = selfBalance ? 1 : 0;
    for (int c = first; c >= last; --c) {
        if (!sel.SeriesSelected[At(group)][At(c)]) continue;
        if (sel.Loaded)
            DrawSeriesRibbon(s, set, {group, c, pos, CellColourIndex(group, c)}, half, labelPass, sel, memory);
        pos += step;
    }
    return pos;
}

void DrawRibbons(PictureSurface& s, const ReportsState& set, ChartSelection& sel, ChartMemory& memory) {
    const auto& selected = sel.SeriesSelected;
    if (sel.ActiveGroup == 2 || sel.ActiveGroup == 3) {
        // A self-balance row stands for its three balances; its column 1 is the row's flag.
        const bool left = selected[2][1], right = selected[3][1];
        // Three lanes per flagged row. With both rows flagged, step is 16.67 and the lanes sit at
        // 8.33, 25, …, 91.67.
        const int n = (left ? 3 : 0) + (right ? 3 : 0);
        if (n == 0) return;
        const double step = 100.0 / n;
        // Fill pieces below 50, then the middle plane, then the pieces above it, so the plane
        // shows through the gap between them; labels are drawn after all fills.
        for (bool labelPass : {false, true})
            for (int half : {-1, 1}) {
                double pos = step / 2;
                for (int group : {2, 3}) {
                    if (!(group == 2 ? left : right)) continue;
                    // Rewritten on each row, so the active group ends as the last row drawn.
                    sel.ActiveGroup = group;
                    for (int c = 3; c >= 1; --c) {
                        if (sel.Loaded)
                            DrawSeriesRibbon(s, set, {group, c, pos, CellColourIndex(group, c)}, half, labelPass, sel,
                                             memory);
                        pos += step;
                    }
                }
                if (!labelPass && half == -1) DrawChartFrame(s, ChartStyle::MiddlePlane, memory.geometry);
            }
        return;
    }
    const int g = sel.ActiveGroup;
    int n = 0;
    // Counts the selected columns across all seven, so each selected series gets an equal share of
    // the depth.
    for (int c = 0; c < kLongScanColumns; ++c) n += selected[At(g)][At(c)] ? 1 : 0;
    if (n == 0) return;
    const double step = 100.0 / n;
    for (bool labelPass : {false, true}) {
        // Groups 0 and 1 are absolute scores with no middle plane, so one pass draws every piece.
        if (g != 4) {
            DrawGroupPass(s, set, g, step / 2, step, 0, labelPass, sel, memory, false);
            continue;
        }
        for (int half : {-1, 1}) {
            DrawGroupPass(s, set, g, step / 2, step, half, labelPass, sel, memory, false);
            if (!labelPass && half == -1) DrawChartFrame(s, ChartStyle::MiddlePlane, memory.geometry);
        }
    }
}

// A diagonal gradient from white to the style's tint, crossed by lines of slope 2 every 37 px. The
// style must be 0..2.
QImage Backdrop(int style) {
    // Our own artwork: a soft wash with a faint lattice, tinted per style.
    constexpr int kW = 740, kH = 640;
    static const std::array<QColor, 3> tint{QColor(222, 226, 236), QColor(232, 224, 230), QColor(222, 232, 226)};
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient wash(0, 0, kW, kH);
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(1, tint[At(style)]);
    p.fillRect(img.rect(), wash);
    p.setPen(tint[At(style)].darker(104));
    for (int x = 0; x < kW; x += 37) p.drawLine(x, 0, x + kH / 2, kH);
    return img;
}

// With an emblem, it is drawn as a square inset by 4 px and the name text moves right by the
// logo's height; without one, the text starts 4 px in.
QImage Logo(const QImage& emblem) {
    constexpr int kW = 400, kH = 60;
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    int x = 4;
    if (!emblem.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(x, 4, kH - 8, kH - 8), emblem);
        x += kH;
    }
    p.setPen(QColor(0x67, 0x48, 0x57));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(x, 0, kW - x, kH), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cortaviq"));
    return img;
}

}  // namespace

RgbTriple SeriesColour(int index) {
    // Raised as platform error 9 for indices outside 1..32, including 0.
    if (index < 1 || index > 32) throw platform::Error(9, "Series colour index out of range");
    return kSeriesColours[At(index)];
}

// {255, 0, 0} packs as 0x0000FF, with red in the low byte.
std::uint32_t ColourOf(RgbTriple c) {
    return static_cast<std::uint32_t>(c.R) | (static_cast<std::uint32_t>(c.G) << 8) |
           (static_cast<std::uint32_t>(c.B) << 16);
}

int CellColourIndex(int group, int column) {
    return (group == 2 || group == 3 ? kSelfBalanceCellColours : kScoreCellColours)[At(column)];
}

QString SeriesName(int group, int column) {
    return QString::fromLatin1(kSeriesNames[kSeriesNameBase[At(group)] + column]);
}

RgbTriple ShadeColour(int index, int& lighten, int& darken) {
    lighten = std::clamp(lighten, 1, 100);
    darken = std::clamp(darken, 1, 100);
    const RgbTriple base = SeriesColour(index);
    auto shade = [&](int c) {
        // The channel first moves toward 255 by lighten %, then is scaled by (101 - darken) %. For
        // c = 0, L = 50 and D = 1: 127.5 · 100/100 rounds half-even to 128.
        return static_cast<int>(platform::RoundHalfEven((c + (255 - c) * lighten / 100.0) * (101 - darken) / 100.0));
    };
    return {shade(base.R), shade(base.G), shade(base.B)};
}

// The front corners sit at depth 1, and the back ones at depth 6 plus one ribbon depth, so the
// floor reaches the back edge of the rearmost lane.
void ComputeFloorCorners(double w, double h, ChartGeometry& g) {
    const double s = kUnitShare * w;
    g.FloorCorner[1] = FramePoint(w, h, 1, 1);
    g.FloorCorner[2] = FramePoint(w, h, 10, 1);
    for (int i = 3; i <= 4; ++i) {
        const ChartPoint p = FramePoint(w, h, i == 3 ? 1 : 10, 6);
        g.FloorCorner[At(i)] = {p.x + kRibbonDepthX * s, p.y + kRibbonDepthY * s};
    }
}

void ComputeFloorEdges(ChartGeometry& g) {
    // Entry 0 is unused. Edges 1..4 join corners 1–2 (front), 3–4 (back), 1–3 (left) and 2–4
    // (right).
    static constexpr std::array<std::array<int, 2>, 5> kEdgeCorners{{{0, 0}, {1, 2}, {3, 4}, {1, 3}, {2, 4}}};
    for (int e = 1; e <= 4; ++e) {
        const ChartPoint a = g.FloorCorner[At(kEdgeCorners[At(e)][0])];
        const ChartPoint b = g.FloorCorner[At(kEdgeCorners[At(e)][1])];
        const double m = (a.y - b.y) / (a.x - b.x);
        g.FloorEdge[At(e)] = {m, a.y - a.x * m};
    }
}

int HitTestSession(const ChartGeometry& g, int count, double x, double y, ChartPoint* arrow) {
    auto edge = [&](int e) { return static_cast<float>(g.FloorEdge[At(e)].m * x + g.FloorEdge[At(e)].b); };
    // The four tests keep the point between the front and back edges and between the two side
    // edges, compared in single precision.
    const bool inside = count >= 3 && y < edge(1) && y < edge(4) && y > edge(3) && y > edge(2);
    if (!inside) return 0;
    const FloorLine front = g.FloorEdge[1], left = g.FloorEdge[3];
    // Along the depth axis onto the front edge.
    const double frontX = (y - left.m * x - front.b) / (front.m - left.m);
    const ChartPoint c1 = g.FloorCorner[1], c2 = g.FloorCorner[2];
    const double step = (c2.x - c1.x) / (count - 1);
    // With count 10, a front edge from x 100 to 460 gives a step of 40; frontX 190 gives 2.25,
    // which rounds to 2, so the position is 3.
    const int position = static_cast<int>(platform::RoundHalfEven((frontX - c1.x) / step)) + 1;
    if (arrow) {
        const double xa = (position - 1) * step + c1.x;
        *arrow = {xa, front.m * xa + front.b};
    }
    return position;
}

ChartPictures DefaultChartPictures() {
    ChartPictures p;
    for (int i = 0; i < 3; ++i) p.backdrop[At(i)] = Backdrop(i);
    p.logo = Logo({});
    return p;
}

QImage ChartLogo(const QImage& emblem) { return Logo(emblem); }

void PrepareChartSurface(PictureSurface& s) {
    s.SetScaleMode(platform::ScalePixels);
    s.SetDotsPerInch(96);
    s.SetFontName(QStringLiteral("Arial"));
    s.SetBackColor(kWhite);
    s.SetAutoRedraw(true);
}

void DrawLongScanBackground(PictureSurface& s, const ChartPictures& pictures, int backdrop) {
    const QImage& first = pictures.backdrop[0];
    const QImage& picture = pictures.backdrop[At(std::clamp(backdrop, 0, 2))];
    if (!first.isNull() && !picture.isNull()) {
        const double w = PctX(s, 70);
        // Every style takes the height implied by the first backdrop's proportions, so all
        // backdrops fill the same rectangle.
        s.PaintPicture(picture, PctX(s, 21), PctY(s, 16), w, w * first.height() / first.width());
    }
    if (!pictures.logo.isNull()) {
        const double w = PctX(s, 34);
        s.PaintPicture(pictures.logo, 0, 0, w, w * pictures.logo.height() / pictures.logo.width());
    }
    const double width = s.ScaleWidth();
    SetFont(s, width / 35.3, true, true);
    s.SetForeColor(kTitleColour);
    // Right-aligned at 99 % of the width.
    PrintAt(s, PctX(s, 99) - s.TextWidth(pictures.title), PctY(s, 0.5), pictures.title);
    SetFont(s, width / 48, false, false);
    PrintAt(s, PctX(s, 2.5), PctY(s, 6), pictures.folderCaption);
    // The folder follows its caption and a space, printed in its own colour.
    const double folderX = PctX(s, 2.5) + s.TextWidth(pictures.folderCaption + QStringLiteral(" "));
    s.SetForeColor(kFolderColour);
    PrintAt(s, folderX, PctY(s, 6), pictures.folder);
}

void DrawLongScanLegendBox(PictureSurface& s, const ChartPictures& pictures) {
    s.SetDrawWidth(1);
    s.SetForeColor(kLegendColour);
    SetFont(s, s.ScaleWidth() / 72, true, true);
    s.SetFillStyle(platform::FillTransparent);
    // A transparent box from (21 %, 68 %) to (88 %, 88 %).
    s.Line(PctX(s, 21), PctY(s, 68), PctX(s, 88), PctY(s, 88), std::nullopt, platform::LineShape::Box);
    PrintAt(s, PctX(s, 22), PctY(s, 68.6), pictures.legendCaption);
}

void ClearLongScanChart(PictureSurface& s, const ChartPictures& pictures, int backdrop) {
    s.Cls();
    DrawLongScanBackground(s, pictures, backdrop);
    DrawLongScanLegendBox(s, pictures);
}

void DrawChartFrame(PictureSurface& s, ChartStyle style, ChartGeometry& g) {
    // Stores the corners on every call. The edges are not updated here, so DrawLongScan computes
    // them afterwards.
    ComputeFloorCorners(s.ScaleWidth(), s.ScaleHeight(), g);
    const double u = Unit(s);
    const auto& c = g.FloorCorner;
    // Lifts a point by h grid steps of 10 value units each.
    auto raised = [u](ChartPoint p, double h) { return ChartPoint{p.x, p.y - kGridStep * u * h}; };
    auto wallLine = [&](int h) {
        Segment(s, raised(c[1], h), raised(c[3], h));
        Segment(s, raised(c[3], h), raised(c[4], h));
    };
    s.SetDrawWidth(1);
    s.SetForeColor(kFrameColour);
    Segment(s, c[1], c[2]);
    Segment(s, c[2], c[4]);
    // The wall lines for 50..100 are common to every style.
    for (int h = 5; h <= 10; ++h) wallLine(h);
    switch (style) {
    case ChartStyle::Absolute:
        for (int h = 0; h <= 4; ++h) wallLine(h);
        break;
    case ChartStyle::SelfBalance:
    case ChartStyle::CrossBalance:
        // Below 50 the walls carry a wedge of lines that shorten toward 50.
        for (int h = 0; h <= 4; ++h) {
            const ChartPoint a = raised(c[1], h), b = raised(c[4], h);
            // Lines run from each wall height toward the floor corner, shortening as h rises: at h
            // = 0 run 3.2 and rise 1.48 units, at h = 4 run 0.64 and rise 2.68.
            const double run = u * (3.2 - 0.64 * h), rise = u * (1.48 + 0.3 * h);
            s.Line(a.x, a.y, c[1].x + run, c[1].y - rise);
            s.Line(b.x, b.y, c[4].x - run, c[4].y - rise);
        }
        break;
    case ChartStyle::MiddlePlane: {
        // Ten tenths of the front edge carry corner 1 to corner 2 and corner 3 to corner 4. The
        // plane's right and front edges are therefore drawn at height 50, 3 units up, and this
        // style returns before any value labels.
        const double dx = (c[2].x - c[1].x) / 10, dy = (c[2].y - c[1].y) / 10;
        s.Line(c[1].x + 10 * dx, c[1].y + 10 * dy - 3 * u, c[3].x + 10 * dx, c[3].y + 10 * dy - 3 * u);
        s.Line(c[1].x, c[1].y - 3 * u, c[2].x, c[2].y - 3 * u);
        return;
    }
    }
    s.SetFontSize(s.ScaleWidth() / 100);
    s.SetFontItalic(false);
    s.SetForeColor(kValueLabelColour);
    // Absolute frames label 10..100; balance frames label -50..50, stepping 2 % of the height per
    // grid step.
    const int o = style == ChartStyle::Absolute ? 0 : 1;
    for (int k = 1 - o; k <= 10; ++k) {
        const QString text = platform::PrintNumber(10 * k - 50 * o);
        PrintAt(s, PctX(s, 19.9) - s.TextWidth(text), PctY(s, 44.5) - PctY(s, 2.0 * k), text);
    }
}

void DrawLongScan(PictureSurface& s, const ReportsState& set, const ChartPictures& pictures, ChartSelection& selection,
                  ChartMemory& memory) {
    s.Cls();
    // Groups 2 and 3 use backdrop 1, group 4 uses 2 and the rest use 0. The frame style takes the
    // same number.
    memory.Backdrop = selection.ActiveGroup == 2 || selection.ActiveGroup == 3 ? 1 : selection.ActiveGroup == 4 ? 2 : 0;
    DrawLongScanBackground(s, pictures, memory.Backdrop);
    DrawLongScanLegendBox(s, pictures);
    DrawChartFrame(s, static_cast<ChartStyle>(memory.Backdrop), memory.geometry);
    // Must follow DrawChartFrame, which stores the floor corners these edges are computed from.
    ComputeFloorEdges(memory.geometry);
    DrawRibbons(s, set, selection, memory);
}

}  // namespace reports
