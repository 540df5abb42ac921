// The tick step of the spectrum's frequency scale and the history time axis.
#include <gtest/gtest.h>

#include "app/analysis/axis_step.h"

TEST(AxisStep, FirstStepWhoseLabelDistanceReachesTheMinimum) {
    struct Case {
        int minSpacing;
        double axisLength;
        int span;
        int step;
    };
    // 1000 units over 100 axis units: 10 units per axis unit.
    const Case cases[] = {
        {10, 1000, 100, 1},   {11, 1000, 100, 2},     {20, 1000, 100, 2},  {21, 1000, 100, 5},
        {50, 1000, 100, 5},   {51, 1000, 100, 10},    {100, 1000, 100, 10}, {101, 1000, 100, 20},
        {200, 1000, 100, 20}, {201, 1000, 100, 50},   {9999, 1000, 100, 50},
        // span 0: no distance at all, so 50 for any positive minimum
        {5, 1000, 0, 50},     {0, 1000, 0, 1},        {-3, 1000, 100, 1},  {0, 1000, 100, 1},
        // frequency scale: "bg" height 195 on a 1000-high scale of 64 Hz
        // (15.6 per Hz) → 20 Hz; history: "00:00" 420 wide on 6000 over 60 s → 5 s
        {195, 1000, 64, 20},  {420, 6000, 60, 5},     {1, 0.5, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minSpacing << " " << c.axisLength << " " << c.span);
        EXPECT_EQ(analysis::SpectrumAxisStep(c.minSpacing, c.axisLength, c.span), c.step);
        EXPECT_EQ(analysis::HistoryAxisStep(c.minSpacing, c.axisLength, c.span), c.step);
    }
}
