// SPDX-License-Identifier: GPL-3.0-or-later
// An operation over numbers alone is computed once, when its text is compiled. Whatever that
// leaves out, an evaluation must give what the same operations give when their operands are
// variables holding the same numbers: the bits of the value, the class of the first error, the
// random draws. And MOD and DIV, which run as steps of their own, agree with their routines.
#include "CalcTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vorn::test {
namespace {

std::string Outcome(TkwCustomCalc& calc) {
    try {
        const double value = static_cast<double>(calc.Value());
        return std::isnan(value) ? "NaN" : std::to_string(std::bit_cast<std::uint64_t>(value));
    } catch (const Exception& error) {
        return error.ClassName();
    }
}

// A text with numbers, and the same text with the variables A to E in their places.
struct Pair {
    const char* withNumbers;
    const char* withVariables;
    double a, b, c, d, e;
};

const Pair pairs[] = {
    {"X*(1/3)", "X*(A/B)", 1, 3, 0, 0, 0},
    {"(0.1+0.2)*X-Y", "(A+B)*X-Y", 0.1, 0.2, 0, 0, 0},
    {"X+(1+1E-17)-1", "X+(A+B)-C", 1, 1e-17, 1, 0, 0},
    {"SIN(2)*X+COS(1.5)^2", "SIN(A)*X+COS(B)^2", 2, 1.5, 0, 0, 0},
    {"2*PI*X+Y/(3*0.7)", "A*B*X+Y/(C*D)", 2, 3.14159265358979323846, 3, 0.7, 0},
    {"X^(1/3)+2^0.5", "X^(A/B)+C^D", 1, 3, 2, 0.5, 0},
    {"(7MOD3)*X+(-7DIV2)", "(AMODB)*X+(CDIVD)", 7, 3, -7, 2, 0},
    {"MAX(1,2)*LN(10)+X", "MAX(A,B)*LN(C)+X", 1, 2, 10, 0, 0},
    {"X*1E300*1E10", "X*A*B", 1e300, 1e10, 0, 0, 0},
    {"(1E300*1E10)*X", "(A*B)*X", 1e300, 1e10, 0, 0, 0},
    {"X+1/0", "X+A/B", 1, 0, 0, 0, 0},
    {"SQRT(X)+1/0", "SQRT(X)+A/B", 1, 0, 0, 0, 0},
    {"1/0+SQRT(X)", "A/B+SQRT(X)", 1, 0, 0, 0, 0},
    {"X*(0/0)", "X*(A/B)", 0, 0, 0, 0, 0},
    {"LN(0)*X+SQRT(-1)", "LN(A)*X+SQRT(B)", 0, -1, 0, 0, 0},
    {"X+EXP(1000)-EXP(1000)", "X+EXP(A)-EXP(B)", 1000, 1000, 0, 0, 0},
    {"X*(7MOD0.5)", "X*(AMODB)", 7, 0.5, 0, 0, 0},
    {"X+1E19DIV2", "X+ADIVB", 1e19, 2, 0, 0, 0},
    {"INTPOWER(2,-2.5)*X+0^-1", "INTPOWER(A,B)*X+C^D", 2, -2.5, 0, -1, 0},
    {"(2+3)*(4-1)/(6*7)", "(A+B)*(C-D)/(E*X)", 2, 3, 4, 1, 6},
    {"2^10", "A^B", 2, 10, 0, 0, 0},
    {"1E308*10", "A*B", 1e308, 10, 0, 0, 0},
    {"5*(1/3)", "A*(B/C)", 5, 1, 3, 0, 0},
};

TEST(KnownOperands, ComputedOnceTheyGiveWhatTheStepsGive) {
    const double values[] = {0.7, -1.3, 0.0, -0.0, 1e-310, 3e300, 7.0, -2.5,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.withNumbers);
        TkwCalc folded, stepped;
        stepped.SetA(pair.a);
        stepped.SetB(pair.b);
        stepped.SetC(pair.c);
        stepped.SetD(pair.d);
        stepped.SetE(pair.e);
        const bool withX = std::string(pair.withNumbers).find('X') != std::string::npos;
        if (!withX) stepped.SetX(7);  // the last number of "(6*7)"
        folded.SetExpression(pair.withNumbers);  // compiles: an error waits for the evaluation
        stepped.SetExpression(pair.withVariables);
        for (const double x : values)
            for (const double y : values) {
                folded.SetX(x);
                folded.SetY(y);
                if (withX) stepped.SetX(x);
                stepped.SetY(y);
                ASSERT_EQ(Outcome(folded), Outcome(stepped)) << "X=" << x << " Y=" << y;
            }
    }
}

// A division by zero of numbers alone fails when it is evaluated, every time, and the text
// compiles without a parser error.
TEST(KnownOperands, AnErrorOfNumbersAloneComesAtEveryEvaluation) {
    TkwCalc calc;
    bool parserError = false;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { parserError = true; });
    calc.SetExpression("1/0");
    EXPECT_FALSE(parserError);
    for (int i = 0; i < 2; ++i)
        ExpectThrowMessage<EZeroDivide>([&] { calc.Value(); }, "Floating point division by zero");
}

// RND and RANDOM draw at every evaluation, in the order of their operations, also over numbers.
TEST(KnownOperands, RandomDrawsAreNotComputedAhead) {
    TkwCalc folded, stepped;
    stepped.SetA(10);
    stepped.SetB(2);
    folded.SetExpression("RND(10)*2+RANDOM(0)-RND(2+3)");
    stepped.SetExpression("RND(A)*B+RANDOM(C)-RND(B+3)");
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Outcome(folded), Outcome(stepped)) << "evaluation " << i;
}

// MOD and DIV truncate their operands to 64-bit integers, wherever their operands come from:
// a variable, a number, the step before.
TEST(KnownOperands, RemainderAndQuotientStepsAgreeWithTheirRoutines) {
    struct Case {
        double x, y;
        const char* remainder;  // a number or the error's class
        const char* quotient;
    };
    const Case cases[] = {
        {7, -2, "1", "-3"},
        {-7, 2, "-1", "-3"},
        {7.9, 2, "1", "3"},
        {-7.9, 2, "-1", "-3"},
        {7, 0.5, "EDivByZero", "EDivByZero"},
        {1e19, 2, "EInvalidOp", "EInvalidOp"},
        {2, -1e19, "EInvalidOp", "EInvalidOp"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "EInvalidOp", "EInvalidOp"},
        {-0x1p63, -1, "0", "9223372036854775808"},
        {0x1p62, 3, "1", "1537228672809129301"},
    };
    auto number = [](const char* text) {
        const std::string t(text);
        if (t[0] == 'E') return t;
        const double value = std::stod(t);
        return std::to_string(std::bit_cast<std::uint64_t>(value));
    };
    for (const char* shape : {"XMODY", "(XMODY)*1", "(X*1)MOD(Y*1)", "1*(XMODY)+0", "(XMODY)MOD(Y+0)*1"}) {
        const std::string remainderText = shape, quotientText = [&] {
            std::string text = shape;
            for (std::size_t at; (at = text.find("MOD")) != std::string::npos;) text.replace(at, 3, "DIV");
            return text;
        }();
        const bool twice = remainderText.find("MOD(Y") != std::string::npos;
        TkwCalc remainder, quotient;
        remainder.SetExpression(remainderText);
        quotient.SetExpression(quotientText);
        for (const Case& c : cases) {
            SCOPED_TRACE(remainderText + " X=" + std::to_string(c.x) + " Y=" + std::to_string(c.y));
            remainder.SetX(c.x);
            remainder.SetY(c.y);
            quotient.SetX(c.x);
            quotient.SetY(c.y);
            if (twice) {  // the remainder of a remainder: computed here from the first
                TkwCalc reference;
                reference.SetX(c.x);
                reference.SetY(c.y);
                reference.SetExpression("XMODY");
                const std::string first = Outcome(reference);
                if (first[0] != 'E') {
                    reference.SetX(std::bit_cast<double>(std::stoull(first)));
                    reference.SetExpression("XMODY");
                }
                EXPECT_EQ(Outcome(remainder), first[0] == 'E' ? first : Outcome(reference));
                continue;
            }
            EXPECT_EQ(Outcome(remainder), number(c.remainder));
            EXPECT_EQ(Outcome(quotient), number(c.quotient));
        }
    }
}

}  // namespace
}  // namespace vorn::test
