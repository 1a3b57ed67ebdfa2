// SPDX-License-Identifier: GPL-3.0-or-later
// Each operation computes in extended precision and stores a double: results that rounding
// twice makes different from a direct double operation show it.
#include "CalcTestSupport.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace vorn::test {
namespace {

TEST(Precision, SumIsRoundedToExtendedThenToDouble) {
    TkwCalc calc;
    // 1 + 2^-53 + 2^-105 rounds up as a double, but to 1 + 2^-53 in extended and then to even
    calc.SetVariable("X", 1);
    calc.SetVariable("Y", 0x1.0000000000001p-53);
    EXPECT_EQ(Evaluate(calc, "X+Y"), 1.0L);
    EXPECT_NE(1.0 + 0x1.0000000000001p-53, 1.0);
}

TEST(Precision, IntermediateResultsAreDoubles) {
    TkwCalc calc;
    calc.SetVariable("X", 1e308);
    // X*10 fits in extended but not in its double cell
    EXPECT_EQ(ErrorClassOf(calc, "(X*10)/10"), "EOverflow");
    calc.SetVariable("X", 1e200);
    EXPECT_EQ(ErrorClassOf(calc, "X^2"), "EOverflow");
    calc.SetVariable("X", 1.0 / 3.0);
    const long double value = Evaluate(calc, "X*3");
    EXPECT_EQ(value, static_cast<double>(static_cast<long double>(1.0 / 3.0) * 3));
}

// The engine may compute in double arithmetic where that is exact; its results must be those
// of the extended steps. Operands with short mantissas and sums that land next to a midpoint
// between doubles make rounding twice differ often, so every branch of that test is reached.
TEST(Precision, ArithmeticMatchesExtendedStepsOverRandomOperands) {
    TkwCalc calc;
    std::mt19937_64 generator(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<std::uint64_t> bits33(1ULL << 32, (1ULL << 33) - 1);
    std::uniform_int_distribution<int> offset(-3, 3);
    auto operand = [&](int kind) {
        switch (kind) {
            case 0: return std::ldexp(mantissa(generator), exponent(generator));
            case 1: return std::ldexp(static_cast<double>(bits33(generator)), exponent(generator) - 32);
            default: return std::ldexp(1.0 + offset(generator) * 0x1p-52, exponent(generator) % 3);
        }
    };
    const char* texts[] = {"X+Y", "X-Y", "X*Y", "X/Y", "X^2", "-X"};
    int differing = 0;
    for (int i = 0; i < 60000; ++i) {
        const int kind = i % 3;
        const double x = operand(kind);
        double y = operand(kind);
        if (kind == 2) y = std::ldexp(1.0 + offset(generator) * 0x1p-40, -53 + exponent(generator) % 2) * x;
        if (i % 2) y = -y;
        calc.SetVariable("X", x);
        calc.SetVariable("Y", y);
        const long double a = x, b = y;
        const double expected[] = {static_cast<double>(a + b), static_cast<double>(a - b),
                                   static_cast<double>(a * b), static_cast<double>(a / b),
                                   static_cast<double>(a * a), -x};
        differing += expected[0] != x + y || expected[2] != x * y || expected[3] != x / y;
        for (int k = 0; k < 6; ++k) {
            calc.SetExpression(texts[k]);
            ASSERT_EQ(calc.Value(), expected[k]) << texts[k] << " " << x << " " << y;
        }
    }
    EXPECT_GT(differing, 100);  // the operands did reach the cases where the two roundings differ
}

}  // namespace
}  // namespace vorn::test
