#include "app/evaluation/spectrogram_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/panels/panel_state.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

using platform::RoundHalfEven;

// Each track's share of the page width in row-scale units.
constexpr double kSpacingUnitsPerTrack = 20000;
// The track area lies from 10 % to 95 % of the page height.
constexpr double kTrackAreaMarginPct = 15;
// Label column width and the gap between tracks, percent of the page width.
constexpr double kLabelColumnPct = 5;
constexpr double kTrackGapPct = 2;
constexpr double kFirstLabelPct = 10;

// The knob's line in its track and the knob's width (twips): the window's
// controls have these sizes, so the stored knob maps the same before the
// window exists.
const panels::SliderTrack kKnobTrack{120, 1560, 135, {}};
constexpr double kThresholdSpan = 2500;
// Drag distances (twips) that double the row spacing and the row depth.
constexpr double kSpacingDoublingTwips = 350;
constexpr double kDepthDoublingTwips = 1000;

// The chart's reference colours: hue columns by x, strength rows by y.
constexpr std::array<int, 10> kChartX = {0, 40, 60, 80, 100, 120, 140, 160, 180, 199};
constexpr std::array<int, 5> kChartY = {0, 25, 50, 75, 99};
struct Rgb {
    int r, g, b;
};
constexpr Rgb kChartSamples[5][10] = {
    {{255, 255, 255}, {254, 254, 255}, {254, 254, 255}, {254, 254, 254}, {255, 253, 255},
     {255, 253, 254}, {255, 253, 254}, {255, 254, 252}, {255, 253, 254}, {254, 254, 254}},
    {{245, 246, 250}, {220, 221, 252}, {207, 202, 255}, {230, 201, 249}, {251, 201, 238},
     {254, 201, 229}, {255, 201, 217}, {254, 205, 201}, {254, 216, 213}, {255, 239, 239}},
    {{232, 232, 244}, {175, 174, 252}, {141, 129, 255}, {196, 126, 240}, {245, 126, 216},
     {253, 126, 193}, {254, 126, 161}, {254, 132, 127}, {255, 162, 154}, {255, 217, 214}},
    {{218, 219, 237}, {127, 126, 253}, {74, 56, 255}, {162, 51, 231}, {239, 52, 195},
     {253, 50, 155}, {254, 51, 107}, {254, 61, 54}, {255, 110, 95}, {254, 195, 189}},
    {{210, 211, 232}, {97, 96, 250}, {31, 6, 255}, {140, 1, 224}, {235, 1, 178},
     {252, 1, 132}, {252, 1, 70}, {255, 14, 5}, {255, 75, 58}, {254, 181, 174}},
};

// Index of the reference interval holding v and the position inside it.
template <std::size_t N>
std::pair<std::size_t, double> Bracket(const std::array<int, N>& nodes, int v) {
    std::size_t i = 0;
    while (i + 2 < N && v > nodes[i + 1]) ++i;
    return {i, static_cast<double>(v - nodes[i]) / (nodes[i + 1] - nodes[i])};
}

QImage MakeChart() {
    QImage img(kChartX.back() + 1, kChartY.back() + 1, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto [j, fy] = Bracket(kChartY, y);
        for (int x = 0; x < img.width(); ++x) {
            const auto [i, fx] = Bracket(kChartX, x);
            auto mix = [&](int Rgb::*c) {
                const double top = kChartSamples[j][i].*c * (1 - fx) + kChartSamples[j][i + 1].*c * fx;
                const double bottom = kChartSamples[j + 1][i].*c * (1 - fx) + kChartSamples[j + 1][i + 1].*c * fx;
                return static_cast<int>(RoundHalfEven(top * (1 - fy) + bottom * fy));
            };
            img.setPixel(x, y, qRgb(mix(&Rgb::r), mix(&Rgb::g), mix(&Rgb::b)));
        }
    }
    return img;
}

double SegmentMean(const session::BlockSpectrumTable& table, int second, int column) {
    return (static_cast<double>(table(second, column)) + table(second, column + 1)) / 2.0;
}

}  // namespace

int TrackHeightOf(const SpectrogramPage& page) {
    return static_cast<int>(RoundHalfEven(page.height - page.PctY(kTrackAreaMarginPct)));
}

double TrackWidthPctOf(int tracksPerPage) {
    const int n = std::max(1, tracksPerPage);
    return (80.0 - kLabelColumnPct * n - kTrackGapPct * (n - 1)) / n;
}

double TrackLabelLeft(const SpectrogramView& view, const SpectrogramPage& page, int track) {
    return page.PctX(kFirstLabelPct + (track - 1) * (view.TrackWidthPct + kLabelColumnPct + kTrackGapPct));
}

double TrackDrawingLeft(const SpectrogramView& view, const SpectrogramPage& page, int track) {
    return page.PctX(kFirstLabelPct + kLabelColumnPct +
                     (track - 1) * (view.TrackWidthPct + kLabelColumnPct + kTrackGapPct));
}

double RowScale(const SpectrogramView& view, const SpectrogramPage& page) {
    if (page.twipsPerPixelX <= 0 || view.TracksPerPage <= 0) return 0;
    return (page.width / page.twipsPerPixelX) / (view.TracksPerPage * kSpacingUnitsPerTrack);
}

int RowsPerTrack(const SpectrogramView& view, const SpectrogramPage& page) {
    const double rs = RowScale(view, page);
    if (view.RowSpacing <= 0 || rs <= 0) return 0;
    return static_cast<int>(RoundHalfEven(view.TrackHeight / (view.RowSpacing * rs)));
}

int PageCount(const SpectrogramView& view, const SpectrogramPage& page, std::int32_t sessionSeconds) {
    // One page per track segment of R seconds (with two tracks both show the
    // same seconds), or per three segments with three tracks. Counting whole
    // track heights of the unrounded row step instead would lose the last
    // seconds wherever R rounds up.
    const std::int64_t rows = std::max(1, RowsPerTrack(view, page));
    const std::int64_t perPage = view.TracksPerPage == 3 ? 3 * rows : rows;
    const std::int64_t pages = (std::max<std::int64_t>(0, sessionSeconds) + perPage - 1) / perPage;
    return static_cast<int>(std::max<std::int64_t>(1, pages));
}

std::int32_t TrackStartSecond(const SpectrogramView& view, const SpectrogramPage& page, int track) {
    const std::int64_t rows = RowsPerTrack(view, page);
    const std::int64_t segment =
        view.TracksPerPage == 3 ? (view.PageNumber - 1) * 3 + (track - 1) : view.PageNumber - 1;
    return static_cast<std::int32_t>(segment * rows + 1);
}

const QImage& SpectrogramColourChart() {
    static const QImage chart = MakeChart();
    return chart;
}

std::uint32_t SegmentColour(const SpectrogramView& view, std::int16_t threshold,
                            const session::BlockSpectrumTable& table, int second, int column,
                            const QImage& chart, int twipsPerPixelX, int twipsPerPixelY) {
    const double m = SegmentMean(table, second, column);
    const double t = threshold;
    if (view.ColourMode == kGreyMode) {
        const double v = t > 0 ? (1 - m / t) * 255 : 0;
        const int grey = static_cast<int>(RoundHalfEven(std::clamp(v, 0.0, 255.0)));
        return platform::RGB(grey, grey, grey);
    }
    if (view.ColourMode != kChartMode || chart.isNull()) return 0;
    // High columns take the blue end, low columns the red end; the chart's
    // reciprocal x matches the page's reciprocal column positions.
    const double chartW = static_cast<double>(chart.width()) * twipsPerPixelX;
    const double chartH = static_cast<double>(chart.height()) * twipsPerPixelY;
    double x = (1.0 / (column - 0.5) - 1.0 / 122) * chartW / (1.0 / 53 - 1.0 / 122);
    double y = t > 0 ? m * chartH / t : 0;
    x = std::clamp(x, 1.0, chartW - twipsPerPixelX);
    y = std::clamp(y, 1.0, chartH - twipsPerPixelY);
    const int px = static_cast<int>(std::floor(x / twipsPerPixelX));
    const int py = static_cast<int>(std::floor(y / twipsPerPixelY));
    return platform::FromQRgb(chart.pixel(px, py));
}

double DragRowSpacing(RowDragAnchor& anchor, double y) {
    const double spacing = std::pow(2.0, (y - anchor.y) / kSpacingDoublingTwips) * anchor.value;
    if (spacing >= kMinRowSpacing && spacing <= kMaxRowSpacing) return spacing;
    anchor = {y, std::clamp(spacing, kMinRowSpacing, kMaxRowSpacing)};
    return anchor.value;
}

double DragRowDepth(const RowDragAnchor& anchor, double y) {
    const double depth = std::pow(2.0, (anchor.y - y) / kDepthDoublingTwips) * anchor.value;
    return std::clamp(depth, kMinRowDepth, kMaxRowDepth);
}

double SpectrogramThresholdFromSlider(std::int16_t& knobLeft) {
    bool empty = false;
    const double f = panels::SliderFraction(kKnobTrack, knobLeft, empty);
    return empty ? 0.0 : RoundHalfEven(f * kThresholdSpan + 1);
}

}  // namespace evaluation
