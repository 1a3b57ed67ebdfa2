// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace vorn {
namespace {

// The gradient steps depend on this rounding. A half moves away from zero on both sides, so 128 /
// 256 gives 1 and -128 / 256 gives -1; plain integer division would give 0 for both.
TEST(MulDiv, RoundsHalvesAwayFromZeroOverA64BitProduct) {
  struct Row {
    int a, b, c, expected;
  };
  const Row rows[] = {
      {1, 100, 256, 0},          // 0.39
      {2, 100, 256, 1},          // 0.78
      {128, 1, 256, 1},          // exactly one half
      {-128, 1, 256, -1},        // minus one half
      {-3, 1, 2, -2},            // -1.5
      {3, -1, 2, -2},
      {3, 1, -2, -2},
      {-3, -1, -2, -2},
      {-3, -1, 2, 2},
      {5, 255, 5, 255},
      {1, 255, 255, 1},
      {254, 255, 255, 254},
      {INT_MAX, 2, 2, INT_MAX},  // the product needs 64 bits
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.a << " * " << row.b << " / " << row.c);
    EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected);
  }
}

// The -1 for failure is also an ordinary result, as for -128 * 1 / 256, so a caller cannot tell
// them apart. INT_MIN / -1 fails because 2147483648 does not fit an int.
TEST(MulDiv, ZeroDivisorAndOverflowGiveMinusOne) {
  EXPECT_EQ(MulDiv(7, 3, 0), -1);
  EXPECT_EQ(MulDiv(0, 0, 0), -1);
  EXPECT_EQ(MulDiv(INT_MAX, INT_MAX, 1), -1);
  EXPECT_EQ(MulDiv(INT_MIN, 1, -1), -1);
}

}  // namespace
}  // namespace vorn
