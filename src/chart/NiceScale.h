// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Axis ticks a person reads at a glance: steps of 1, 2 or 5 times a power of ten, labels with just
// the decimals the step needs.
#include <string>

namespace vorn {

struct AxisScale {
    double min = 0, max = 1;  // the axis range
    double firstTick = 0;     // the lowest tick inside the range
    double step = 1;
    int decimals = 0;  // digits after the point that tell the ticks apart
};

// Ticks for a given range, about TargetTicks of them (at least 2).
AxisScale NiceTicks(double min, double max, int targetTicks);

// A range that holds [Min, Max] with nice ends, and its ticks. An empty or one-value range
// grows around its value; infinite or NaN ends give 0 to 1.
AxisScale NiceRange(double min, double max, int targetTicks);

// A tick's label: fixed notation with the scale's decimals, "0" for a tick that rounds to zero;
// scientific with 3 significant digits for very large or small magnitudes.
std::string TickLabel(double value, const AxisScale& scale);

}  // namespace vorn
