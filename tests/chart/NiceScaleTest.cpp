// SPDX-License-Identifier: GPL-3.0-or-later
// Axis ranges and ticks in steps of 1, 2 or 5 times a power of ten.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/NiceScale.h"

namespace {

TEST(NiceScaleTest, RangesGrowToNiceEndsWithNiceSteps) {
    struct Row {
        double min, max;
        int ticks;
        double niceMin, niceMax, step;
        int decimals;
    } rows[] = {
        {0.13, 9.7, 6, 0, 10, 2, 0},
        {1, 500, 6, 0, 500, 100, 0},
        {-0.37, 0.42, 5, -0.4, 0.6, 0.2, 1},
        {1000001, 1000009, 5, 1000000, 1000010, 2, 0},
        {0.00012, 0.00047, 4, 0.0001, 0.0005, 0.0001, 4},
        {3, 3, 5, 2.7, 3.3, 0.1, 1},  // one value: a tenth of it on either side
        {0, 0, 5, -1, 1, 0.5, 1},
        {NAN, 1, 5, 0, 1, 0.2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << " to " << row.max);
        const vorn::AxisScale scale = vorn::NiceRange(row.min, row.max, row.ticks);
        EXPECT_NEAR(scale.min, row.niceMin, 1e-9 * std::abs(row.niceMax - row.niceMin));
        EXPECT_NEAR(scale.max, row.niceMax, 1e-9 * std::abs(row.niceMax - row.niceMin));
        EXPECT_NEAR(scale.step, row.step, row.step * 1e-12);
        EXPECT_EQ(scale.decimals, row.decimals);
    }
}

TEST(NiceScaleTest, TicksOfAZoomedRangeStartInsideIt) {
    const vorn::AxisScale scale = vorn::NiceTicks(0.123, 0.987, 5);
    EXPECT_DOUBLE_EQ(scale.step, 0.2);
    EXPECT_DOUBLE_EQ(scale.firstTick, 0.2);
    EXPECT_EQ(scale.min, 0.123);  // the range itself stays as zoomed
}

TEST(NiceScaleTest, LabelsShowTheDecimalsTheStepNeeds) {
    const vorn::AxisScale tenths = vorn::NiceRange(-0.37, 0.42, 5);
    EXPECT_EQ(vorn::TickLabel(0.2, tenths), "0.2");
    EXPECT_EQ(vorn::TickLabel(-0.4, tenths), "-0.4");
    EXPECT_EQ(vorn::TickLabel(1e-17, tenths), "0.0");  // rounding noise is no negative zero
    const vorn::AxisScale large = vorn::NiceRange(0, 5e12, 5);
    EXPECT_EQ(vorn::TickLabel(2e12, large), "2e+12");
}

}  // namespace
