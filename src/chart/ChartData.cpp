// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ChartData.h"

#include <algorithm>

namespace vorn {

ChartBounds BoundsOf(const ChartData& data) {
    ChartBounds bounds;
    for (const ChartSeries& s : data.series)
        for (const ChartPoint& p : s.points) {
            // The first point found becomes the whole box, so the default zeros never count as a
            // limit: a lone point (5, 7) gives 5, 5, 7, 7.
            if (bounds.empty) {
                bounds = {p.x, p.x, p.y, p.y, false};
                continue;
            }
            bounds.xMin = std::min(bounds.xMin, p.x);
            bounds.xMax = std::max(bounds.xMax, p.x);
            bounds.yMin = std::min(bounds.yMin, p.y);
            bounds.yMax = std::max(bounds.yMax, p.y);
        }
    return bounds;
}

}  // namespace vorn
