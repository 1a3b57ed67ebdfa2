// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/NiceScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorn {

namespace {

// The nice number nearest to Value among 1, 2, 5 and 10 times its power of ten.
double NiceStep(double value) {
    // For 350 the power is 100 and the fraction 3.5, so the result is 500; value must be positive.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const double fraction = value / power;
    const double nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    return nice * power;
}

// Without the 1e-9, a log10 rounded to just under a whole number would cost an extra decimal. Step
// 0.05 gives 2; step 20 gives -1, clamped to 0.
int DecimalsOf(double step) { return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 15); }

bool Scientific(double magnitude, const AxisScale& scale) {
    return magnitude >= 1e9 || (scale.decimals > 6 && magnitude > 0) || scale.step >= 1e9;
}

}  // namespace

AxisScale NiceTicks(double min, double max, int targetTicks) {
    AxisScale scale;
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) return scale;
    scale.min = min;
    scale.max = max;
    const int ticks = std::max(targetTicks, 2);
    scale.step = NiceStep((max - min) / (ticks - 1));
    if (!(scale.step > 0) || !std::isfinite(scale.step)) scale.step = max - min;
    // The 1e-9 keeps a tick that lies on min when rounding puts the quotient just above a whole
    // number.
    scale.firstTick = std::ceil(min / scale.step - 1e-9) * scale.step;
    scale.decimals = DecimalsOf(scale.step);
    return scale;
}

AxisScale NiceRange(double min, double max, int targetTicks) {
    if (!std::isfinite(min) || !std::isfinite(max)) return NiceTicks(0, 1, targetTicks);
    if (min > max) std::swap(min, max);
    // Widths within rounding noise count as one value: 5 to 5 becomes 4.5 to 5.5, 0 to 0 becomes
    // -1 to 1.
    if (max - min <= std::abs(max) * 1e-12 || max == min) {
        const double half = min == 0 ? 1 : std::abs(min) * 0.1;
        min -= half;
        max += half;
    }
    const int ticks = std::max(targetTicks, 2);
    const double step = NiceStep((max - min) / (ticks - 1));
    const double low = std::floor(min / step + 1e-9) * step;
    const double high = std::ceil(max / step - 1e-9) * step;
    AxisScale scale = NiceTicks(low, high, ticks);
    // 0.9 to 2.2 with 2 ticks gets step 1 and widens to 0 to 3, where NiceTicks would choose 5.
    // The step that made the ends is put back.
    scale.step = step;
    scale.firstTick = low;
    scale.decimals = DecimalsOf(step);
    return scale;
}

std::string TickLabel(double value, const AxisScale& scale) {
    // A tick that differs from zero by rounding alone is zero.
    if (std::abs(value) < scale.step * 1e-6) value = 0;
    char text[64];
    // Zero keeps the fixed form even on a scale whose other ticks are scientific.
    if (value != 0 && Scientific(std::abs(value), scale))
        std::snprintf(text, sizeof text, "%.3g", value);
    else
        std::snprintf(text, sizeof text, "%.*f", scale.decimals, value);
    return text;
}

}  // namespace vorn
