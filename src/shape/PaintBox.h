// SPDX-License-Identifier: GPL-3.0-or-later
// The integer layout every figure is built from, recomputed at the start of each paint.
#pragma once

#include "shape/ShapeTypes.h"

namespace vorn {

struct PaintBox {
    int X0 = 0, Y0 = 0;  // top-left of the figure box
    int W = 0, H = 0;    // its width and height
    int S = 0;           // the shorter of W and H, taken before the square box
    int W2 = 0, W3 = 0, W4 = 0, W8 = 0, W16 = 0;
    int H2 = 0, H3 = 0, H4 = 0, H8 = 0, H16 = 0;
    int X1 = 0, Y1 = 0;  // last column and row of the box
};

// The box inside a control of width x height for the given pen width: a wide pen is kept
// inside the control, and the square figures get a centred square box.
PaintBox ComputePaintBox(int width, int height, int penWidth, TkwShapeType shape);

}  // namespace vorn
