// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator component: variables by reference, the parser-error event, the lifecycle.
#include "CalcTestSupport.h"

#include <vector>

namespace vorn::test {
namespace {

TEST(Calculator, NothingCompiledGivesZero) {
    TkwCalc calc;
    EXPECT_EQ(calc.Value(), 0);
    int events = 0;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { ++events; });
    // An empty text means there is nothing to compile and is no syntax error, so the handler stays
    // silent and the value is 0.
    calc.SetExpression("");
    EXPECT_EQ(calc.Value(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(calc.Dump(), "");
}

TEST(Calculator, ParserErrorGoesToTheBoundHandlerOnce) {
    TkwCalc calc;
    std::vector<std::string> seen;
    TkwCustomCalc* sender = nullptr;
    calc.SetOnParserError([&](TkwCustomCalc& Sender, const Exception& E) {
        sender = &Sender;
        seen.push_back(std::string(E.ClassName()) + ":" + E.Message());
    });
    // This one compiles and raises no event; it gives the failing call below a compiled form to
    // release.
    calc.SetExpression("X+1");
    calc.SetExpression("2+");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "ESyntaxError:Error parsing expression:\r2+");
    // The handler receives the calculator itself and not a copy, so one handler can tell several
    // calculators apart.
    EXPECT_EQ(sender, &calc);
    EXPECT_EQ(calc.Expression(), "2+");
    EXPECT_EQ(calc.Value(), 0);  // the previous form was released first
    calc.SetExpression("1E999");  // a platform error takes the same road
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "EOverflow:Floating point overflow");
    // The text is well formed and compiles. The division fails only in Value(), which throws to
    // its caller even though a handler is bound.
    calc.SetExpression("1/0");  // evaluation errors never go to the handler
    EXPECT_THROW(calc.Value(), EZeroDivide);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Calculator, WithoutHandlerTheErrorReachesTheCaller) {
    TkwCalc calc;
    calc.SetExpression("X+1");
    ExpectThrowMessage<ESyntaxError>([&] { calc.SetExpression("2+"); },
                                     "Error parsing expression:\r2+");
    // The exception leaves the calculator usable: it holds the new text, and the old compiled form
    // is gone.
    EXPECT_EQ(calc.Expression(), "2+");
    EXPECT_EQ(calc.Value(), 0);
}

TEST(Calculator, CompiledFormSeesLaterChangesOfVariables) {
    TkwCalc calc;
    calc.SetVariable("x", 5);
    calc.SetExpression("X*2");
    EXPECT_EQ(calc.Value(), 10);
    calc.SetVariable("X", 7);
    EXPECT_EQ(calc.Value(), 14);
    // The setter and the name X reach the same field, so the form compiled above gives 1.5 * 2 = 3
    // without a new compilation.
    calc.SetX(1.5);
    EXPECT_EQ(calc.Value(), 3);
    calc.SetVariable("Speed", 3);
    calc.SetExpression("speed");
    EXPECT_EQ(calc.Dump(), "0\n");
    // Another spelling of the same variable: the name is matched without regard to case, and the
    // compiled form sees the 4 at once.
    calc.SetVariable("SPEED", 4);
    EXPECT_EQ(calc.Value(), 4);
    calc.SetA(2);
    EXPECT_EQ(calc.GetVariable("a"), 2);
    calc.SetExpression("A+1");
    EXPECT_EQ(calc.Value(), 3);
}

TEST(Calculator, VariablesHoldDoubles) {
    TkwCalc calc;
    calc.SetVariable("A", 1.1L);
    // The long double is rounded to double when stored, so the value read back equals 1.1 and not
    // 1.1L.
    EXPECT_EQ(calc.GetVariable("a"), static_cast<long double>(1.1));
    EXPECT_EQ(calc.A(), 1.1);
    // 1e400 lies beyond the largest double, about 1.8e308, and is refused instead of being stored
    // as infinity.
    EXPECT_THROW(calc.SetVariable("B", 1e400L), EOverflow);
    EXPECT_EQ(calc.GetVariable("Q"), 0);
    EXPECT_EQ(ErrorClassOf(calc, "Q+1"), "ESyntaxError");  // reading never creates a variable
}

TEST(Calculator, BadNamesAreRefusedWithTheUpperCaseName) {
    struct Row {
        const char* name;
        const char* message;
    };
    // A name may not be empty, begin with a digit or contain a space or a hyphen. The "é" is
    // refused as well, and its message keeps the small letter while ASCII letters are raised.
    const Row rows[] = {{"2X", "2X"}, {"my var", "MY VAR"}, {"", ""}, {"a-b", "A-B"}, {"é", "é"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TkwCalc calc;
        ExpectThrowMessage<EBadName>([&] { calc.SetVariable(row.name, 1); }, row.message);
    }
    TkwCalc calc;
    EXPECT_NO_THROW(calc.SetVariable("_tmp1", 1));
    // The name of a function is no obstacle to a variable.
    EXPECT_NO_THROW(calc.SetVariable("SIN", 1));
    EXPECT_NO_THROW(calc.SetVariable("PI", 1));
}

TEST(Calculator, ChangingTheNumberFormatTakesEffectAtTheNextCompilation) {
    TkwCalc calc;
    calc.SetExpression("1.5*2");
    calc.SetPascalNumberformat(false);
    calc.SetDecimalSeparator(',');
    EXPECT_EQ(calc.Value(), 3);  // not compiled again
    // The helper compiles the same text again, now under the new settings, and the point that
    // worked before is a syntax error.
    EXPECT_EQ(ErrorClassOf(calc, "1.5*2"), "ESyntaxError");
    EXPECT_EQ(Evaluate(calc, "1,5*2"), 3);
}

TEST(Calculator, ClearVariablesRemovesEveryVariableAndTheCompiledForm) {
    TkwCalc calc;
    calc.SetVariable("A", 4);
    calc.SetVariable("LONGNAME", 5);
    calc.SetExpression("A+LONGNAME");
    // This releases the names, the expression text and the compiled form, but does not reset the
    // fields behind built-in names such as A.
    calc.ClearVariables();
    EXPECT_EQ(calc.Expression(), "");
    EXPECT_EQ(calc.Value(), 0);
    EXPECT_EQ(calc.GetVariable("A"), 0);
    EXPECT_EQ(calc.A(), 4);  // the field keeps its value
    EXPECT_EQ(ErrorClassOf(calc, "A+1"), "ESyntaxError");
    EXPECT_EQ(ErrorClassOf(calc, "LONGNAME"), "ESyntaxError");
    calc.SetVariable("a", 6);  // bound to the same field again
    EXPECT_EQ(calc.A(), 6);
    EXPECT_EQ(Evaluate(calc, "A+1"), 7);
    // LONGNAME has no field of its own, so its 5 is gone for good, and reading it gives 0 like any
    // unknown name.
    EXPECT_EQ(calc.GetVariable("LONGNAME"), 0);
}

TEST(Calculator, VariableNamesAreTheVariablesUpperCasedAndSorted) {
    TkwCalc calc;
    EXPECT_EQ(calc.VariableNames(), (std::vector<std::string>{"A", "B", "C", "D", "E", "T", "X", "Y"}));
    calc.SetVariable("total", 1);
    calc.SetVariable("Bz", 2);
    calc.SetVariable("TOTAL", 3);  // the same variable
    // BZ sorts between B and C, and TOTAL appears once although it was set under two spellings.
    EXPECT_EQ(calc.VariableNames(),
              (std::vector<std::string>{"A", "B", "BZ", "C", "D", "E", "T", "TOTAL", "X", "Y"}));
    calc.ClearVariables();
    EXPECT_TRUE(calc.VariableNames().empty());
}

TEST(Calculator, BareCalculatorHasNoFunctionsAndNoVariables) {
    TkwCustomCalc calc;
    EXPECT_EQ(ErrorClassOf(calc, "A+1"), "ESyntaxError");
    // A has to exist first, so that the error from SIN(A) can only be due to the missing function.
    calc.SetVariable("A", 1);
    EXPECT_EQ(ErrorClassOf(calc, "SIN(A)"), "ESyntaxError");
    EXPECT_EQ(Evaluate(calc, "A+1"), 2);
    EXPECT_TRUE(calc.PascalNumberformat());
}

TEST(Calculator, VariableNamesAreTheHeldNamesUpperCaseAndSorted) {
    TkwCalc calc;
    using Names = std::vector<std::string>;
    EXPECT_EQ(calc.VariableNames(), (Names{"A", "B", "C", "D", "E", "T", "X", "Y"}));
    calc.SetVariable("count", 1);
    calc.SetVariable("_Z9", 2);
    // The underscore sorts last because its character code, 95, is above that of Z, 90.
    EXPECT_EQ(calc.VariableNames(), (Names{"A", "B", "C", "COUNT", "D", "E", "T", "X", "Y", "_Z9"}));
    calc.ClearVariables();
    EXPECT_TRUE(calc.VariableNames().empty());
}

TEST(Calculator, FreeExpressionKeepsTheText) {
    TkwCalc calc;
    calc.SetExpression("1+2");
    // Only the compiled form goes, so the value is 0 and not 3; ClearVariables() would empty the
    // text too.
    calc.FreeExpression();
    EXPECT_EQ(calc.Expression(), "1+2");
    EXPECT_EQ(calc.Value(), 0);
}

}  // namespace
}  // namespace vorn::test
