// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace vorn {
namespace {

// Runs small programs through jumps, IF, REPEAT/UNTIL and the margin statements, and checks the
// printed lines and the final status. The table covers the outcomes; the later tests use the
// fixture's interpreter to look at variables, the loop mark and the limits. There is one loop
// mark, not a stack: REPEAT overwrites it and a failed UNTIL resumes at the line after it. Mark
// and limits stay from one run to the next.
TEST(ControlFlow, Programs) {
    // The last two entries of a row are the printed lines and the final status. In "margin
    // limits", d goes from 2 to 1, which is outside -0.5 to 0.5 and loops, then to 0.5, which ends
    // the loop.
    const ProgramCase rows[] = {
        {"if loops back to a label", "label top\ninc n\nif n < 5 then top\nprint n", {}, {"5"}, "ready"},
        {"goto skips lines", "goto end\nprint x\nlabel end", {}, {}, "ready"},
        {"goto name trimmed, label in any case", "goto  End \nprint x\nLABEL end\nprint y", {}, {"0"}, "ready"},
        {"label lines compare whole", "goto end\n  label end\nlabel end \nlabel end // exit", {}, {},
         "label end not found"},
        {"the first of two labels", "goto a\nlabel a\nprint x\nlabel a\ninc x\nprint x", {}, {"0", "1"}, "ready"},
        {"else label must exist whichever branch", "x := 2\nif x>1 then a else b\nlabel a", {}, {},
         "label b not found"},
        {"then label is looked up first", "if x>1 then a else b", {}, {}, "label a not found"},
        {"labels before the condition", "if done then a", {}, {}, "label a not found"},
        {"else taken", "if 1>2 then a else b\nlabel a\nprint a\nlabel b\nprint b", {}, {"0"}, "ready"},
        {"no else falls through", "if 1>2 then a\nprint n\nlabel a", {}, {"0"}, "ready"},
        {"IF at the start of the line", "x := 2\nIF x>1 then a\nprint x\nlabel a", {}, {}, "ready"},
        {"THEN is not then", "if x>1 THEN a\nlabel a", {}, {}, "Missing then keyword"},
        {"then at the end", "if x>1 then", {}, {}, "Missing then keyword"},
        {"else with nothing after it", "if 1>2 then x else\nlabel x else\nprint x", {}, {"0"}, "ready"},
        {"condition failure", "if 1/0>1 then a\nlabel a", {}, {}, "comparison error"},
        {"condition without operator", "if done then a\nlabel a", {}, {}, "invalid expression"},
        {"repeat runs once", "repeat\ninc i\nuntil i >= 3\nprint i", {}, {"3"}, "ready"},
        {"until without operator", "// loop until done", {}, {}, "invalid expression"},
        {"until failure", "until 1/0 > 1", {}, {}, "comparison error"},
        {"margin limits", "margin -0.5, 0.5\nd := 2\nrepeat\nd := d/2\nuntilmargin d\nprint d", {},
         {"0.5"}, "ready"},
        {"margin without comma", "margin 1", {}, {}, "missing margin limit"},
        {"bad low limit", "margin x, 1", {}, {}, "invalid low margin"},
        {"bad high limit first", "margin x, y", {}, {}, "invalid high margin"},
        {"untilmargin of no variable", "untilmargin nosuch\nprint z", {}, {"0"}, "ready"},
        {"untilmargin as a word is until", "until margin d", {}, {}, "invalid expression"},
    };
    for (const ProgramCase& row : rows) ExpectRuns(row);
}

TEST_F(ProgramTest, UntilWithoutRepeatJumpsToTheFirstLine) {
    // No REPEAT has run: the mark is 0 and the loop restarts at the second line.
    EXPECT_EQ(Run("inc a\ninc b\nuntil b >= 3"), "ready");
    EXPECT_EQ(Variable("a"), 1);
    EXPECT_EQ(Variable("b"), 3);
}

TEST_F(ProgramTest, LoopsDoNotNest) {
    // After the inner loop, the outer UNTIL returns to the line after the inner REPEAT.
    // The outer counter is counted once only.
    EXPECT_EQ(Run("repeat\ninc outer\nrepeat\ninc inner\nuntil inner >= 2\nuntil inner >= 5"), "ready");
    // The inner REPEAT at index 2 has replaced the mark, so the outer UNTIL resumes at index 3:
    // inner goes on from 2 to 3, 4 and 5, and index 1 is not run again.
    EXPECT_EQ(Variable("outer"), 1);
    EXPECT_EQ(Variable("inner"), 5);
}

TEST_F(ProgramTest, TheLoopMarkAndTheMarginsSurviveARun) {
    EXPECT_EQ(Run("inc a\nrepeat\nmargin -2, 2"), "ready");
    // The mark is the index of the REPEAT line itself; a jump resumes one line further on.
    EXPECT_EQ(interpreter.RepeatMark, 1);
    EXPECT_EQ(interpreter.LowMargin, -2);
    EXPECT_EQ(interpreter.HighMargin, 2);
    EXPECT_EQ(Run("inc b\nlabel x\ninc c\nuntil c >= 3"), "ready");  // back to the line after index 1
    EXPECT_EQ(Variable("b"), 1);
    EXPECT_EQ(Variable("c"), 3);
}

// The high limit is converted and stored before the low one is tried, so the failure on "x" comes
// after HighMargin has become 1, while LowMargin keeps its initial value.
TEST_F(ProgramTest, AConvertedLimitIsKeptWhenTheOtherFails) {
    EXPECT_EQ(Run("margin x, 1"), "invalid low margin");
    EXPECT_EQ(interpreter.HighMargin, 1);
    EXPECT_EQ(interpreter.LowMargin, -0.1L);
    EXPECT_EQ(Run("margin 1"), "missing margin limit");
    EXPECT_EQ(interpreter.HighMargin, 1);
}

TEST_F(ProgramTest, UntilMarginLoopsWhileOutsideTheLimits) {
    // The double nearest 0.1 lies above the extended upper limit.
    calc.SetVariable("d", 0.1);
    // Messages are handled once per 1000 executed lines and a round takes two lines, so Stop
    // arrives when n is 500.
    host.onMessages = [this] { interpreter.Stop1Click(); };
    EXPECT_EQ(Run("repeat\ninc n\nuntilmargin d"), "ready");  // endless until Stop
    EXPECT_EQ(Variable("n"), 500);
    // Without the Stop handler, the second run has to end through the margin test itself.
    host.onMessages = nullptr;
    EXPECT_EQ(Run("d := 0.05\nrepeat\ninc m\nuntilmargin d"), "ready");
    EXPECT_EQ(Variable("m"), 1);
}

}  // namespace
}  // namespace vorn
