// SPDX-License-Identifier: GPL-3.0-or-later
// A form of one basic operation ('X+Y') runs without the evaluation loop. Its values and errors
// must be those of the same operation inside the loop, and of the extended step itself.
#include "CalcTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vorn::test {
namespace {

// The value as its bits, or the class of the error it raised.
std::string Outcome(TkwCustomCalc& calc) {
    try {
        const double value = static_cast<double>(calc.Value());
        if (std::isnan(value)) return "NaN";
        return std::to_string(std::bit_cast<std::uint64_t>(value));
    } catch (const Exception& error) {
        return error.ClassName();
    }
}

// The extended step of the issue: both operands widened, one operation, rounded to a double.
double ExtendedStep(char op, double x, double y) {
    const long double a = x, b = y;
    switch (op) {
        case '+': return static_cast<double>(a + b);
        case '-': return static_cast<double>(a - b);
        case '*': return static_cast<double>(a * b);
        default: return static_cast<double>(a / b);
    }
}

// 'X op Y' alone against '(X op Y)*Z' with Z = 1, where the same operation runs in the loop
// (multiplying by one changes no value, not even the sign of a zero, and raises nothing), and
// finite results against the extended step.
void ExpectSameAsLoop(TkwCalc& single, TkwCalc& looped, char op, double x, double y) {
    for (TkwCalc* calc : {&single, &looped}) {
        calc->SetVariable("X", x);
        calc->SetVariable("Y", y);
    }
    const std::string alone = Outcome(single), inLoop = Outcome(looped);
    ASSERT_EQ(alone, inLoop) << op << " " << x << " " << y;
    const double expected = ExtendedStep(op, x, y);
    if (std::isfinite(expected) && std::isfinite(x) && std::isfinite(y)) {
        ASSERT_EQ(alone, std::to_string(std::bit_cast<std::uint64_t>(expected)))
            << op << " " << x << " " << y;
    }
}

TEST(SingleOperation, AgreesWithTheLoopOverRandomAndSpecialOperands) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    const double specials[] = {0.0,  -0.0, 1.0, -1.0, inf,        -inf,      nan, max,
                               -max, tiny, 0x1p-1022, 0x1p-900,  0x1p995,   0x1p1000, 3.0};
    std::mt19937_64 generator(2024);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<std::uint64_t> bits33(1ULL << 32, (1ULL << 33) - 1);
    std::uniform_int_distribution<int> offset(-3, 3);
    auto randomOperand = [&](int kind) {
        switch (kind) {
            case 0: return std::ldexp(mantissa(generator), exponent(generator));
            case 1: return std::ldexp(static_cast<double>(bits33(generator)), exponent(generator) - 32);
            default: return std::ldexp(1.0 + offset(generator) * 0x1p-52, exponent(generator) % 3);
        }
    };
    for (const char op : {'+', '-', '*', '/'}) {
        SCOPED_TRACE(std::string(1, op));
        TkwCalc single, looped;
        single.SetExpression(std::string("X") + op + "Y");
        looped.SetVariable("Z", 1);
        looped.SetExpression(std::string("(X") + op + "Y)*Z");
        for (const double x : specials)
            for (const double y : specials) {
                ExpectSameAsLoop(single, looped, op, x, y);
                ExpectSameAsLoop(single, looped, op, -x, y);
            }
        for (int i = 0; i < 30000; ++i) {
            const int kind = i % 3;
            const double x = randomOperand(kind);
            double y = randomOperand(kind);
            // operands close in value and a fraction of an ulp apart make the sums and
            // quotients that land next to a midpoint between doubles
            if (kind == 2) y = std::ldexp(1.0 + offset(generator) * 0x1p-40, -53 + exponent(generator) % 2) * x;
            if (i % 2) y = -y;
            ExpectSameAsLoop(single, looped, op, x, y);
        }
    }
}

TEST(SingleOperation, RaisesTheErrorsOfTheExtendedStep) {
    struct Case {
        const char* text;
        double x, y;
        const char* error;
    };
    const Case cases[] = {
        {"X*Y", 1e308, 10, "EOverflow"},
        {"X+Y", 1.7e308, 1.7e308, "EOverflow"},
        {"X-Y", -1.7e308, 1.7e308, "EOverflow"},
        {"X/Y", 1, 0, "EZeroDivide"},
        {"X/Y", 0, 0, "EInvalidOp"},
        {"X-Y", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
         "EInvalidOp"},
        {"X/Y", 1e300, 1e-300, "EOverflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TkwCalc calc;
        calc.SetVariable("X", c.x);
        calc.SetVariable("Y", c.y);
        calc.SetExpression(c.text);
        EXPECT_EQ(Outcome(calc), c.error);
        // the value of an earlier evaluation does not leak into a later one
        calc.SetVariable("Y", 0.5);
        EXPECT_EQ(Outcome(calc), std::to_string(std::bit_cast<std::uint64_t>(ExtendedStep(c.text[1], c.x, 0.5))));
    }
}

}  // namespace
}  // namespace vorn::test
