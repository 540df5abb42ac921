#pragma once
// The drawing of the empirical-suite overlay's pictures, on any surface in
// pixels: the static background of a waterfall panel, the waterfall of the
// last seconds' vectors over the Phi or octave region with the newest frame
// filled, the 90-second score strips, and the click map whose exact colours
// name the session-reference sections. Nothing here owns a widget.
#include <QImage>

#include <cstdint>
#include <string>

namespace platform {
class PictureSurface;
}

namespace evaluation {

// Panels in the order 0 Phi A, 1 Phi B, 2 octave A, 3 octave B.
inline constexpr int kSuitePanels = 4;
inline constexpr std::uint32_t kSuitePhiColour = 0xFFCE74;
inline constexpr std::uint32_t kSuiteOctaveColour = 0x559AFF;

// Draws the static background of panel p (grid, value labels, centre line
// with its caption, the two ticks) with the y-up pixel scale it leaves set,
// and sets SuiteTickOffset and SuiteTickIndex as the ticks leave them.
void DrawSuitePanelBackground(platform::PictureSurface& panel, int p);

// The waterfall of panel p from its channel's coherence ring: the frames of
// the last GcWaterfallDepth + 1 seconds, oldest first in the gradient's
// colours (black without depth), the newest closed down to the baseline and
// filled. Restores the static background first; draws nothing more while
// SampledSeconds is 1 or less.
void DrawSuiteWaterfall(platform::PictureSurface& panel, int p, const QImage& gradient);

// One score strip: the Phi (phi true) or octave scores of both channels over
// the last 90 seconds up to CurrentSecond, the current second at the right
// edge; nothing before second 1.
void DrawSuiteHistoryStrip(platform::PictureSurface& strip, bool phi);

// The tuning tick on a panel at SuiteTickIndex.
void DrawSuiteIndexTick(platform::PictureSurface& panel);

// The panel's score at a second: SuitePhiScore or SuiteOctaveScore of its
// channel.
double SuitePanelScore(int p, int second);

// The anchors the overlay opens the session reference at, in the order of
// the click map's colours.
inline constexpr const char* kSessionRefAnchors[] = {"#creation", "#individual", "#orlanthe", "#cortaviq", "#physical"};

// The click map of an overlay of the given size in pixels: each area in its
// anchor's exact colour on white.
QImage SuiteClickMap(int widthPx, int heightPx);
// The anchor of a click-map colour (&HBBGGRR), or "" for any other colour.
std::string SuiteAnchorOfColour(std::uint32_t colour);
// The anchor at (x, y) pixels of a click map; "" outside it.
std::string ClickMapAnchor(const QImage& map, int x, int y);

// The overlay's background picture (titles over the areas of the click map)
// and the two frame gradients (oldest colour at the left end).
QImage SuiteBackground(int widthPx, int heightPx);
QImage SuiteGradient(bool phi);

}  // namespace evaluation
