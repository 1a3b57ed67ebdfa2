// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled form runs as a chain of steps made for their kinds and for where their operands
// come from (a cell, the register of the step before, a constant). Whatever the shape, every
// value and every error must be those of the plain extended steps: each operation on widened
// operands, its result rounded to a double, the first failing operation ending the evaluation.
#include "CalcTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace vorn::test {
namespace {

using Extended = long double;

// The reference: one extended step, stored to a double with the processor's error rules.
struct Failure {
    const char* error;
};
double Stored(Extended value, double a, double b = 0) {
    const double rounded = static_cast<double>(value);
    if (std::isfinite(rounded)) return rounded;
    if (std::isnan(value)) {
        if (std::isnan(a) || std::isnan(b)) return rounded;
        throw Failure{"EInvalidOp"};
    }
    if (std::isinf(value) && (std::isinf(a) || std::isinf(b))) return rounded;
    throw Failure{"EOverflow"};
}
double Add(double a, double b) { return Stored(Extended(a) + Extended(b), a, b); }
double Sub(double a, double b) { return Stored(Extended(a) - Extended(b), a, b); }
double Mul(double a, double b) { return Stored(Extended(a) * Extended(b), a, b); }
double Div(double a, double b) {
    if (b == 0) {
        if (std::isnan(a)) return a;
        if (std::isinf(a)) return std::signbit(b) ? -a : a;
        throw Failure{a == 0 ? "EInvalidOp" : "EZeroDivide"};
    }
    return Stored(Extended(a) / Extended(b), a, b);
}
double Square(double a) { return Stored(Extended(a) * Extended(a), a); }
double Cube(double a) { return Stored(Extended(a) * Extended(a) * Extended(a), a); }

std::string BitsOf(double value) {
    if (std::isnan(value)) return "NaN";
    return std::to_string(std::bit_cast<std::uint64_t>(value));
}

std::string Outcome(TkwCustomCalc& calc) {
    try {
        return BitsOf(static_cast<double>(calc.Value()));
    } catch (const Exception& error) {
        return error.ClassName();
    }
}

std::string Expected(const std::function<double()>& reference) {
    try {
        return BitsOf(reference());
    } catch (const Failure& failure) {
        return failure.error;
    }
}

// Operands that reach the fast paths and their limits: random significands over a wide range,
// pairs next to a midpoint of each other, and the special values.
class Operands {
public:
    double Random() {
        switch (kind_(generator_)) {
            case 0: return std::ldexp(mantissa_(generator_), exponent_(generator_));
            case 1: return std::ldexp(1.0 + offset_(generator_) * 0x1p-52, exponent_(generator_) % 4);
            case 2: return Special();
            default: return static_cast<double>(offset_(generator_));  // small whole numbers, zero
        }
    }
    // A partner within a few 64-bit units of a midpoint relative to `x`.
    double Near(double x) {
        const Extended halfUnits = std::ldexp(Extended(1 + 2 * offset_(generator_)), -54);
        return static_cast<double>(Extended(x) * (1 + halfUnits));
    }
    double Special() { return specials[special_(generator_)]; }
    bool Flip() { return kind_(generator_) < 2; }

    static constexpr double specials[] = {
        0.0, -0.0, 1.0, -3.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(), 0x1p1023, 0x1p1000,
        std::numeric_limits<double>::denorm_min(), -0x1.8p-1060, 0x1p-1022, 0x1p-900, 0x1.fffffffffffffp995};

private:
    std::mt19937_64 generator_{3141};
    std::uniform_int_distribution<int> kind_{0, 5};
    std::uniform_real_distribution<double> mantissa_{1.0, 2.0};
    std::uniform_int_distribution<int> exponent_{-70, 70};
    std::uniform_int_distribution<int> offset_{-4, 4};
    std::uniform_int_distribution<int> special_{0, std::size(specials) - 1};
};

struct Shape {
    const char* text;
    std::function<double(double x, double y)> reference;
};

// Shapes where a result passes in a register to the step right after, is kept in its cell for a
// later one or for a routine that reads cells, and sums or differences with a constant on
// either side, inside the constant range and beyond it.
const Shape shapes[] = {
    {"((X+1)*(Y-2)/(X*Y+3))^2",
     [](double x, double y) { return Square(Mul(Add(x, 1), Div(Sub(y, 2), Add(Mul(x, y), 3)))); }},
    {"(X+Y)*(X-Y)", [](double x, double y) { return Mul(Add(x, y), Sub(x, y)); }},
    {"(1-X)/(Y+2)", [](double x, double y) { return Div(Sub(1, x), Add(y, 2)); }},
    {"Y-(X-3)", [](double x, double y) { return Sub(y, Sub(x, 3)); }},
    {"(2.5+X)*(0.1-Y)", [](double x, double y) { return Mul(Add(2.5, x), Sub(0.1, y)); }},
    {"(X/Y-1)^2*X", [](double x, double y) { return Mul(Square(Sub(Div(x, y), 1)), x); }},
    {"-(X*Y)+X/Y", [](double x, double y) { return Add(-Mul(x, y), Div(x, y)); }},
    {"(X-Y)^3/Y", [](double x, double y) { return Div(Cube(Sub(x, y)), y); }},
    {"ABS(X-Y)*(Y+X)", [](double x, double y) { return Mul(std::fabs(Sub(x, y)), Add(y, x)); }},
    {"(X+Y)*2+(X-Y)", [](double x, double y) { return Add(Mul(Add(x, y), 2), Sub(x, y)); }},
    {"(X+1E-310)*Y", [](double x, double y) { return Mul(Add(x, 1e-310), y); }},
    {"(X-0)*(0+Y)", [](double x, double y) { return Mul(Sub(x, 0), Add(0, y)); }},
    {"(X+1E300)*(1E308-Y)", [](double x, double y) { return Mul(Add(x, 1e300), Sub(1e308, y)); }},
    {"(X+1.7E308)*(Y-1.7E308)", [](double x, double y) { return Mul(Add(x, 1.7e308), Sub(y, 1.7e308)); }},
    // products with and quotients by a power of two, and by constants that are none
    {"X*2-0.5*Y", [](double x, double y) { return Sub(Mul(x, 2), Mul(0.5, y)); }},
    {"(X/1024)*(Y*0.0009765625)", [](double x, double y) { return Mul(Div(x, 1024), Mul(y, 0.0009765625)); }},
    {"(X*3)/(Y/3)", [](double x, double y) { return Div(Mul(x, 3), Div(y, 3)); }},
    {"(X*0.1)-(Y/0.7)", [](double x, double y) { return Sub(Mul(x, 0.1), Div(y, 0.7)); }},
    {"(X*1E-300)*(Y/1E300)", [](double x, double y) { return Mul(Mul(x, 1e-300), Div(y, 1e300)); }},
    {"(X/4)/(2/Y)", [](double x, double y) { return Div(Div(x, 4), Div(2, y)); }},
    // a single operation with a constant
    {"X+1", [](double x, double) { return Add(x, 1); }},
    {"3-Y", [](double, double y) { return Sub(3, y); }},
    {"X*2", [](double x, double) { return Mul(x, 2); }},
    {"0.25*Y", [](double, double y) { return Mul(0.25, y); }},
    {"X/8", [](double x, double) { return Div(x, 8); }},
    {"X*3", [](double x, double) { return Mul(x, 3); }},
    {"Y/0.3", [](double, double y) { return Div(y, 0.3); }},
    {"1/X", [](double x, double) { return Div(1, x); }},
};

TEST(CompiledSteps, EveryShapeGivesTheExtendedStepsValuesAndErrors) {
    Operands operands;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.text);
        TkwCalc calc;
        calc.SetExpression(shape.text);
        auto check = [&](double x, double y) {
            calc.SetX(x);
            calc.SetY(y);
            ASSERT_EQ(Outcome(calc), Expected([&] { return shape.reference(x, y); }))
                << std::hexfloat << "X=" << x << " Y=" << y;
        };
        for (const double x : Operands::specials)
            for (const double y : Operands::specials) {
                check(x, y);
                check(-x, y);
            }
        for (int i = 0; i < 20000; ++i) {
            const double x = operands.Random();
            double y = i % 3 ? operands.Random() : operands.Near(x);
            if (operands.Flip()) y = -y;
            check(x, y);
        }
    }
}

// A sum or difference with a constant checks only how far apart the exponents are: up to 10
// binary orders the exact result fits the extended significand, from 11 on the last bits of the
// smaller operand decide the rounding; and near the top of the range it must still overflow.
TEST(CompiledSteps, SumsWithAConstantAgreeAtTheLimitsOfTheirTest) {
    std::mt19937_64 generator(27);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (1ULL << 52) - 1);
    std::uniform_int_distribution<int> distance(8, 14), ending(0, 7), exponent(-30, 30), top(1010, 1023);
    const std::uint64_t endings[] = {0x800, 0x7FF, 0x801, 0x400, 0x3FF, 0xC00, 0xFFF, 0x001};
    auto withMantissa = [&](std::uint64_t bits, int power) {
        return std::ldexp(std::bit_cast<double>(0x3FF0000000000000ULL | bits), power);
    };
    int differing = 0;
    for (int c = 0; c < 120; ++c) {
        // the constant: an ordinary magnitude, or one near the top of the range
        const int power = c % 4 == 3 ? top(generator) : exponent(generator);
        // significands near the top of their binade make the sums that carry into the next
        const std::uint64_t nearTop = c % 3 == 0 ? 0xFFF0000000000ULL : 0;
        const double constant = withMantissa(mantissa(generator) | nearTop, power);
        char literal[40];
        std::snprintf(literal, sizeof literal, "%.17g", constant);
        for (const bool constantFirst : {false, true}) {
            for (const char op : {'+', '-'}) {
                const std::string sum =
                    constantFirst ? std::string(literal) + op + "X" : std::string("X") + op + literal;
                SCOPED_TRACE(sum);
                TkwCalc calc;
                calc.SetY(1);
                calc.SetExpression("(" + sum + ")*Y");  // the sum as one step of several
                for (int i = 0; i < 1500; ++i) {
                    std::uint64_t bits = mantissa(generator);
                    if (i % 2) bits = (bits & ~0xFFFULL) | endings[ending(generator)];
                    if (i % 3 == 0) bits |= 0xFFF0000000000ULL;
                    const int apart = distance(generator);
                    double x = withMantissa(bits, i % 4 < 2 ? power - apart : power + apart);
                    if (power > 1000 && i % 3 == 0) x = withMantissa(bits, 1023);  // sums that overflow
                    if (i % 8 >= 4) x = -x;
                    calc.SetX(x);
                    const double a = constantFirst ? constant : x, b = constantFirst ? x : constant;
                    const std::string expected = Expected([&] { return op == '+' ? Add(a, b) : Sub(a, b); });
                    differing += expected != BitsOf(op == '+' ? a + b : a - b);
                    ASSERT_EQ(Outcome(calc), expected) << std::hexfloat << "X=" << x;
                }
            }
        }
    }
    EXPECT_GT(differing, 100);  // the operands reach the sums where rounding twice differs
}

// An operand far below the constant, whatever the distance: it lands the exact sum anywhere
// between two doubles, also within a 64-bit unit of their midpoint, where rounding twice
// differs; constants close to the ends of their binade carry the sum into the next one.
TEST(CompiledSteps, SumsWithAFarSmallerOperandAgreeNextToMidpoints) {
    std::mt19937_64 generator(1871);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (1ULL << 52) - 1);
    std::uniform_int_distribution<int> exponent(-1000, 1000), shift(0, 12), sign(0, 1);
    std::uniform_int_distribution<std::int64_t> units(-3, 3);
    int differing = 0;
    for (int c = 0; c < 200; ++c) {
        std::uint64_t bits = mantissa(generator);
        if (c % 5 == 1) bits |= 0xFFFF000000000ULL;  // next to the top of the binade
        if (c % 5 == 2) bits &= 0x0000FFFFFFFFFULL;  // next to the bottom
        if (c % 5 == 3) bits = 0;                     // a power of two, with half the gap below
        if (c % 5 == 4) bits = 1 + c % 3;             // a few last places above one
        const double constant = std::ldexp(std::bit_cast<double>(0x3FF0000000000000ULL | bits), exponent(generator));
        const double lastPlace = std::ldexp(1.0, std::ilogb(constant) - 52);
        char literal[40];
        std::snprintf(literal, sizeof literal, "%.17g", constant);
        for (const bool constantFirst : {false, true}) {
            for (const char op : {'+', '-'}) {
                const std::string sum =
                    constantFirst ? std::string(literal) + op + "X" : std::string("X") + op + literal;
                SCOPED_TRACE(sum);
                TkwCalc calc;
                calc.SetExpression(sum);
                for (int i = 0; i < 400; ++i) {
                    // half a last place, moved by less than half a 64-bit unit (where the extended
                    // step rounds onto the midpoint) or by a few units; or any far smaller operand
                    const Extended unit = std::ldexp(Extended(lastPlace), i % 8 == 0 ? -20 : -11);
                    Extended x = Extended(lastPlace) / 2 + units(generator) * unit;
                    if (i % 4 == 1) x = std::ldexp(Extended(1.0) + mantissa(generator) * 0x1p-52L, std::ilogb(constant) - 11 - shift(generator) * 5);
                    if (i % 4 == 2) x = Extended(lastPlace) * (1 + units(generator)) / 2;
                    if (i % 4 == 3) x = Extended(lastPlace) / 4 + units(generator) * std::ldexp(Extended(lastPlace), -21);
                    if (i % 8 == 7)  // a shrinking sum just below the power of two
                        x = Extended(lastPlace) * (Extended(bits % 8) + 0.25L) + units(generator) * std::ldexp(Extended(lastPlace), -21);
                    double operand = static_cast<double>(sign(generator) ? -x : x);
                    if (i % 16 == 3) operand = 0.0;
                    calc.SetX(operand);
                    const double a = constantFirst ? constant : operand, b = constantFirst ? operand : constant;
                    const std::string expected = Expected([&] { return op == '+' ? Add(a, b) : Sub(a, b); });
                    differing += expected != BitsOf(op == '+' ? a + b : a - b);
                    ASSERT_EQ(Outcome(calc), expected) << std::hexfloat << "X=" << operand;
                }
            }
        }
    }
    EXPECT_GT(differing, 100);  // the operands reach the sums where rounding twice differs
}

// The value a step keeps in its cell for a later step is the value of this evaluation, also
// after an evaluation that failed halfway.
TEST(CompiledSteps, AFailedEvaluationLeavesNothingForTheNext) {
    TkwCalc calc;
    calc.SetExpression("(X+Y)*(X-Y)/(X+1)");
    calc.SetX(3);
    calc.SetY(1);
    EXPECT_EQ(calc.Value(), 2);  // 4*(2/4)
    calc.SetX(-1);
    calc.SetY(-1);
    EXPECT_EQ(Outcome(calc), "EInvalidOp");  // 0/0
    calc.SetY(1);
    EXPECT_EQ(Outcome(calc), "EZeroDivide");  // -2/0
    calc.SetX(1);
    calc.SetY(3);
    EXPECT_EQ(calc.Value(), -4);
}

// An infinity over a zero is no division by zero: the quotient is exact, an infinity with the
// sign of both operands together, in the single operation and inside a chain alike.
TEST(CompiledSteps, AnInfinityOverAZeroTakesTheSignOfBoth) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, quotient;
    };
    const Case cases[] = {{inf, 0.0, inf}, {inf, -0.0, -inf}, {-inf, 0.0, -inf}, {-inf, -0.0, inf}};
    for (const char* text : {"X/Y", "(X/Y)*2+1"}) {
        TkwCalc calc;
        calc.SetExpression(text);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(text) + " " + std::to_string(c.x) + "/" + (std::signbit(c.y) ? "-0" : "0"));
            calc.SetX(c.x);
            calc.SetY(c.y);
            EXPECT_EQ(Outcome(calc), BitsOf(c.quotient));
        }
    }
}

}  // namespace
}  // namespace vorn::test
