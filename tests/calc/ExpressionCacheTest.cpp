// SPDX-License-Identifier: GPL-3.0-or-later
// Assigning a text again reuses its compiled form; everything must stay as if it compiled anew.
#include "CalcTestSupport.h"

#include <vector>

namespace vorn::test {
namespace {

// Assigns texts, changes what could make their compiled forms stale (a new variable, another
// number format, cleared variables), and assigns them again. The cache is seen only through
// values, error classes and events, so a stale form shows up as a wrong result. Each test builds
// its own calculators, and the order of calls inside a test is what sets up the cached state.
TEST(ExpressionCache, NewVariableChangesHowACachedTextReads) {
    TkwCalc calc;
    EXPECT_EQ(Evaluate(calc, "E5"), 0);  // a number while no variable E5 exists
    EXPECT_EQ(Evaluate(calc, "X+1"), 1);
    calc.SetVariable("E5", 7);
    EXPECT_EQ(Evaluate(calc, "E5"), 7);
    EXPECT_EQ(ErrorClassOf(calc, "Q*2"), "ESyntaxError");
    calc.SetVariable("Q", 4);
    EXPECT_EQ(Evaluate(calc, "Q*2"), 8);
}

TEST(ExpressionCache, CurrentFormSurvivesWhenTheCacheIsEmptied) {
    TkwCalc calc;
    calc.SetVariable("X", 3);
    calc.SetExpression("X*2");
    // A name not seen before empties the cache while X*2 is current, and Value is then asked
    // without a new assignment.
    calc.SetVariable("NEW", 1);
    EXPECT_EQ(calc.Value(), 6);
    calc.SetPascalNumberformat(false);
    EXPECT_EQ(calc.Value(), 6);
    calc.SetExpression("X*2");
    EXPECT_EQ(calc.Value(), 6);
}

TEST(ExpressionCache, NumberFormatChangeCompilesAgain) {
    TkwCalc calc;
    EXPECT_EQ(Evaluate(calc, "2.5*2"), 5);
    EXPECT_EQ(ErrorClassOf(calc, "1,5"), "ESyntaxError");
    calc.SetPascalNumberformat(false);
    calc.SetDecimalSeparator(',');
    EXPECT_EQ(ErrorClassOf(calc, "2.5*2"), "ESyntaxError");
    EXPECT_EQ(Evaluate(calc, "1,5"), 1.5);
    calc.SetDecimalSeparator('.');
    EXPECT_EQ(Evaluate(calc, "2.5*2"), 5);
    EXPECT_EQ(ErrorClassOf(calc, "1,5"), "ESyntaxError");
}

TEST(ExpressionCache, FailingTextRaisesItsEventEveryTime) {
    TkwCalc calc;
    std::vector<std::string> events;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception& E) { events.push_back(E.Message()); });
    for (int i = 0; i < 3; ++i) {
        // The good text in between would give 1, so the 0 below shows that the failing text left
        // no earlier form behind.
        calc.SetExpression("X+1");
        calc.SetExpression("2+");
        EXPECT_EQ(calc.Value(), 0);
    }
    EXPECT_EQ(events.size(), 3u);
}

TEST(ExpressionCache, ClearVariablesDropsFormsThatReferToReleasedCells) {
    TkwCalc calc;
    calc.SetVariable("LONGNAME", 2);
    EXPECT_EQ(Evaluate(calc, "LONGNAME*2"), 4);
    // Moves the current text off LONGNAME, leaving the cache as the place where its form could
    // linger.
    calc.SetExpression("1");
    calc.ClearVariables();
    EXPECT_EQ(ErrorClassOf(calc, "LONGNAME*2"), "ESyntaxError");
    calc.SetVariable("LONGNAME", 3);
    EXPECT_EQ(Evaluate(calc, "LONGNAME*2"), 6);
}

TEST(ExpressionCache, RandomDrawsAndValuesAreAsIfCompiledAnew) {
    TkwCalc fresh, cached;
    std::vector<long double> expected, seen;
    for (int i = 0; i < 50; ++i) {
        const std::string text = i % 2 ? "RND(10)+X" : "RANDOM(0)*2";
        fresh.SetX(i);
        fresh.ClearVariables();  // empties the cache: every assignment compiles
        fresh.SetVariable("X", i);
        expected.push_back(Evaluate(fresh, text));
        cached.SetVariable("X", i);
        seen.push_back(Evaluate(cached, text));
    }
    EXPECT_EQ(seen, expected);
}

TEST(ExpressionCache, ManyDistinctTextsStayCorrect) {
    TkwCalc calc;
    calc.SetVariable("X", 1);
    // The second round assigns the same 20000 texts again; with X = 1, "X+7" must give 8 both
    // times.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(Evaluate(calc, "X+" + std::to_string(i)), 1 + i);
}

}  // namespace
}  // namespace vorn::test
