#pragma once
// The step between labelled ticks of a linear axis: the first of 1, 2, 5, 10,
// 20, 50 axis units whose label distance reaches minSpacing, 50 at most.
#include <cstdint>

namespace analysis {

// minSpacing and axisLength in the axis's drawing units, span in axis units
// (hertz or seconds).
std::int16_t SpectrumAxisStep(std::int16_t minSpacing, double axisLength, std::int16_t span);
std::int16_t HistoryAxisStep(std::int16_t minSpacing, double axisLength, std::int16_t span);

}  // namespace analysis
