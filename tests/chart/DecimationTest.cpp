// SPDX-License-Identifier: GPL-3.0-or-later
// Thinning for drawing keeps what the pixels show: every column's extent for lines, one marker
// per pixel for scatter.
#include <gtest/gtest.h>

#include "ChartPrinters.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartDecimation.h"

namespace {

using vorn::ChartPoint;

// The lowest and highest y the points reach in each of Width pixel columns.
std::vector<std::pair<double, double>> ColumnExtents(const std::vector<ChartPoint>& points,
                                                     const vorn::ChartViewport& view) {
    std::vector<std::pair<double, double>> extents(static_cast<std::size_t>(view.width), {INFINITY, -INFINITY});
    for (const ChartPoint& p : points) {
        const double c = std::floor((p.x - view.xMin) / (view.xMax - view.xMin) * view.width);
        if (c < 0 || c >= view.width) continue;
        auto& e = extents[static_cast<std::size_t>(c)];
        e = {std::min(e.first, p.y), std::max(e.second, p.y)};
    }
    return extents;
}

TEST(DecimationTest, ALineOfAMillionPointsKeepsEveryColumnsExtentInAFewPointsPerColumn) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < 1000000; ++i) points.push_back({i * 1e-3, std::sin(i * 1e-3) + (i % 13 - 6) * 0.01});
    const vorn::ChartViewport view{0, 1000, -2, 2, 800, 400};
    const std::vector<ChartPoint> drawn = vorn::DecimateLine(points, view);
    EXPECT_LE(drawn.size(), 4u * 800 + 4);
    EXPECT_EQ(ColumnExtents(drawn, view), ColumnExtents(points, view));
    EXPECT_EQ(drawn.front(), points.front());
    EXPECT_EQ(drawn.back(), points.back());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](auto a, auto b) { return a.x < b.x; }));
}

TEST(DecimationTest, ALineKeepsItsOrderAndTheSegmentsThatEnterAZoomedView) {
    // Points right and left of the view are thinned to the ends of their runs, so the lines
    // that cross into the view stay.
    const std::vector<ChartPoint> points = {{-5, 0}, {-4, 9}, {-3, 1}, {0.5, 2}, {0.6, -3}, {0.7, 4},
                                            {0.8, 1}, {3, 5}, {4, 6}, {2, 7}, {-9, 8}};
    const vorn::ChartViewport view{0, 1, 0, 10, 1, 10};
    const std::vector<ChartPoint> expected = {{-5, 0}, {-3, 1}, {0.5, 2}, {0.6, -3}, {0.7, 4}, {0.8, 1},
                                              {3, 5}, {2, 7}, {-9, 8}};
    EXPECT_EQ(vorn::DecimateLine(points, view), expected);
    EXPECT_TRUE(vorn::DecimateLine({}, view).empty());
}

TEST(DecimationTest, ScatterKeepsOnePointPerPixelInsideTheView) {
    const std::vector<ChartPoint> points = {{0.1, 0.1}, {0.2, 0.2}, {1.5, 0.5}, {10, 10}, {0.1, 1.9}, {2, 2}, {-1, 0}};
    const vorn::ChartViewport view{0, 2, 0, 2, 2, 2};
    EXPECT_EQ(vorn::DecimateScatter(points, view),
              (std::vector<ChartPoint>{{0.1, 0.1}, {1.5, 0.5}, {0.1, 1.9}, {2, 2}}));
    EXPECT_TRUE(vorn::DecimateScatter(points, {0, 0, 0, 1, 10, 10}).empty());  // an empty range
}

}  // namespace
