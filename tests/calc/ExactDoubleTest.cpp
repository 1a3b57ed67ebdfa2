// SPDX-License-Identifier: GPL-3.0-or-later
// Whenever the double arithmetic claims its result, it must be the extended step's result.
// Operands built to put the exact result right next to a midpoint between two doubles (above
// and below it, across powers of two and near the ends of the range) reach every case where
// rounding twice differs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "calc/ExactDouble.h"

namespace vorn::test {
namespace {

using Extended = long double;

class NearMidpointOperands {
public:
    // A double with a random significand, or one of the few just below and above a power of two.
    double Operand() {
        const int exponent = exponent_(generator_);
        if (pick_(generator_) < 0.2) return std::ldexp(1.0 + small_(generator_) * 0x1p-52, exponent);
        return std::ldexp(mantissa_(generator_), exponent);
    }
    // A second operand such that first OP second lies within a few 64-bit units of a midpoint.
    double Partner(char op, double first, int scale = 0) {
        const double target = std::ldexp(Operand(), scale);
        const Extended midpoint = Extended(target) + std::ldexp(Extended(target), -53) * sign();
        const Extended nudge = 1 + small_(generator_) * 0x1p-63L;
        switch (op) {
            case '+': return static_cast<double>(midpoint * nudge - first);
            case '*': return static_cast<double>(midpoint * nudge / first);
            default: return static_cast<double>(first / (midpoint * nudge));
        }
    }
    bool Flip() { return pick_(generator_) < 0.5; }

private:
    double sign() { return Flip() ? 1.0 : -1.0; }
    std::mt19937_64 generator_{77};
    std::uniform_real_distribution<double> mantissa_{1.0, 2.0};
    std::uniform_real_distribution<double> pick_{0.0, 1.0};
    std::uniform_int_distribution<int> exponent_{-60, 60};
    std::uniform_int_distribution<int> small_{-4, 4};
};

TEST(ExactDouble, ClaimedResultsAreTheExtendedStepsNextToMidpoints) {
    NearMidpointOperands operands;
    int claimed = 0, differing = 0;
    for (const char op : {'+', '*', '/'}) {
        SCOPED_TRACE(std::string(1, op));
        for (int i = 0; i < 200000; ++i) {
            double a = operands.Operand();
            double b = operands.Partner(op, a);
            if (operands.Flip()) a = -a;
            if (operands.Flip()) b = -b;
            // scaled towards either end of the range, where the range tests must take over
            if (i % 50 == 0) {
                const int scale = (i / 50) % 2 ? 880 : -880;
                a = std::ldexp(a, scale);
                b = op == '*' ? std::ldexp(b, scale / 8) : op == '+' ? std::ldexp(b, scale) : b;
            }
            double result = 0;
            Extended extended = 0;
            bool exact = false;
            switch (op) {
                case '+': exact = calc::TrySum(a, b, result), extended = Extended(a) + Extended(b); break;
                case '*': exact = calc::TryProduct(a, b, result), extended = Extended(a) * Extended(b); break;
                default: exact = calc::TryQuotient(a, b, result), extended = Extended(a) / Extended(b); break;
            }
            const double expected = static_cast<double>(extended);
            const double direct = op == '+' ? a + b : op == '*' ? a * b : a / b;
            differing += expected != direct;
            if (!exact) continue;
            ++claimed;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected))
                << std::hexfloat << a << " " << op << " " << b;
        }
    }
    // Subnormal operands with results well inside the range: the significand of a subnormal
    // has no hidden bit, so the integer tests must leave them to the extended step.
    for (int i = 0; i < 100000; ++i) {
        const char op = i % 2 ? '*' : '/';
        const double tiny = std::ldexp(operands.Operand(), -1040);
        double a = tiny, b = operands.Partner(op, tiny, -100);
        if (i % 4 >= 2) {  // the subnormal as the divisor or the second factor
            b = tiny;
            a = op == '*' ? operands.Partner('*', tiny, -100) : std::ldexp(operands.Operand(), -100);
        }
        double result = 0;
        const bool exact = op == '*' ? calc::TryProduct(a, b, result) : calc::TryQuotient(a, b, result);
        const double expected = static_cast<double>(op == '*' ? Extended(a) * Extended(b) : Extended(a) / Extended(b));
        differing += expected != (op == '*' ? a * b : a / b);
        if (exact) {
            ++claimed;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected))
                << std::hexfloat << a << " " << op << " " << b;
        }
    }
    EXPECT_GT(differing, 1000);  // the operands reach the cases where rounding twice differs
    EXPECT_GT(claimed, 0) << "claimed " << claimed << ", differing " << differing;
}

// Quotients within a few units of a power of two: those that round to it are claimed without a
// remainder test (a tie next to a power of two goes to it), their neighbours below and above
// are tested with the remainder's scale of their own binade.
TEST(ExactDouble, QuotientsNextToAPowerOfTwoAreTheExtendedSteps) {
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-30, 30), units(-6, 6);
    int powers = 0, differing = 0;
    for (int i = 0; i < 300000; ++i) {
        const double b = std::ldexp(mantissa(generator), exponent(generator));
        const int k = exponent(generator);
        const double a = static_cast<double>(Extended(b) * std::ldexp(1 + units(generator) * 0x1p-55L, k));
        const double expected = static_cast<double>(Extended(a) / Extended(b));
        powers += (std::bit_cast<std::uint64_t>(a / b) & 0x000FFFFFFFFFFFFFULL) == 0;
        differing += expected != a / b;
        double result = 0;
        if (calc::TryQuotient(a, b, result)) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected))
                << std::hexfloat << a << " / " << b;
        }
    }
    EXPECT_GT(powers, 10000);
    EXPECT_GT(differing, 10);
}

// Sums of operands a few binary orders apart: up to 10 apart the exact sum fits the extended
// significand; from 11 on it may not, and the second operand's last bits decide the rounding.
TEST(ExactDouble, SumsOfCloseMagnitudesAreTheExtendedSteps) {
    std::mt19937_64 generator(5);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (1ULL << 52) - 1);
    std::uniform_int_distribution<int> distance(8, 14), lowBits(0, 7), exponent(-5, 5);
    const std::uint64_t endings[] = {0x800, 0x7FF, 0x801, 0x400, 0x3FF, 0xC00, 0xFFF, 0x001};
    int differing = 0;
    for (int i = 0; i < 400000; ++i) {
        const int shift = exponent(generator);
        const double a = std::ldexp(std::bit_cast<double>(0x3FF0000000000000ULL | mantissa(generator)), shift);
        std::uint64_t bBits = mantissa(generator);
        if (i % 2) bBits = (bBits & ~0xFFFULL) | endings[lowBits(generator)];
        double b = std::ldexp(std::bit_cast<double>(0x3FF0000000000000ULL | bBits), shift - distance(generator));
        if (i % 4 >= 2) b = -b;
        double result = 0;
        const double expected = static_cast<double>(Extended(a) + Extended(b));
        differing += expected != a + b;
        if (calc::TrySum(a, b, result)) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected))
                << std::hexfloat << a << " + " << b;
        }
    }
    EXPECT_GT(differing, 100);
}

}  // namespace
}  // namespace vorn::test
