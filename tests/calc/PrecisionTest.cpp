// Each operation computes in extended precision and stores a double: results that rounding
// twice makes different from a direct double operation show it.
#include "CalcTestSupport.h"

#include <cmath>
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

TEST(Precision, ArithmeticMatchesExtendedStepsOverRandomOperands) {
    TkwCalc calc;
    std::mt19937_64 generator(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const char* texts[] = {"X+Y", "X-Y", "X*Y", "X/Y"};
    for (int i = 0; i < 20000; ++i) {
        const double x = std::ldexp(mantissa(generator), exponent(generator));
        const double y = std::ldexp(mantissa(generator), exponent(generator)) * (i % 2 ? -1 : 1);
        calc.SetVariable("X", x);
        calc.SetVariable("Y", y);
        const long double a = x, b = y;
        const double expected[] = {static_cast<double>(a + b), static_cast<double>(a - b),
                                   static_cast<double>(a * b), static_cast<double>(a / b)};
        for (int k = 0; k < 4; ++k) {
            calc.SetExpression(texts[k]);
            ASSERT_EQ(calc.Value(), expected[k]) << texts[k] << " " << x << " " << y;
        }
    }
}

}  // namespace
}  // namespace vorn::test
