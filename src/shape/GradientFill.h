// SPDX-License-Identifier: GPL-3.0-or-later
// The two-colour blends painted under a figure's clip region.
#pragma once

#include "shape/Canvas.h"
#include "shape/ShapeTypes.h"

namespace vorn {

struct GradientSettings {
    TColor brushColor = Colors::White;
    TColor gradientColor = Colors::Black;
    TkwFillDirection direction = kgdUp;
    int width = 0;  // the control's full size, not the paint box
    int height = 0;
};

// Step k of n from start by delta, channel by channel: start + MulDiv(k, delta, n), kept to 8 bits.
Rgb StepColor(Rgb start, int deltaR, int deltaG, int deltaB, int k, int n);

// Paints (0, 0) to (width, height) with the pattern of the direction, under whatever clip is set.
void GradientFill(Canvas& canvas, const GradientSettings& settings);

}  // namespace vorn
