// SPDX-License-Identifier: GPL-3.0-or-later
// What every operator and function computes, and the errors evaluation raises.
#include "CalcTestSupport.h"

#include <numbers>

namespace vorn::test {
namespace {

// Runs short texts through a calculator and compares the stored result, or the class and message
// of the raised error, with tables and hand-computed values. Rows are compiled with SetExpression
// and run with Value, mostly on a new calculator each, so neither variables nor random draws carry
// over from row to row. The last two tests keep one calculator across several calls on purpose,
// because they follow the random sequence and the state left after an error.
struct ValueRow {
    const char* text;
    long double value;
};

// Expected values are the doubles the results are stored as, widened.
long double D(double value) { return value; }

// The comparison is exact, so a result must also be rounded to a double as the expected one is;
// 2^0.5 has to equal the double square root, not a longer extended one.
TEST(Evaluation, OperatorsAndFunctionsComputeTheirValues) {
    // DIV and MOD truncate both operands to integers first: 9.99MOD2.5 is 9 MOD 2 = 1, and
    // -7.9DIV2 is -7 DIV 2 = -3, rounded toward zero. The rows with -9223372036854775808 and -1
    // cover the quotient 2^63, which does not fit a signed 64-bit integer yet must come out as a
    // value.
    const ValueRow rows[] = {
        {"7MOD2", 1},
        {"7MOD-2", 1},
        {"-7MOD2", -1},
        {"7DIV2", 3},
        {"7.9DIV2", 3},
        {"-7.9DIV2", -3},
        {"9.99MOD2.5", 1},
        {"-9223372036854775808DIV-1", D(0x1.0p63)},
        {"-9223372036854775808MOD-1", 0},
        {"2^10", 1024},
        {"2^-2", 0.25},
        {"0^0", 1},
        {"2^3", 8},
        {"(-2)^3", -8},
        {"3^4", 81},
        {"2^0.5", D(std::sqrt(2.0))},
        {"POWER(-2,3)", -8},
        {"POWER(0,5)", 0},
        {"POWER(7,0)", 1},
        {"POWER(4,0.5)", 2},
        {"INTPOWER(2,3.9)", 8},
        {"INTPOWER(2,-2.5)", 0.25},
        {"INTPOWER(2,4294967297)", 2},  // the low 32 bits of the exponent count
        {"SQR(-3)", 9},
        {"SQRT(16)", 4},
        {"ABS(-2.5)", 2.5},
        {"TRUNC(-2.5)", -2},
        {"INT(-2.5)", -2},
        {"TRUNC(1E300)", D(1e300)},
        {"CEIL(-2.5)", -2},
        {"CEIL(2.5)", 3},
        {"CEIL(2)", 2},
        {"FLOOR(-2.5)", -3},
        {"FLOOR(2.5)", 2},
        {"FLOOR(-2)", -2},
        {"HEAV(0)", 1},
        {"HEAV(-0.1)", 0},
        {"SIGN(0)", 0},
        {"SIGN(-4)", -1},
        {"SIGN(4)", 1},
        {"ZERO(0)", 0},
        {"ZERO(2)", 1},
        {"MAX(1,2)", 2},
        {"MIN(1,2)", 1},
        {"COMPARE(2,1)", 1},
        {"COMPARE(1,2)", -1},
        {"COMPARE(1,1)", 0},
        {"LOGN(2,8)", 3},
        {"ARG(1,1)", D(std::numbers::pi / 4)},
        {"ARG(-1,0)", D(std::numbers::pi)},
        {"ARG(0,0)", D(-std::numbers::pi / 2)},
        {"ARG(0,2)", D(std::numbers::pi / 2)},
        {"EXP(-1000)", 0},
        {"EXP(0)", 1},
        {"LN(1)", 0},
        {"LOG10(1000)", 3},
        {"LOG2(1024)", 10},
        {"SIN(0)", 0},
        {"COS(0)", 1},
        {"TAN(0)", 0},
        {"ARCTAN(1)", D(std::numbers::pi / 4)},
        {"COTAN(PI/4)", D(static_cast<double>(1.0L / std::tan(std::numbers::pi / 4)))},
        {"SINH(0)", 0},
        {"COSH(0)", 1},
        {"-(3)", -3},
        {"1E-300*1E-300", 0},  // underflow is silent
    };
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.text);
        TkwCalc calc;
        EXPECT_EQ(Evaluate(calc, row.text), row.value);
    }
}

// The arguments 0.5 and (2,0.5) lie in the domain of each listed function, so the empty class
// means the name and its argument count were accepted. One argument too many or too few must be
// refused.
TEST(Evaluation, EveryFunctionNameIsRegisteredWithItsArgumentCount) {
    const char* one[] = {"TAN",   "SIN",   "COS",   "SINH", "COSH", "ARCTAN", "COTAN", "EXP",
                         "LN",    "LOG10", "LOG2",  "SQR",  "SQRT", "ABS",    "TRUNC", "INT",
                         "CEIL",  "FLOOR", "HEAV",  "SIGN", "ZERO", "PH",     "RND",   "RANDOM"};
    const char* two[] = {"MAX", "MIN", "COMPARE", "POWER", "INTPOWER", "LOGN", "ARG"};
    for (const char* name : one) {
        SCOPED_TRACE(name);
        TkwCalc calc;
        EXPECT_EQ(ErrorClassOf(calc, std::string(name) + "(0.5)"), "");
        EXPECT_EQ(ErrorClassOf(calc, std::string(name) + "(1,2)"), "ESyntaxError");
        // The base class alone knows none of these names; TkwCalc is what brings them, so the same
        // call is a syntax error here.
        TkwCustomCalc bare;
        EXPECT_EQ(ErrorClassOf(bare, std::string(name) + "(0.5)"), "ESyntaxError");
    }
    for (const char* name : two) {
        SCOPED_TRACE(name);
        TkwCalc calc;
        EXPECT_EQ(ErrorClassOf(calc, std::string(name) + "(2,0.5)"), "");
        EXPECT_EQ(ErrorClassOf(calc, std::string(name) + "(2)"), "ESyntaxError");
    }
}

TEST(Evaluation, PeriodicPhaseAndHyperbolicFunctions) {
    TkwCalc calc;
    // The tolerance for each PH value is one unit in the last decimal written.
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "PH(PI)")), -0.4096498556, 1e-10);
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "PH(1)")), -2.696766213, 1e-9);
    // In the third quadrant ARG goes on past pi, to 1.25 pi, where atan2 would give -0.75 pi.
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "ARG(-1,-1)")), 1.25 * std::numbers::pi, 1e-15);
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "SINH(1)")), std::sinh(1.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "COSH(-2)")), std::cosh(-2.0), 1e-14);
    // e^710 lies beyond a double, half of it does not: the exponentials stay extended
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "SINH(710)")), 1.1169973830808557e308,
                1e294);
    // The allowed error of 1e294 is about fifty steps between neighbouring doubles at this size,
    // roughly 1e-14 of the value.
    EXPECT_NEAR(static_cast<double>(Evaluate(calc, "COSH(-710)")), 1.1169973830808557e308,
                1e294);
}

// An empty errorClass stands for a text that must evaluate without raising anything; its message
// is then not looked at.
struct ErrorRow {
    const char* text;
    const char* errorClass;
    const char* message;
};

TEST(Evaluation, FloatingPointAndIntegerErrors) {
    // Operands of DIV and MOD are truncated before the zero check, so 7MOD0.5 divides by 0, and
    // 1E19 fails because it exceeds the signed 64-bit range. Each intermediate result must fit a
    // double: (1E300*1E300)/1E300 overflows at the product, although the quotient would fit.
    // INTPOWER(10,-100000) overflows too, rather than giving 0. LOGN follows a quotient of
    // logarithms: LOGN(1,1) is 0/0 and invalid, LOGN(1,8) divides a nonzero value by zero.
    const ErrorRow rows[] = {
        {"1/0", "EZeroDivide", "Floating point division by zero"},
        {"0/0", "EInvalidOp", "Invalid floating point operation"},
        {"7MOD0.5", "EDivByZero", "Division by zero"},
        {"7DIV0", "EDivByZero", "Division by zero"},
        {"1E19DIV2", "EInvalidOp", "Invalid floating point operation"},
        {"2MOD-1E19", "EInvalidOp", "Invalid floating point operation"},
        {"SQRT(-1)", "EInvalidOp", "Invalid floating point operation"},
        {"LN(-1)", "EInvalidOp", "Invalid floating point operation"},
        {"LOG10(-1)", "EInvalidOp", "Invalid floating point operation"},
        {"LOG2(-1)", "EInvalidOp", "Invalid floating point operation"},
        {"LN(0)", "EZeroDivide", "Floating point division by zero"},
        {"LOG10(0)", "EZeroDivide", "Floating point division by zero"},
        {"LOG2(0)", "EZeroDivide", "Floating point division by zero"},
        {"LOGN(1,1)", "EInvalidOp", "Invalid floating point operation"},
        {"LOGN(1,8)", "EZeroDivide", "Floating point division by zero"},
        {"LOGN(2,-8)", "EInvalidOp", "Invalid floating point operation"},
        {"LOGN(0,8)", "EZeroDivide", "Floating point division by zero"},
        {"COTAN(0)", "EZeroDivide", "Floating point division by zero"},
        {"0^-1", "EZeroDivide", "Floating point division by zero"},
        {"POWER(0,-1)", "EZeroDivide", "Floating point division by zero"},
        {"POWER(0,-0.5)", "EZeroDivide", "Floating point division by zero"},
        {"POWER(-8,1/3)", "EInvalidOp", "Invalid floating point operation"},
        {"INTPOWER(2,1E19)", "EInvalidOp", "Invalid floating point operation"},
        {"INTPOWER(0,-3)", "EZeroDivide", "Floating point division by zero"},
        {"INTPOWER(10,-100000)", "EOverflow", "Floating point overflow"},
        {"PH(1E19)", "EInvalidOp", "Invalid floating point operation"},
        {"EXP(1000)", "EOverflow", "Floating point overflow"},
        {"SINH(1000)", "EOverflow", "Floating point overflow"},
        {"COSH(-12000)", "EOverflow", "Floating point overflow"},
        {"1E300*1E300", "EOverflow", "Floating point overflow"},
        {"(1E300*1E300)/1E300", "EOverflow", "Floating point overflow"},
        {"1E308--1E308", "EOverflow", "Floating point overflow"},
        {"1E200^2", "EOverflow", "Floating point overflow"},
        {"1E100^4", "EOverflow", "Floating point overflow"},
        {"10^400", "EOverflow", "Floating point overflow"},
        {"2^2147483648", "EOverflow", "Floating point overflow"},
        {"1E-320/1E-10", "", ""},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.text);
        TkwCalc calc;
        // Stays outside the try block, since every row must compile; the errors listed belong to
        // evaluation alone.
        calc.SetExpression(row.text);
        try {
            calc.Value();
            // Reached only when Value returned, so a row that names an error class fails here.
            EXPECT_STREQ("", row.errorClass);
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), row.errorClass);
            EXPECT_EQ(error.Message(), row.message);
        }
    }
}

TEST(Evaluation, FailingOperationStopsTheEvaluation) {
    TkwCalc calc;
    // RND(1) on the deepest level runs first; the division fails after it, the later draw never runs
    calc.SetExpression("RND(1)/0+RANDOM(0)");
    EXPECT_THROW(calc.Value(), EZeroDivide);
    // A new calculator starts the same random sequence and so gives the reference: had the failed
    // evaluation used up two draws, calc would return the third value below, not the second.
    TkwCalc fresh;
    fresh.SetExpression("RANDOM(0)");
    const long double first = fresh.Value();
    const long double second = fresh.Value();
    calc.SetExpression("RANDOM(0)");
    EXPECT_EQ(calc.Value(), second);  // one draw was consumed, not two
    // Two equal draws would make the check above unable to tell whether a draw was consumed.
    EXPECT_NE(first, second);
    // the variables and the compiled form stay as they were
    calc.SetVariable("X", 0);
    calc.SetExpression("1/X");
    EXPECT_THROW(calc.Value(), EZeroDivide);
    // Only the variable changes; the form of 1/X is not assigned again and must read the new
    // value, giving 1/4.
    calc.SetVariable("X", 4);
    EXPECT_EQ(calc.Value(), 0.25);
}

TEST(Evaluation, RandomDrawsFollowTheEvaluationOrder) {
    TkwCalc reference;
    reference.SetExpression("RANDOM(0)");
    // A braced list is evaluated from left to right, so draws[0] to draws[2] are consecutive draws
    // in that order.
    const double draws[3] = {static_cast<double>(reference.Value()),
                             static_cast<double>(reference.Value()),
                             static_cast<double>(reference.Value())};
    TkwCalc calc;
    calc.SetVariable("X", 0.5);
    // list order: RND(2), RND(3), SIN, difference, sum
    calc.SetExpression("SIN(X)+RND(2)-RND(3)");
    // Dump writes one line per operation, and the three calls all show as 14. The list therefore
    // cannot tell RND(2) from RND(3); the value check below does, by pairing 2 with the first draw
    // and 3 with the second.
    EXPECT_EQ(calc.Dump(), "14\n14\n14\n4\n3\n");
    // Each cast to double repeats the rounding that storing an intermediate result causes. Leaving
    // one out could change the last bits and break the exact comparison.
    const double difference = static_cast<double>(
        static_cast<long double>(static_cast<double>(2.0L * draws[0])) -
        static_cast<long double>(static_cast<double>(3.0L * draws[1])));
    EXPECT_EQ(calc.Value(), static_cast<long double>(static_cast<double>(
                                std::sin(0.5) + static_cast<long double>(difference))));
    TkwCalc second;
    second.SetExpression("RANDOM(0)");
    EXPECT_EQ(second.Value(), draws[0]);  // every calculator starts the same sequence
    second.SetExpression("RND(10)");
    // The upper bound is exclusive: RND(10) may give 0 but must stay below 10.
    for (int i = 0; i < 200; ++i) {
        const long double value = second.Value();
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
    second.SetExpression("RND(10)");
    // One value with a fraction among twenty is enough to show that RND scales a draw and does not
    // return whole numbers only.
    bool fractional = false;
    for (int i = 0; i < 20; ++i) fractional |= std::trunc(second.Value()) != second.Value();
    EXPECT_TRUE(fractional);
    // RND(1.9) becomes 1 times a draw and RND(0.9) becomes 0 times a draw, so the difference stays
    // in [0, 1). Without truncation it could fall below 0 or reach past 1.
    second.SetExpression("RND(1.9)-RND(0.9)");  // the argument is truncated before the draw
    EXPECT_GE(second.Value(), 0);
    EXPECT_LT(second.Value(), 1);
}

}  // namespace
}  // namespace vorn::test
