// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thinning points for drawing only, so that a million of them draw as fast as a few thousand
// without a visible difference at the drawing's own resolution.
#include <span>
#include <vector>

#include "chart/ChartData.h"

namespace vorn {

// The visible part of the plane and its size in pixels.
struct ChartViewport {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    int width = 1, height = 1;
};

// A line through the points in their order: each run of consecutive points that fall into the
// same pixel column is replaced by its first, lowest, highest and last point, in the order they
// came, so every column keeps its vertical extent and the segments to its neighbours. For points
// in rising x this is the min/max of every pixel column. Runs wholly left or right of the visible
// range keep only their first and last point, which still gives the lines that enter the view.
std::vector<ChartPoint> DecimateLine(std::span<const ChartPoint> points, const ChartViewport& view);

// Markers: points outside the view are dropped, and of the points that fall into one pixel only
// the first is kept.
std::vector<ChartPoint> DecimateScatter(std::span<const ChartPoint> points, const ChartViewport& view);

}  // namespace vorn
