#include "app/analysis/axis_step.h"

namespace analysis {

namespace {

std::int16_t axisStep(std::int16_t minSpacing, double axisLength, std::int16_t span) {
    const double perUnit = span == 0 ? 0.0 : axisLength / span;
    std::int16_t step = 1;
    // Every test is made whatever the one before found; the last that holds decides.
    if (perUnit * 1 < minSpacing) step = 2;
    if (perUnit * 2 < minSpacing) step = 5;
    if (perUnit * 5 < minSpacing) step = 10;
    if (perUnit * 10 < minSpacing) step = 20;
    if (perUnit * 20 < minSpacing) step = 50;
    return step;
}

}  // namespace

std::int16_t SpectrumAxisStep(std::int16_t minSpacing, double axisLength, std::int16_t span) {
    return axisStep(minSpacing, axisLength, span);
}

std::int16_t HistoryAxisStep(std::int16_t minSpacing, double axisLength, std::int16_t span) {
    return axisStep(minSpacing, axisLength, span);
}

}  // namespace analysis
