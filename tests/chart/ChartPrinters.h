// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chart points as failing tests print them.
#include <ostream>

#include "chart/ChartData.h"

namespace vorn {
inline void PrintTo(const ChartPoint& Point, std::ostream* Out) { *Out << '(' << Point.x << ", " << Point.y << ')'; }
}  // namespace vorn
