// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four basic operations in double arithmetic with an exact test for the rare results where
// rounding to extended first, and then to a double, would give another double. When the test
// fails the caller takes the extended path, so the results are those of the extended steps.
#include <bit>
#include <cmath>
#include <cstdint>

namespace vorn::calc {

namespace exact {

inline constexpr std::uint64_t exponentMask = 0x7FF0000000000000ULL;
inline constexpr std::uint64_t mantissaMask = 0x000FFFFFFFFFFFFFULL;
// Results far from the ends of the double range, where neither rounding can overflow or lose
// bits to underflow and the error terms below are exact: magnitudes from 2^-900 up to 2^995.
inline constexpr std::uint64_t lowestExponent = 123ULL << 52;
inline constexpr std::uint64_t highestExponent = 2018ULL << 52;

inline bool InSafeRange(double value) {
    const std::uint64_t exponent = std::bit_cast<std::uint64_t>(value) & exponentMask;
    return exponent >= lowestExponent && exponent < highestExponent;
}

// The exact value is result + error. Rounding it to 64 bits first can change the double only
// when that lands on a midpoint between two doubles, that is when the error lies within a
// 64-bit unit of half the gap to the neighbour on its side (a quarter of a unit below a power
// of two). Errors known only to a relative 2^-50 are fine with the margin of 2^-10.
inline bool NearMidpoint(double result, double error) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(result);
    const double half = std::bit_cast<double>((bits & exponentMask) - (53ULL << 52));
    const double distance = std::fabs(error);
    if (std::fabs(distance - half) <= half * 0x1p-10) return true;
    return (bits & mantissaMask) == 0 && std::fabs(distance - half * 0.5) <= half * 0x1p-10;
}

}  // namespace exact

inline std::int64_t ExponentField(double value) {
    return static_cast<std::int64_t>((std::bit_cast<std::uint64_t>(value) & exact::exponentMask) >> 52);
}

inline bool TrySum(double a, double b, double& result) {
    const double sum = a + b;
    // Operands whose exponents differ by 10 or less have an exact sum of at most 64 bits: the
    // extended step holds it exactly and rounds once, as the double sum does. (A zero or
    // subnormal counts with the exponent field 0, which only widens the distance.) With a's
    // field at most 2035 both operands lie below 2^1023 in magnitude, so the sum is finite.
    const std::int64_t aField = ExponentField(a);
    if (static_cast<std::uint64_t>(aField - ExponentField(b) + 10) <= 20 && aField <= 2035) [[likely]] {
        result = sum;
        return true;
    }
    const double bPart = sum - a;
    const double error = (a - (sum - bPart)) + (b - bPart);  // exact while the sum is finite
    if (error == 0) {
        if (!std::isfinite(sum)) return false;
    } else if (!exact::InSafeRange(sum) || exact::NearMidpoint(sum, error)) {
        return false;
    }
    result = sum;
    return true;
}

// The same test for a sum or difference with a constant whose exponent field is known. When the
// other operand's field lies within 10 of the constant's, the double result is the extended
// step's (zeros and subnormals included: their sum with an operand of a field up to 10 spans
// fewer than 64 bits). It is finite while the constant's field is at most 2035: both operands
// are then below 2^1023 in magnitude, and their sum cannot round beyond the largest double.
// `lowestClose` is the constant's field less 10.
inline bool ConstantSumRange(double constant, std::int64_t& lowestClose) {
    const std::int64_t field = ExponentField(constant);
    lowestClose = field - 10;
    return field <= 2035;
}
inline bool CloseToConstant(double other, std::int64_t lowestClose) {
    return static_cast<std::uint64_t>(ExponentField(other) - lowestClose) <= 20;
}
inline bool FarBelowConstant(double other, std::int64_t lowestClose) { return ExponentField(other) < lowestClose; }

// An operand more than 10 binary orders below the constant moves the sum by less than 2^-10 of
// it. When the constant's significand lies more than 2^-9 from the ends of its binade, the sum
// stays inside that binade, never a power of two, and its last place is the constant's. Then the
// extended step can round otherwise only when the exact sum lies within a 64-bit unit of a
// midpoint, at a distance of nearly half a last place from the double sum: an error below half a
// last place less 2^-10 of it proves the double sum right. A power of two keeps that bound for
// a sum that grows; one that shrinks lies in the binade below, or is the power of two itself
// with the gap below it: half the bound. The bound is 0 where the constant allows no such proof.
struct FarBelowBound {
    double growing = 0;
    float shrinkingFactor = 0;  // the bound of a shrinking sum over the growing one's
};
inline FarBelowBound FarBelowBoundOf(double constant) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(constant);
    const std::int64_t field = ExponentField(constant);
    const std::uint64_t mantissa = bits & exact::mantissaMask;
    constexpr std::uint64_t margin = 1ULL << (52 - 9);
    if (field < 64 || field > 2035 || mantissa >= exact::mantissaMask - margin || (mantissa != 0 && mantissa <= margin))
        return {};
    return {std::ldexp(1.0 - 0x1p-10, static_cast<int>(field) - 1023 - 53), mantissa == 0 ? 0.5f : 1.0f};
}
// Whether the sum of big and the far smaller small is the extended step's, by the bound of big.
inline bool FarBelowSumIsRight(double big, double small, double sum, const FarBelowBound& bound) {
    const bool growing = !std::signbit(big) == !std::signbit(small);
    const double limit = growing ? bound.growing : bound.growing * static_cast<double>(bound.shrinkingFactor);
    return std::fabs(small - (sum - big)) < limit;
}

// A product with, or a quotient by, a power of two is exact in extended precision (whose range is
// far wider than the double's), so the extended step rounds the exact value once, as the double
// operation does, subnormal results included. Only a result that is not finite needs the
// extended step, for its error.
inline bool IsPowerOfTwo(double constant) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(constant);
    const std::uint64_t exponent = bits & exact::exponentMask;
    return (bits & exact::mantissaMask) == 0 && exponent != 0 && exponent != exact::exponentMask;
}

// The exact product of the two 53-bit significands has 105 or 106 bits. Rounding it to 64 bits
// first can change the double only when the 11 bits below the 53 kept ones read 10000000000
// (the midpoint, where the extended value may have been rounded down onto it) or 01111111111
// (where it may have been rounded up onto it). Zeros, subnormal, infinite and NaN operands and
// products near the ends of the range take the extended step.
inline bool TryProduct(double a, double b, double& result) {
    const double product = a * b;
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a), bBits = std::bit_cast<std::uint64_t>(b);
    if ((aBits & exact::exponentMask) == 0 || (bBits & exact::exponentMask) == 0 ||
        !exact::InSafeRange(product))
        return false;
    __extension__ using Unsigned128 = unsigned __int128;
    constexpr std::uint64_t hiddenBit = 1ULL << 52;
    const Unsigned128 significands = static_cast<Unsigned128>((aBits & exact::mantissaMask) | hiddenBit) *
                                     ((bBits & exact::mantissaMask) | hiddenBit);
    const unsigned longer = static_cast<unsigned>(static_cast<std::uint64_t>(significands >> 105));
    const std::uint64_t below = (static_cast<std::uint64_t>(significands) >> (41 + longer)) & 0x7FF;
    if (below - 0x3FF <= 1) return false;
    result = product;
    return true;
}

// The remainder a - quotient*b, scaled to the last place of the product of the significands, is
// an integer below b's significand in magnitude, so 64-bit arithmetic that wraps gives it
// exactly. The exact quotient lies remainder/bSignificand units of the last place away from the
// double one: near a half, rounding twice may differ.
//
// A power of two needs no test. Rounding twice can differ from rounding once only when the
// first rounding lands on a midpoint next to the correctly rounded double and the tie goes to
// the other neighbour; a tie goes to the even one, and a power of two is even, its neighbours
// odd. (The remainder's scale below would be wrong for it when rounding carried the quotient
// into the next binade.)
inline bool TryQuotient(double a, double b, double& result) {
    const double quotient = a / b;
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a), bBits = std::bit_cast<std::uint64_t>(b);
    const std::uint64_t qBits = std::bit_cast<std::uint64_t>(quotient);
    if ((aBits & exact::exponentMask) == 0 || (bBits & exact::exponentMask) == 0 ||
        !exact::InSafeRange(quotient))
        return false;
    if (const std::uint64_t qMantissa = qBits & exact::mantissaMask; qMantissa != 0) [[likely]] {
        constexpr std::uint64_t hiddenBit = 1ULL << 52;
        const std::uint64_t aSignificand = (aBits & exact::mantissaMask) | hiddenBit;
        const std::uint64_t bSignificand = (bBits & exact::mantissaMask) | hiddenBit;
        // The quotient of the significands lies in [1, 2) when a's is not below b's, else in
        // [1/2, 1), which fixes the scale of the remainder.
        const unsigned shift = aSignificand < bSignificand ? 53 : 52;
        const std::int64_t remainder =
            static_cast<std::int64_t>((aSignificand << shift) - (qMantissa | hiddenBit) * bSignificand);
        // The remainder is at most half of b's significand; within 2^-10 of a unit of that the
        // exact quotient may lie next to a midpoint.
        const std::uint64_t twice = 2 * static_cast<std::uint64_t>(remainder < 0 ? -remainder : remainder);
        if (twice >= bSignificand - (bSignificand >> 9)) return false;
    }
    result = quotient;
    return true;
}

}  // namespace vorn::calc
