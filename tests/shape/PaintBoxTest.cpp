// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/PaintBox.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// A pen of p pixels moves the origin in by p / 2 and leaves size - p + 1: pen 5 on 100 gives 2 and
// 96, so X1 = 2 + 96 - 1 = 97. Pen 0 counts as 1. Square shapes then shrink to the shorter side
// and centre: 65 x 45 with pen 3 leaves 63 x 43, and X0 = 1 + (63 - 43) / 2 = 11.
TEST(PaintBox, PenWidthKeepsTheOutlineInsideTheControl) {
  struct Row {
    const char* name;
    int width, height, pen;
    TkwShapeType shape;
    int x0, y0, w, h, x1, y1;
  };
  const Row rows[] = {
      {"pen 0", 100, 60, 0, kstRectangle, 0, 0, 100, 60, 99, 59},
      {"pen 1", 100, 60, 1, kstRectangle, 0, 0, 100, 60, 99, 59},
      {"pen 3", 100, 60, 3, kstRectangle, 1, 1, 98, 58, 98, 58},
      {"pen 5", 100, 60, 5, kstRectangle, 2, 2, 96, 56, 97, 57},
      {"circle in a wide control", 100, 60, 1, kstCircle, 20, 0, 60, 60, 79, 59},
      {"square in a tall control", 40, 101, 1, kstSquare, 0, 30, 40, 40, 39, 69},
      {"round square, pen 3", 65, 45, 3, kstRoundSquare, 11, 1, 43, 43, 53, 43},
      {"pen wider than the control", 4, 4, 9, kstRectangle, 4, 4, -4, -4, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PaintBox box = ComputePaintBox(row.width, row.height, row.pen, row.shape);
    EXPECT_EQ(box.X0, row.x0);
    EXPECT_EQ(box.Y0, row.y0);
    EXPECT_EQ(box.W, row.w);
    EXPECT_EQ(box.H, row.h);
    EXPECT_EQ(box.X1, row.x1);
    EXPECT_EQ(box.Y1, row.y1);
  }
}

// The fractions are taken from the reduced box, not the control; here pen 1 makes both equal.
TEST(PaintBox, FractionsTruncateAndTheShorterSideIsTakenBeforeTheSquare) {
  const PaintBox wide = ComputePaintBox(100, 60, 1, kstRectangle);
  EXPECT_EQ(wide.S, 60);
  EXPECT_EQ(wide.W2, 50);
  EXPECT_EQ(wide.W3, 33);
  EXPECT_EQ(wide.W4, 25);
  EXPECT_EQ(wide.W8, 12);
  EXPECT_EQ(wide.W16, 6);
  EXPECT_EQ(wide.H2, 30);
  EXPECT_EQ(wide.H3, 20);
  EXPECT_EQ(wide.H4, 15);
  EXPECT_EQ(wide.H8, 7);
  EXPECT_EQ(wide.H16, 3);

  const PaintBox square = ComputePaintBox(100, 60, 1, kstSquare);
  EXPECT_EQ(square.S, 60);
  // 60 / 4: the fractions follow the squared width, not the original 100.
  EXPECT_EQ(square.W4, 15);

  // A negative box divides toward zero.
  const PaintBox inverted = ComputePaintBox(1, 1, 9, kstRectangle);
  // 1 - 9 + 1 = -7. Its half is -3 and its quarter -1; rounding down, as a shift does, would give
  // -4 and -2.
  EXPECT_EQ(inverted.W, -7);
  EXPECT_EQ(inverted.W2, -3);
  EXPECT_EQ(inverted.W4, -1);
}

}  // namespace
}  // namespace vorn
