// SPDX-License-Identifier: GPL-3.0-or-later
// The program runner of the C++ API: a program prepared once and run with a host that answers
// INPUT and receives PRINT, GET and SET; the outcome as the window shows it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "vorn/vorn.hpp"

namespace {

using namespace vorn::api;

TEST(ProgramApi, RunsWithARecordAndInputAndGivesTheOutcome) {
    Calculator calc;
    Program program(calc,
                    "price get price\n"
                    "n input how many\n"
                    "total := price*n\n"
                    "total set total\n"
                    "print total\n");
    RecordHost host;
    host.record = {{"Price", "2.5"}, {"Total", ""}};
    host.input = {"4"};
    ProgramOutcome outcome = program.Run(host);
    EXPECT_EQ(outcome.status, "ready");
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.printed, std::vector<std::string>{"10"});
    EXPECT_EQ(host.record[1].second, "10");
    EXPECT_EQ(calc.GetVariable("TOTAL"), 10);

    // The prepared program runs again; INPUT has no answer left now.
    outcome = program.Run(host);
    EXPECT_EQ(outcome.status, "end of input");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.line, 1);
}

TEST(ProgramApi, FailingStatementsGiveTheirMessageLineAndCause) {
    Calculator calc;
    struct Case {
        const char* text;
        const char* status;
        int line;
    };
    const Case cases[] = {
        {"x := 1\nx get amount\n", "Get Error", 1},
        {"y := 1/0\n", "Assign Error", 0},
        {"goto nowhere\n", "label nowhere not found", 0},
        {"", "Ready", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordHost host;
        host.record = {{"Item", "pen"}};
        const ProgramOutcome outcome = RunProgram(calc, c.text, host);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.line, c.line);
    }
    RecordHost host;
    host.record = {{"Item", "pen"}};
    EXPECT_NE(RunProgram(calc, "x get amount\n", host).cause.find("Item"), std::string::npos);
}

TEST(ProgramApi, SyntaxErrorsAreListedAndTheRunGoesOn) {
    Calculator calc;
    const ProgramOutcome outcome = Program(calc, "a := 2+\nb := 5\nprint b\n").Run();
    EXPECT_EQ(outcome.status, "ready");
    ASSERT_EQ(outcome.syntaxErrors.size(), 1u);
    EXPECT_EQ(outcome.syntaxErrors[0].line, 0);
    EXPECT_EQ(outcome.syntaxErrors[0].message.rfind("Error parsing expression:\r", 0), 0u);
    EXPECT_EQ(outcome.printed, std::vector<std::string>{"5"});
    // Outside a run the calculator raises again.
    EXPECT_THROW(calc.Compile("2+"), ESyntaxError);
}

TEST(ProgramApi, HostStopsALoopThatNeverEnds) {
    Calculator calc;
    RecordHost host;
    host.lineLimit = 5000;
    const ProgramOutcome outcome = RunProgram(calc, "label top\ninc i\ngoto top\n", host);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.status, "ready");
    EXPECT_EQ(outcome.executedLines, 5000);
}

// A host whose calls fail: the statement fails with its own message; a failing stop question
// stops the run.
class FailingHost : public RecordHost {
public:
    void Print(std::string_view) override { throw std::runtime_error("pane gone"); }
    bool ShouldStop(std::int64_t) override { throw std::runtime_error("no answer"); }
};

TEST(ProgramApi, HostThatThrowsFailsTheStatementNotTheProcess) {
    Calculator calc;
    FailingHost host;
    EXPECT_EQ(RunProgram(calc, "print 1\n", host).status, "Print Error");
    const ProgramOutcome looping = RunProgram(calc, "label top\ngoto top\n", host);
    EXPECT_TRUE(looping.stopped);
}

}  // namespace
