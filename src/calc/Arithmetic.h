// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared mechanics of every operation: extended-precision values, the store into a double
// cell with the processor's error rules, and the integer conversions.
#include <cmath>
#include <cstdint>

#include "Exceptions.h"

namespace vorn::calc {

using Extended = long double;

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseDivByZero();

// The rare cases of a store: a NaN or an infinity, or an extended value beyond the double range.
void StoreSpecial(double* cell, Extended value, double a, double b);

// Rounds an extended result to its double cell. A NaN made from operands that are no NaN is an
// invalid operation, an infinity made from finite operands an overflow (the operation itself
// overflowed the extended range, or the store overflowed the double range); a NaN or infinity
// that comes in with an operand passes through, as on the processor. The value goes straight
// into its cell and is tested there, which keeps the test off the chain of dependent operations.
inline void Store(double* cell, Extended value, double a, double b = 0) {
    *cell = static_cast<double>(value);
    if (!std::isfinite(*cell)) [[unlikely]] StoreSpecial(cell, value, a, b);
}

// The same for a value computed in double precision: no extended value to round.
inline void StoreDouble(double* cell, double value, double a) {
    *cell = value;
    if (!std::isfinite(value)) [[unlikely]] StoreSpecial(cell, value, a, 0);
}

// The same for a two-operand record whose operands are read again only in the rare case.
inline void StoreResult(double* cell, Extended value, const double* a, const double* b) {
    *cell = static_cast<double>(value);
    if (!std::isfinite(*cell)) [[unlikely]] StoreSpecial(cell, value, *a, b ? *b : 0.0);
}

// a / b with the processor's division errors: x/0 is a division by zero, 0/0 invalid.
Extended DivideByZeroCase(Extended a, Extended b);
inline Extended Divide(Extended a, Extended b) {
    if (b == 0) [[unlikely]] return DivideByZeroCase(a, b);
    return a / b;
}

// Truncation toward zero to a signed 64-bit integer; out of range (or NaN) is invalid.
inline std::int64_t TruncToInt64(Extended v) {
    if (!(v >= -0x1.0p63L && v < 0x1.0p63L)) [[unlikely]] RaiseInvalidOp();
    return static_cast<std::int64_t>(v);
}
// The same for a double, whose widening is exact: both bounds are doubles, so the test needs
// no extended arithmetic.
inline std::int64_t TruncToInt64(double v) {
    if (!(v >= -0x1.0p63 && v < 0x1.0p63)) [[unlikely]] RaiseInvalidOp();
    return static_cast<std::int64_t>(v);
}

// The exponent of an integer power: truncated to 64 bits, of which the low 32 bits count.
inline std::int32_t IntegerPowerExponent(Extended v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(TruncToInt64(v))));
}

Extended IntPower(Extended x, std::int32_t n);
Extended Power(Extended x, Extended y);

// The logarithm errors: a negative argument is invalid, zero a division by zero.
inline void CheckLogarithmArgument(Extended x) {
    if (x <= 0) [[unlikely]] {
        if (x == 0) RaiseZeroDivide();
        RaiseInvalidOp();
    }
}

}  // namespace vorn::calc
