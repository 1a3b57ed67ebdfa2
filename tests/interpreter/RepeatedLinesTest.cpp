// SPDX-License-Identifier: GPL-3.0-or-later
// A line that runs again reuses the calculator's lookups for its names and texts; whatever
// changes the calculator between two executions must still be seen as if looked up anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "interpreter/NumberText.h"

namespace vorn {
namespace {

using namespace std::string_literals;

TEST(Runner, LinesThatRunAgainSeeVariablesCreatedMeanwhile) {
    const ProgramCase rows[] = {
        // "q*2" fails (an event, and 0) until "q" exists; then it reads it.
        {"a failing text works once its variable exists",
         "repeat\ninc k\ny := q*2\nprint y\nq := k\nuntil k >= 3", {}, {"0", "2", "4"}, "ready", 1},
        // "E5" is a number until a variable of that name exists.
        {"a number becomes a variable", "repeat\ninc k\nv := E5+k\nprint v\nE5 := 100\nuntil k >= 2", {},
         {"1", "102"}, "ready"},
        {"a failing text raises its event at every execution",
         "repeat\ninc k\ny := 1+\nuntil k >= 4\nprint y", {}, {"0"}, "ready", 4},
        // "E5+9" is 9 in the first round and 13 once E5 exists.
        {"a condition side that changes its reading",
         "repeat\ninc k\nif k < 2 then test\nE5 := 4\nlabel test\nuntil k >= E5+9\nprint k", {}, {"13"}, "ready"},
        {"a name counted before it exists", "repeat\ninc n\nuntil n >= 3\nprint n\ndec n\nprint n", {},
         {"3", "2"}, "ready"},
    };
    for (const ProgramCase& row : rows) ExpectRuns(row);
}

TEST_F(ProgramTest, VariablesClearedDuringARunAreCreatedAnew) {
    // Line 1000 is the UNTIL of the 333rd round; the window's message loop clears the variables.
    bool cleared = false;
    host.onMessages = [&] {
        if (!cleared) calc.ClearVariables();
        cleared = true;
    };
    EXPECT_EQ(Run("repeat\ninc n\ntotal := total+n\nuntil n >= 600\nprint n\nprint total"), "ready");
    // "total+n" fails in the first round and again in the first round after the clearing (0);
    // then n counts from 1 again and the total sums 2 to 600.
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"600", "180299"}));
    EXPECT_EQ(syntaxErrors, 2);
}

TEST_F(ProgramTest, ANumberFormatChangedDuringARunIsSeenByTheNextExecution) {
    host.onMessages = [&] {
        calc.SetPascalNumberformat(false);
        calc.SetDecimalSeparator(',');
    };
    // Line 1000 is the UNTIL of the 333rd round: the 67 rounds after it read "2.5*2" with a comma.
    EXPECT_EQ(Run("repeat\ninc n\ny := 2.5*2\nuntil n >= 400\nprint y"), "ready");
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"0"});
    EXPECT_EQ(syntaxErrors, 67);
    calc.SetPascalNumberformat(true);
    EXPECT_EQ(Run("y := 2.5*2\nprint y"), "ready");
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"0", "5"}));
}

TEST_F(ProgramTest, RandomDrawsComeAsFromACalculatorThatCompilesEveryTime) {
    EXPECT_EQ(Run("repeat\ninc k\nr := RND(1000)+RANDOM(0)*k\nprint r\nuntil k >= 20"), "ready");
    TkwCalc fresh;
    std::vector<std::string> expected;
    for (int k = 1; k <= 20; ++k) {
        fresh.SetVariable("K", k);
        fresh.SetPascalNumberformat(k % 2 == 0);  // empties its store of compiled forms
        fresh.SetExpression("RND(1000)+RANDOM(0)*K");
        expected.push_back(FormatNumber(fresh.Value(), '.'));
    }
    EXPECT_EQ(host.OutputLines(), expected);
}

}  // namespace
}  // namespace vorn
