// SPDX-License-Identifier: GPL-3.0-or-later
// The C++ API's calculator and expressions: variables by reference, the error classes with the
// engine's messages, copies that share nothing, the function list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "vorn/vorn.hpp"

namespace {

using namespace vorn::api;

// Checks the calculator through compiled expressions, one-off evaluations and the errors both
// give. An Expression looks its variables up in the calculator's cells when it is called, so the
// tests compile once, change or clear variables and call again. Tests that need a calculator make
// their own, so no variable or number format passes from one to the next. A failure arrives either
// as a typed exception or, through the Evaluate overload that takes an ErrorCode, as a code beside
// NaN.
TEST(CalculatorApi, CompiledExpressionSeesLaterVariableValues) {
    Calculator calc;
    calc.SetVariable("x", 5);
    // The variable was set as x and is compiled as X: both spellings reach one cell.
    Expression twice = calc.Compile("X*2");
    EXPECT_EQ(twice(), 10);
    calc.SetVariable("X", 7);
    EXPECT_EQ(twice(), 14);
    // A variable created after the compilation leaves the expression as it was.
    calc.SetVariable("LATER", 1);
    EXPECT_EQ(twice(), 14);
    calc.SetVariable("x", 1.1);
    EXPECT_EQ(calc.GetVariable("X"), 1.1);
    // Exact comparison holds because doubling a double only changes its exponent, so 1.1*2 is the
    // double nearest to 2.2.
    EXPECT_EQ(twice(), 2.2);
}

TEST(CalculatorApi, ValuesAreStepsOfDoubles) {
    Calculator calc;
    // Each step is stored as a double: 0.1+0.2 is the double sum, not the decimal 0.3.
    EXPECT_EQ(calc.Evaluate("0.1+0.2"), 0.1 + 0.2);
    EXPECT_EQ(calc.Evaluate("2^10"), 1024);
    // The remainder takes the sign of the dividend: 7 = (-2)*(-3) + 1. A floored division would
    // give -1.
    EXPECT_EQ(calc.Evaluate("7MOD-2"), 1);
    EXPECT_EQ(calc.Evaluate(""), 0);
    EXPECT_NEAR(calc.Evaluate("SIN(PI/2)"), 1, 1e-15);
}

// One failing text and the ways a caller can recognise its error, each checked separately.
struct ErrorCase {
    const char* text;
    ErrorCode code;
    const char* className;
    const char* message;  // null: only its start is fixed
};

TEST(CalculatorApi, EngineErrorsKeepTheirClassAndExactMessage) {
    // Division by zero has two classes: 1/0 fails as floating point, while 7MOD0.5 fails as
    // whole-number division because 0.5 counts there as 0.
    const ErrorCase cases[] = {
        {"1/0", ErrorCode::ZeroDivide, "EZeroDivide", "Floating point division by zero"},
        {"0/0", ErrorCode::InvalidOp, "EInvalidOp", "Invalid floating point operation"},
        {"EXP(1000)", ErrorCode::Overflow, "EOverflow", "Floating point overflow"},
        {"7MOD0.5", ErrorCode::DivByZero, "EDivByZero", "Division by zero"},
        {"1 + 2", ErrorCode::ExpressionHasBlanks, "EExpressionHasBlanks", "Expression has blanks"},
        {"(1+2", ErrorCode::MissMatchingBracket, "EMissMatchingBracket", "Missing brackets in expression"},
        {"2+", ErrorCode::SyntaxError, "ESyntaxError", nullptr},
        {"Q+1", ErrorCode::SyntaxError, "ESyntaxError", nullptr},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        Calculator calc;
        try {
            calc.Evaluate(c.text);
            // Reached only when Evaluate did not throw. It records the failure without throwing,
            // so the handler below stays out of it.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_STREQ(e.ClassName(), c.className);
            if (c.message) EXPECT_STREQ(e.what(), c.message);
            else EXPECT_EQ(std::string(e.what()).rfind("Error parsing expression:\r", 0), 0u) << e.what();
        }
    }
}

TEST(CalculatorApi, ErrorClassesFormOneHierarchy) {
    Calculator calc;
    EXPECT_THROW(calc.Evaluate("1/0"), EZeroDivide);
    EXPECT_THROW(calc.Compile("2+"), ESyntaxError);
    // EXPECT_THROW also accepts derived classes, so the same text passing for both types shows
    // that ESyntaxError derives from EMathParserError.
    EXPECT_THROW(calc.Compile("2+"), EMathParserError);
    EXPECT_THROW(calc.SetVariable("2x", 1), EBadName);
    try {
        calc.SetVariable("my var", 1);
        ADD_FAILURE() << "no error";
    } catch (const EMathParserError& e) {
        EXPECT_STREQ(e.what(), "MY VAR");
    }
    EXPECT_FALSE(calc.HasVariable("MY VAR"));
    // The non-throwing evaluation gives the code and NaN.
    Expression divide = calc.Compile("1/X");
    // Starts at a code that neither evaluation should give, so a call that left it unwritten would
    // be noticed.
    ErrorCode code = ErrorCode::Other;
    EXPECT_TRUE(std::isnan(divide.Evaluate(code)));
    EXPECT_EQ(code, ErrorCode::ZeroDivide);
    calc.SetVariable("X", 4);
    EXPECT_EQ(divide.Evaluate(code), 0.25);
    EXPECT_EQ(code, ErrorCode::None);
    // Raise gives back the class of a code, for bindings.
    EXPECT_THROW(Raise(ErrorCode::Overflow, "Floating point overflow"), EOverflow);
}

TEST(CalculatorApi, ClearedVariablesMakeAKeptExpressionFailAsTheEngineDoes) {
    Calculator calc;
    calc.SetVariable("TOTAL", 3);
    Expression e = calc.Compile("TOTAL+A");
    // A was never set here, yet it compiles and reads as 0: a new calculator already has it.
    EXPECT_EQ(e(), 3);
    calc.ClearVariables();
    EXPECT_TRUE(calc.VariableNames().empty());
    EXPECT_THROW(e(), ESyntaxError);
    calc.SetVariable("TOTAL", 1);
    calc.SetVariable("A", 2);
    EXPECT_EQ(e(), 3);
}

TEST(CalculatorApi, CopiesHoldTheVariablesButShareNoCell) {
    Calculator calc;
    calc.SetVariable("RATE", 0.5);
    calc.SetVariable("X", 2);
    Calculator copy = calc;
    Expression inCopy = copy.Compile("RATE*X");
    EXPECT_EQ(inCopy(), 1);
    calc.SetVariable("RATE", 10);
    // Still 0.5*2; a shared RATE cell would give 10*2 = 20.
    EXPECT_EQ(inCopy(), 1);
    EXPECT_EQ(copy.VariableNames(), calc.VariableNames());

    // A calculator that cleared its variables is copied without them.
    calc.ClearVariables();
    Calculator cleared = calc;
    // A new calculator would accept A+1, so the error shows that copying does not bring the
    // starting variables back.
    EXPECT_THROW(cleared.Compile("A+1"), ESyntaxError);
}

TEST(CalculatorApi, ExpressionOutlivesItsCalculatorHandle) {
    std::function<double()> later;
    {
        Calculator calc;
        calc.SetVariable("K", 3);
        Expression e = calc.Compile("K*K");
        // The lambda holds its own copy of e, which must keep K's cell alive after calc is
        // destroyed at the closing brace.
        later = [e]() mutable { return e(); };
    }
    EXPECT_EQ(later(), 9);
}

TEST(CalculatorApi, NumberFormatOfTheLocaleReadsItsSeparator) {
    Calculator calc;
    EXPECT_EQ(calc.Evaluate("1.5"), 1.5);
    calc.SetPascalNumberformat(false);
    calc.SetDecimalSeparator(',');
    EXPECT_EQ(calc.Evaluate("1,5"), 1.5);
    EXPECT_THROW(calc.Evaluate("1.5"), EMathParserError);
}

TEST(CalculatorApi, FunctionListNamesEveryFunctionWithItsArguments) {
    const std::vector<FunctionInfo> functions = Functions();
    ASSERT_EQ(functions.size(), 31u);
    EXPECT_EQ(functions.front().name, "TAN");
    EXPECT_EQ(functions[23].name, "RANDOM");
    EXPECT_EQ(functions[24].name, "MAX");
    EXPECT_EQ(functions.back().name, "ARG");
    Calculator calc;
    for (const FunctionInfo& f : functions) {
        SCOPED_TRACE(f.name);
        // Compares addresses inside the vector, so f must stay a reference. Entries 0 to 23 take
        // one argument, 24 to 30 take two.
        EXPECT_EQ(f.arguments, &f < &functions[24] ? 1 : 2);
        EXPECT_EQ(f.signature.rfind(f.name + "(", 0), 0u);
        EXPECT_FALSE(f.description.empty());
        // Every listed function compiles with its count of arguments.
        EXPECT_NO_THROW(calc.Compile(f.name + (f.arguments == 1 ? "(1)" : "(1,2)")));
    }
}

TEST(CalculatorApi, VersionIsTheProjects) { EXPECT_STREQ(Version(), VORN_TEST_VERSION); }

}  // namespace
