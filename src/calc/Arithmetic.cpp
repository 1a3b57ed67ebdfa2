// SPDX-License-Identifier: GPL-3.0-or-later
#include "Arithmetic.h"

#include <limits>

namespace vorn::calc {

void RaiseInvalidOp() { throw EInvalidOp("Invalid floating point operation"); }
void RaiseZeroDivide() { throw EZeroDivide("Floating point division by zero"); }
void RaiseOverflow() { throw EOverflow("Floating point overflow"); }
void RaiseDivByZero() { throw EDivByZero("Division by zero"); }

void StoreSpecial(double* cell, Extended value, double a, double b) {
    if (std::isnan(value)) {
        if (std::isnan(a) || std::isnan(b)) {
            *cell = static_cast<double>(value);
            return;
        }
        RaiseInvalidOp();
    }
    if (std::isinf(value) && (std::isinf(a) || std::isinf(b))) {
        *cell = static_cast<double>(value);
        return;
    }
    RaiseOverflow();
}

Extended DivideByZeroCase(Extended a, Extended b) {
    if (std::isnan(a)) return a;
    if (a == 0) RaiseInvalidOp();
    // An infinity over a zero is exact: its sign is that of the two signs together.
    if (std::isinf(a)) return std::signbit(b) ? -a : a;
    RaiseZeroDivide();
}

Extended IntPower(Extended x, std::int32_t n) {
    if (n == 0) return 1;
    std::uint32_t bits = n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Extended square = x;
    Extended product = 1;
    for (;;) {
        if (bits & 1U) product *= square;
        bits >>= 1;
        if (bits == 0) break;
        square *= square;
    }
    // The processor raises the overflow of the extended range where it happens, even when a
    // negative exponent would turn the product into a small number.
    if (std::isinf(product) && std::isfinite(x)) RaiseOverflow();
    if (n < 0) return Divide(1, product);
    return product;
}

Extended Power(Extended x, Extended y) {
    if (y == 0) return 1;
    if (x == 0 && y > 0) return 0;
    if (std::trunc(y) == y && std::fabs(y) <= 2147483647.0L)
        return IntPower(x, static_cast<std::int32_t>(y));
    if (std::isnan(x)) return x;
    CheckLogarithmArgument(x);
    return std::exp(y * std::log(x));
}

}  // namespace vorn::calc
