// SPDX-License-Identifier: GPL-3.0-or-later
// What a run gives back: how it ended, the line it ended at, and the syntax errors it met on the
// way, each with its line, as the window marks them and vornc names them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScriptedHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"

namespace vorn {
namespace {

// Records the host's syntax-error calls beside the calculator's events, in the order they come.
class ReportingHost : public ScriptedHost {
public:
    void SyntaxError(std::int32_t line, const Exception& error) override {
        calls.push_back("host " + std::to_string(line) + " " + error.Message());
    }
    std::vector<std::string> calls;
};

TEST(RunOutcome, TellsHowTheRunEndedAndWhere) {
    const struct {
        const char* name;
        std::string program;
        RunOutcome::Ending ending;
        std::int32_t line;  // for a failed run
        const char* status;
    } cases[] = {
        {"a run to its end", "x := 1\ninc x\nprint x", RunOutcome::Ending::Finished, -1, "ready"},
        {"no lines", "", RunOutcome::Ending::Finished, -1, "Ready"},
        {"a failing assignment", "x := 1\ny := x/0\nprint y", RunOutcome::Ending::Failed, 1, "Assign Error"},
        {"a failing line run by the loop", "repeat\ninc k\ny := 1/(3-k)\nuntil k >= 5", RunOutcome::Ending::Failed,
         2, "Assign Error"},
        {"a jump to a missing label", "inc k\n\ngoto nowhere\ninc k", RunOutcome::Ending::Failed, 2,
         "label nowhere not found"},
        {"an if whose side fails after a jump", "label top\ninc k\nif 1/(3-k) > 0 then top",
         RunOutcome::Ending::Failed, 2, "comparison error"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TkwCalc calc;
        ScriptedHost host;
        Interpreter interpreter(calc, host);
        const RunOutcome outcome = interpreter.RunProgram(row.program);
        EXPECT_EQ(outcome.ending, row.ending);
        EXPECT_EQ(outcome.Status(), row.status);
        EXPECT_FALSE(outcome.stopped);
        EXPECT_EQ(outcome.executedLines, interpreter.ExecutedLines());
        if (row.ending == RunOutcome::Ending::Failed) {
            EXPECT_EQ(outcome.line, row.line);
            EXPECT_EQ(outcome.message, row.status);
        }
    }
}

TEST(RunOutcome, ListsTheSyntaxErrorsWithTheirLinesAndTellsTheHostAsTheyHappen) {
    TkwCalc calc;
    ReportingHost host;
    Interpreter interpreter(calc, host);
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception& error) { host.calls.push_back("event " + error.Message()); });
    // Line 2 is refused at each of its three executions, from its kept refusal too.
    const RunOutcome outcome = interpreter.RunProgram("x := 1\nrepeat\ny := 2+\ninc k\nuntil k >= 3\nif 1+ > 0 then end\nlabel end");
    EXPECT_EQ(outcome.Status(), "ready");
    // One entry per line, as the window marks a line once.
    ASSERT_EQ(outcome.syntaxErrors.size(), 2u);
    EXPECT_EQ(outcome.syntaxErrors[0].line, 2);
    EXPECT_EQ(outcome.syntaxErrors[1].line, 5);
    const std::string first = outcome.syntaxErrors[0].message, second = outcome.syntaxErrors[1].message;
    EXPECT_FALSE(first.empty());
    // the host first, with the line, then the calculator's own event, at every refusal
    EXPECT_EQ(host.calls, (std::vector<std::string>{"host 2 " + first, "event " + first, "host 2 " + first,
                                                    "event " + first, "host 2 " + first, "event " + first,
                                                    "host 5 " + second, "event " + second}));
    // A text refused outside a run is no run's: neither listed nor told to the host.
    calc.SetExpression("3*");
    EXPECT_EQ(host.calls.size(), 9u);
    EXPECT_EQ(interpreter.RunProgram("inc k").syntaxErrors.size(), 0u);
}

TEST(RunOutcome, ALineWithTwoRefusedTextsKeepsTheLastOnesMessage) {
    TkwCalc calc;
    ReportingHost host;
    Interpreter interpreter(calc, host);
    std::vector<std::string> events;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception& error) { events.push_back(error.Message()); });
    const RunOutcome outcome = interpreter.RunProgram("repeat\ninc k\nif 1+ > 2* then on\nlabel on\nuntil k >= 3");
    ASSERT_EQ(events.size(), 6u);
    ASSERT_NE(events[0], events[1]);
    ASSERT_EQ(outcome.syntaxErrors.size(), 1u);
    EXPECT_EQ(outcome.syntaxErrors[0], (SyntaxErrorMet{2, events.back()}));
}

TEST(RunOutcome, WithoutAnEventBoundARefusedTextFailsItsStatementAndIsNoSyntaxError) {
    TkwCalc calc;
    ReportingHost host;
    Interpreter interpreter(calc, host);
    const RunOutcome outcome = interpreter.RunProgram("inc k\ny := 2+");
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.message, "Assign Error");
    EXPECT_EQ(outcome.line, 1);
    EXPECT_TRUE(outcome.syntaxErrors.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST(RunOutcome, AStopIsToldBesideTheLineItEndedTheRunAfter) {
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    host.onMessages = [&] { interpreter.Stop1Click(); };
    const RunOutcome stopped = interpreter.RunProgram("label top\ninc i\ngoto top");
    EXPECT_EQ(stopped.ending, RunOutcome::Ending::Finished);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.Status(), "ready");
    EXPECT_EQ(stopped.line, 1);  // line 1000 is the 500th "inc i"
    EXPECT_EQ(stopped.executedLines, 1000);
    // A run asked for inside a message round is refused and says so.
    RunOutcome nested;
    nested.ending = RunOutcome::Ending::Finished;
    host.onMessages = [&] { nested = interpreter.RunProgram("inc j"); };
    interpreter.RunProgram("repeat\ninc n\nuntil n >= 1000");
    EXPECT_EQ(nested.ending, RunOutcome::Ending::Refused);
    EXPECT_EQ(nested.Status(), "");
}

}  // namespace
}  // namespace vorn
