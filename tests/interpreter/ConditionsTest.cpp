// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace vorn {
namespace {

// Feeds comparison texts to EvaluateCondition and checks its truth value, its error text and how
// many syntax errors the calculator raised. The text is cut at one operator and the two sides are
// evaluated in turn by the shared calculator, left first. A side that does not compile counts as 0
// and leaves the error text empty, while a division by zero sets it.
TEST_F(ProgramTest, ConditionsCutAtTheFirstOperatorOfThePriorityList) {
    calc.SetVariable("x", 2);
    calc.SetVariable("a", 1);
    calc.SetVariable("b", 2);
    calc.SetVariable("c", 3);
    struct Row {
        const char* condition;
        bool truth;
        int syntaxErrors;
    };
    const Row rows[] = {
        {"x<>0", true, 0},
        {"x <> 0", true, 0},
        {"x<>2", false, 0},
        {"a<=b", true, 0},          // never split into "<" and "="
        {"b>=b", true, 0},
        {"a=a", true, 0},
        {"a<b", true, 0},
        {"a>b", false, 0},
        {"x >", true, 0},            // an empty side is 0
        {"a + 1 > b", false, 1},     // the left side has blanks: 0 > 2
        {"a < b = c", false, 1},     // cut at "=": 'a < b' does not compile, 0 = 3
        {"0.1+0.2 = 0.3", false, 0}, // exact, in the stored precision
        {"0.1+0.2 > 0.3", true, 0},
        {"-1 < 0", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.condition);
        syntaxErrors = 0;
        // Starts non-empty, so the empty text expected below proves that a successful evaluation
        // clears it.
        std::string errorText = "Ready";
        bool truth = interpreter.EvaluateCondition(row.condition, errorText);
        EXPECT_EQ(errorText, "");
        EXPECT_EQ(truth, row.truth);
        EXPECT_EQ(syntaxErrors, row.syntaxErrors);
    }
}

// The cut at "=" leaves ">b" on the right, which does not compile and so compares as 0.
TEST_F(ProgramTest, ConditionCutAtEqualsComparesWithTheFailedRightSideAsZero) {
    std::string errorText;
    calc.SetVariable("a", 0);
    EXPECT_TRUE(interpreter.EvaluateCondition("a=>b", errorText));  // 0 = 0
    calc.SetVariable("a", 1);
    EXPECT_FALSE(interpreter.EvaluateCondition("a=>b", errorText));
    EXPECT_EQ(errorText, "");
}

TEST_F(ProgramTest, ConditionFailures) {
    std::string errorText;
    interpreter.EvaluateCondition("done", errorText);
    EXPECT_EQ(errorText, "invalid expression");
    interpreter.EvaluateCondition("1/0 > 1", errorText);
    EXPECT_EQ(errorText, "comparison error");
    interpreter.EvaluateCondition("1 > 1/0", errorText);
    EXPECT_EQ(errorText, "comparison error");
}

// The right side is evaluated last, so its text replaces "1" in the calculator.
TEST_F(ProgramTest, ConditionLeavesTheRightSideCompiled) {
    std::string errorText;
    interpreter.EvaluateCondition("1 < x*2", errorText);
    EXPECT_EQ(calc.Expression(), "x*2");
}

}  // namespace
}  // namespace vorn
