#pragma once
// Area fills of the panels: the band between a straight base line and a
// curve, filled span by span in device pixels. A border flood fill would stop
// at any stray pixel of the curve's colour and leak through any gap in it;
// these fills depend only on the curve's points.
#include <cstdint>
#include <vector>

namespace platform {
class PictureSurface;
}

namespace panels {

struct CurvePoint {
    double x, y;  // in the surface's scale units
};

// Fills, for every pixel column whose centre lies between the curve's first
// and last x, the pixels strictly between the base line y = baseY and the
// curve (either side of it), in the colour. The curve's x must run one way.
void FillBetweenCurveAndHorizontal(platform::PictureSurface& s, const std::vector<CurvePoint>& curve, double baseY,
                                   std::uint32_t colour);

// The same turned on its side: for every pixel row whose centre lies within
// the picture, the pixels from the picture's edge at x = baseX (included) up
// to the curve (excluded), whose y must run one way. Rows above the curve's
// last point take its last x, rows below its first point its first x.
void FillBetweenCurveAndVertical(platform::PictureSurface& s, const std::vector<CurvePoint>& curve, double baseX,
                                 std::uint32_t colour);

}  // namespace panels
