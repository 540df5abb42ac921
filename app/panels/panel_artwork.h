#pragma once
// Our own artwork of the analysis panels, drawn in code from the skin
// colours: the waterfall gradient of each skin, the two peak-bar gradients,
// the step-zone cursors of the traces and the panels' background colour.
#include <QImage>

#include <cstdint>

namespace panels {

inline constexpr int kGradientWidth = 100;
inline constexpr int kGradientHeight = 3;

// The waterfall strip of skin 0..4: from a faint tone of the skin's front
// fill near the background at the left (oldest layer) to a bright line
// colour at the right (newest).
QImage MakeWaterfallGradient(int skin);
// A linear fade between two &HBBGGRR colours, width x height pixels.
QImage MakeLinearGradient(int width, int height, std::uint32_t left, std::uint32_t right);
// 101 x 3 strips of the golden-mean and the octave bar.
QImage MakePhiBarGradient();
QImage MakeOctaveBarGradient();
// The trace cursor of step zone 0..2 (1, 5 and 30 seconds): a horizontal
// double arrow with one, two or three bars.
QImage MakeZoneCursor(int zone);
// Background of the panels' pictures in skin 0..4 until the main window
// paints its own.
std::uint32_t PanelBackColour(int skin);

}  // namespace panels
