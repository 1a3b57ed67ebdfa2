// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vorn {

// a * b / c over a 64-bit product, rounded to nearest with halves away from zero.
// A zero divisor, or a quotient that does not fit 32 bits, gives -1.
int MulDiv(int a, int b, int c);

}  // namespace vorn
