// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ChartDecimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorn {

namespace {

// Columns -1 and Width stand for everything left and right of the view.
std::int64_t ColumnOf(double x, const ChartViewport& view) {
    const double span = view.xMax - view.xMin;
    if (!(span > 0)) return 0;
    // With a view from 0 to 10 and a width of 100, x = 2.57 falls into column 25.
    const double column = std::floor((x - view.xMin) / span * view.width);
    // Negated so that a NaN also lands in column -1. Both limits are tested before the cast, which
    // is undefined for a double outside the integer's range.
    if (!(column >= 0)) return -1;
    if (column >= view.width) return view.width;
    return static_cast<std::int64_t>(column);
}

// The points of one column's run, in the order they came.
struct ColumnRun {
    // A value that ColumnOf never returns, so the first point always opens a run.
    std::int64_t column = std::numeric_limits<std::int64_t>::min();
    std::size_t first = 0, low = 0, high = 0, last = 0;
};

// First and last keep the joins to the neighbouring runs, low and high the vertical extent.
// Outside the view the extent is not needed, and two points do.
void Flush(const ColumnRun& run, std::span<const ChartPoint> points, std::vector<ChartPoint>& out, bool outside) {
    std::size_t picks[4] = {run.first, run.low, run.high, run.last};
    std::size_t count = 4;
    if (outside) {
        picks[1] = run.last;
        count = 2;
    }
    // Sorting the positions restores the drawing order and brings equal ones together: 4, 7, 4, 9
    // becomes 4, 4, 7, 9 and gives three points.
    std::sort(picks, picks + count);
    for (std::size_t i = 0; i < count; ++i)
        if (i == 0 || picks[i] != picks[i - 1]) out.push_back(points[picks[i]]);
}

}  // namespace

std::vector<ChartPoint> DecimateLine(std::span<const ChartPoint> points, const ChartViewport& view) {
    std::vector<ChartPoint> out;
    if (points.empty()) return out;
    // An estimate only: when x runs back and forth, one column can give several runs.
    out.reserve(std::min<std::size_t>(points.size(), static_cast<std::size_t>(view.width) * 4 + 8));
    ColumnRun run;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::int64_t column = ColumnOf(points[i].x, view);
        if (column != run.column) {
            if (i > 0) Flush(run, points, out, run.column < 0 || run.column >= view.width);
            run = {column, i, i, i, i};
            continue;
        }
        if (points[i].y < points[run.low].y) run.low = i;
        if (points[i].y > points[run.high].y) run.high = i;
        run.last = i;
    }
    // The last run has no change of column after it to flush it.
    Flush(run, points, out, run.column < 0 || run.column >= view.width);
    return out;
}

std::vector<ChartPoint> DecimateScatter(std::span<const ChartPoint> points, const ChartViewport& view) {
    std::vector<ChartPoint> out;
    const double xSpan = view.xMax - view.xMin, ySpan = view.yMax - view.yMin;
    if (!(xSpan > 0) || !(ySpan > 0) || view.width <= 0 || view.height <= 0) return out;
    const auto width = static_cast<std::size_t>(view.width), height = static_cast<std::size_t>(view.height);
    std::vector<bool> taken(width * height, false);
    for (const ChartPoint& p : points) {
        const double cx = (p.x - view.xMin) / xSpan * view.width;
        const double cy = (p.y - view.yMin) / ySpan * view.height;
        // The edges belong to the view: a point on the maximum is drawn.
        if (!(cx >= 0 && cx <= view.width && cy >= 0 && cy <= view.height)) continue;
        // A point on the maximum gives cx = width, which is moved into the last column: 100
        // becomes 99.
        const auto col = std::min(static_cast<std::size_t>(cx), width - 1);
        const auto row = std::min(static_cast<std::size_t>(cy), height - 1);
        const std::size_t cell = row * width + col;
        // The first point in a cell is kept and later ones are dropped, so the output follows the
        // input order.
        if (taken[cell]) continue;
        taken[cell] = true;
        out.push_back(p);
    }
    return out;
}

}  // namespace vorn
