// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/PaintBox.h"

namespace vorn {

PaintBox ComputePaintBox(int width, int height, int penWidth, TkwShapeType shape) {
    PaintBox box;
    box.X0 = penWidth / 2;
    box.Y0 = penWidth / 2;
    box.W = width - penWidth + 1;
    box.H = height - penWidth + 1;
    // Pen widths 0 and 1 both draw one pixel wide, so they give the same box.
    if (penWidth == 0) {
        --box.W;
        --box.H;
    }
    box.S = box.W < box.H ? box.W : box.H;
    if (shape == kstSquare || shape == kstRoundSquare || shape == kstCircle) {
        box.X0 += (box.W - box.S) / 2;
        box.Y0 += (box.H - box.S) / 2;
        box.W = box.S;
        box.H = box.S;
    }
    box.W2 = box.W / 2;
    box.W3 = box.W / 3;
    box.W4 = box.W / 4;
    box.W8 = box.W / 8;
    box.W16 = box.W / 16;
    box.H2 = box.H / 2;
    box.H3 = box.H / 3;
    box.H4 = box.H / 4;
    box.H8 = box.H / 8;
    box.H16 = box.H / 16;
    box.X1 = box.X0 + box.W - 1;
    box.Y1 = box.Y0 + box.H - 1;
    return box;
}

}  // namespace vorn
