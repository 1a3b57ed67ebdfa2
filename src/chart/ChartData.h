// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a chart shows: named series of x/y points, in the order they were made, every point kept.
// Drawing may thin them out (ChartDecimation.h); the data never is.
#include <string>
#include <vector>

namespace vorn {

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartSeries {
    std::string name;
    std::vector<ChartPoint> points;
};

enum class ChartKind { Line, Scatter };

struct ChartData {
    std::vector<ChartSeries> series;
    std::string xTitle;
    ChartKind kind = ChartKind::Line;
    // What could not become a point: texts that are not numbers, and empty cells or lines.
    long skippedTexts = 0;
    long skippedEmpty = 0;

    std::size_t PointCount() const {
        std::size_t count = 0;
        for (const ChartSeries& s : series) count += s.points.size();
        return count;
    }
};

// The smallest box around every point; empty when there is no point.
struct ChartBounds {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool empty = true;
};
ChartBounds BoundsOf(const ChartData& data);

}  // namespace vorn
