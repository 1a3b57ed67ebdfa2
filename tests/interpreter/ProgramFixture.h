// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs small programs on a fresh calculator, bound like the window's: a parser error is counted
// and shows "Syntax Error" until the run's outcome replaces it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"

namespace vorn {

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        calc.SetOnParserError([this](TkwCustomCalc&, const Exception&) {
            ++syntaxErrors;
            status = "Syntax Error";
        });
    }

    std::string Run(const std::string& program) {
        outcome = interpreter.RunProgram(program);
        status = outcome.Status();
        return status;
    }

    long double Variable(const std::string& name) { return calc.GetVariable(name); }

    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter{calc, host};
    int syntaxErrors = 0;
    RunOutcome outcome;  // of the last Run
    std::string status;
};

// One program with its scripted answers, the lines it prints and the status it ends with.
struct ProgramCase {
    const char* name;
    std::string program;
    std::vector<std::string> answers;
    std::vector<std::string> printed;
    std::string status;
    int syntaxErrors = 0;
};

inline void ExpectRuns(const ProgramCase& row) {
    SCOPED_TRACE(row.name);
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    int syntaxErrors = 0;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { ++syntaxErrors; });
    host.answers.assign(row.answers.begin(), row.answers.end());
    EXPECT_EQ(interpreter.RunProgram(row.program).Status(), row.status);
    EXPECT_EQ(host.OutputLines(), row.printed);
    EXPECT_EQ(syntaxErrors, row.syntaxErrors);
}

}  // namespace vorn
