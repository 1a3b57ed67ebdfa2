// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace vorn {
namespace {

TEST(AssignmentAndCounters, Programs) {
    // A last number, where given, is the count of syntax errors expected. Blanks are dropped from
    // the expression, so "1 2" is 12, but not from the name on the left, so "my var" is refused.
    // "Inc n" holds no keyword as typed and passes as plain text, which leaves n at 0.
    const ProgramCase rows[] = {
        {"blanks removed before compiling", "x := 1 2\nprint x", {}, {"12"}, "ready"},
        {"empty expression is 0", "x := 5\nx :=\nprint x", {}, {"0"}, "ready"},
        {"syntax error stores 0 and goes on", "x := 5\nx := 1+\nprint x", {}, {"0"}, "ready", 1},
        {"no name", ":= 5", {}, {}, "Assign Error"},
        {"name with a blank", "my var := 5", {}, {}, "Assign Error"},
        {"let is part of the name", "let x := 5", {}, {}, "Assign Error"},
        {"names ignore case", "X := 2\nx := x*3\nprint X", {}, {"6"}, "ready"},
        {"evaluation error", "x := 1/0", {}, {}, "Assign Error"},
        {"stored as a double", "x := 1/3\nprint x", {}, {"0.333333333333333"}, "ready"},
        {"inc creates", "inc n\nprint n", {}, {"1"}, "ready"},
        {"dec creates", "dec n\nprint n", {}, {"-1"}, "ready"},
        {"inc name with a blank", "inc n m", {}, {}, "Inc Error"},
        {"dec without a name", "dec ", {}, {}, "Dec Error"},
        {"text before inc is ignored", "zinc n\nzinc n\nprint n", {}, {"2"}, "ready"},
        {"capital counters are plain lines", "Inc n\nINC n\nprint n", {}, {"0"}, "ready"},
    };
    for (const ProgramCase& row : rows) ExpectRuns(row);
}

TEST(InputAndOutput, Programs) {
    // INPUT is recognised in any case but cut out of the line only in lower case, so "X INPUT
    // width" yields no usable name. PRINT takes all the text after its keyword as one name without
    // blanks: "my var" finds myvar, while "x+1" is no variable and prints 0 rather than a sum.
    const ProgramCase rows[] = {
        {"input stores the answer", "x input Enter the width\nprint x", {"2.5"}, {"2.5"}, "ready"},
        {"cancel stores 1", "x input width\nprint x", {}, {"1"}, "ready"},
        {"answer not a number", "x input width\nprint x", {"abc"}, {}, "Input Error"},
        {"answer with another separator", "x input width", {"2,5"}, {}, "Input Error"},
        {"empty name", "input x", {"3"}, {}, "Input Error"},
        {"capital keyword is not cut", "X INPUT width", {"3"}, {}, "Input Error"},
        {"print in any case", "x := 1/4\nprint x\nPRINT x\nPrint x", {}, {"0.25", "0.25", "0.25"}, "ready"},
        {"print name loses its blanks", "myvar := 7\nprint my var", {}, {"7"}, "ready"},
        {"print of no variable is 0", "x := 1\nprint x+1", {}, {"0"}, "ready"},
        {"text before print is ignored", "x := 3\nnow print x", {}, {"3"}, "ready"},
        {"print formats generally", "x := 10^15\nprint x\ny := 0.00001\nprint y", {}, {"1E15", "1E-5"}, "ready"},
        {"output succeeds and shows nothing", "a output total\nprint a", {}, {"0"}, "ready"},
    };
    for (const ProgramCase& row : rows) ExpectRuns(row);
}

TEST_F(ProgramTest, InputShowsTheDialogWithTheCutPrompt) {
    // One answer for each of the three INPUT lines. "input x" uses one up too, as the dialog is
    // shown before the empty name fails the statement.
    host.answers = {"1", "1", "1"};
    Run("x input  Enter the width \ninput x");
    EXPECT_EQ(host.prompts, (std::vector<std::string>{"Enter the width", "x"}));
    host.prompts.clear();
    Run("X INPUT width");
    // With no lower-case keyword to cut at, only the first five characters, "X INP", are dropped
    // from the prompt.
    EXPECT_EQ(host.prompts, std::vector<std::string>{"UT width"});
}

// A console's input can end: INPUT then ends the run instead of storing the Cancel answer for ever.
TEST_F(ProgramTest, InputAtTheEndOfTheInputEndsTheRun) {
    // The host raises its end flag only when asked with no answer left. The first question takes
    // the 4; the second gets the Cancel answer "1" together with the flag, and the flag wins, so x
    // is not overwritten.
    host.answersEnd = true;
    host.answers = {"4"};
    EXPECT_EQ(Run("label ask\nx input km\nprint x\ny := x\ngoto ask"), "end of input");
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"4"});
    EXPECT_EQ(Variable("x"), 4);  // the last answer stays
    EXPECT_EQ(host.prompts.size(), 2u);
}

// A box the user leaves asks for Stop while it is open: the run ends there as after Stop, and the
// answer the host gives is not stored.
TEST_F(ProgramTest, InputLeftByTheUserStopsTheRunAndStoresNothing) {
    host.answers = {"5"};
    int asked = 0;
    host.onAsk = [&] {
        // The request arrives while the second dialog is open, long before a thousand lines have
        // run, so it has to be looked at as soon as the answer returns. The host then answers "1",
        // and km keeps its 5.
        if (++asked == 2) interpreter.Stop1Click();
    };
    EXPECT_EQ(Run("label ask\nkm input Kilometres\nprint km\ngoto ask"), "ready");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(Variable("KM"), 5);
    EXPECT_EQ(interpreter.CurrentLine(), 2);  // right after the INPUT line
}

TEST_F(ProgramTest, NumbersFollowTheHostsDecimalSeparator) {
    // The separator holds for reading and printing alike. In the margin line the comma also parts
    // the two limits, so the text with decimal commas gives no valid high margin.
    host.separator = ',';
    host.answers = {"2,5"};
    EXPECT_EQ(Run("x input width\nprint x\nmargin -0,5, 0,5"), "invalid high margin");
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"2,5"});
}

TEST_F(ProgramTest, AFailingControlLeavesTheStatementsMessage) {
    // The host now throws from the pane, the dialog and the grid. Each statement has to catch this
    // and end the run with its own message, without letting the exception out of the run.
    host.refuse = true;
    host.rows = {{"price", "1"}};
    EXPECT_EQ(Run("x := 1\nprint x"), "Print Error");
    EXPECT_EQ(Run("x input width"), "Input Error");
    EXPECT_EQ(Run("x set price"), "error setting field price");
    EXPECT_EQ(Run("x get price\nprint y"), "Print Error");  // GET only reads the page
    EXPECT_EQ(Variable("x"), 1);
}

TEST_F(ProgramTest, PrintInsertsLinesIntoThePane) {
    // Text already in the pane stays, since a run only adds lines below it.
    host.pane = "earlier\r\n";
    Run("x := 2\nprint x\nprint x");
    EXPECT_EQ(host.pane, "earlier\r\n2\r\n2\r\n");
}

}  // namespace
}  // namespace vorn
