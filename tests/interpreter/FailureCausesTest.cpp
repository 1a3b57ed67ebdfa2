// SPDX-License-Identifier: GPL-3.0-or-later
// Why a statement failed: the status stays the statement's own message, the cause says why.
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "calc/CalculatorComponent.h"
#include "calc/Exceptions.h"
#include "interpreter/FailureCauses.h"
#include "interpreter/Interpreter.h"

namespace vorn {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// One program run with its scripted surroundings, and the three results checked after it: the
// status, the text of the cause and the flag for a missing record.
struct CauseCase {
    const char* program;
    Rows rows;  // empty: the record page as at start-up, five rows without names
    std::vector<std::string> answers;
    std::string status;
    std::string cause;
    // The default lets a row leave this out; only the row that reads a field with no record on
    // show sets it.
    bool noRecordShown = false;
};

// Each field serves a different failure: Qty is empty, while Price holds a comma where the
// expected cause names "." as the decimal separator.
const Rows kItems = {{"Item", "tea"}, {"Unit Price", "2.5"}, {"Qty", ""}, {"Price", "1,5"}};

TEST(FailureCauses, EachFailureKeepsItsStatusAndSaysWhy) {
    // The repeat loop can end only by overflow, as x stays positive: with a long double reaching
    // about 1.2E4932, pass 16 gives 1E4800 and pass 17 goes beyond it. In the last input row the
    // answer "2" is a valid number, so the missing name alone makes it fail.
    const CauseCase kCases[] = {
        {"p get Unit Cost", kItems, {}, "Get Error",
         "no field named \"UnitCost\" (the blanks of \"Unit Cost\" are dropped) (fields: Item, Unit Price, Qty, Price)"},
        {"p set Cost", kItems, {}, "Set Error", "no field named \"Cost\" (fields: Item, Unit Price, Qty, Price)"},
        {"p get Amount", {}, {}, "Get Error", "no record is shown", true},  // each host says how to show one
        {"q get Qty", kItems, {}, "invalid field value in Qty", "the field is empty"},
        {"q get Price", kItems, {}, "invalid field value in Price", "\"1,5\" is not a number (the decimal separator is \".\")"},
        {"x := 1/0", {}, {}, "Assign Error", "division by zero"},
        {"x := 1\nrepeat\nx := x*1E300\nuntil x < 0", {}, {}, "Assign Error", "the result lies beyond the range of numbers"},
        {"my var := 1", {}, {}, "Assign Error", "\"my var\" is no variable name"},
        {"inc n m", {}, {}, "Inc Error", "\"n m\" is no variable name"},
        {"if 1/0 > 1 then a\nlabel a", {}, {}, "comparison error", "division by zero"},
        {"x input width", {}, {"abc"}, "Input Error", "\"abc\" is not a number (the decimal separator is \".\")"},
        {"input x", {}, {"2"}, "Input Error", "the line names no variable before \"input \""},
        // A failure whose message says it all gives no cause.
        {"goto nowhere", {}, {}, "label nowhere not found", ""},
        {"x := 1", {}, {}, "ready", ""},
    };
    for (const CauseCase& row : kCases) {
        SCOPED_TRACE(row.program);
        // A new calculator, host and interpreter for each row keep variables, answers and causes
        // from reaching the next one.
        TkwCalc calc;
        ScriptedHost host;
        if (!row.rows.empty()) host.rows = row.rows;
        host.answers.assign(row.answers.begin(), row.answers.end());
        Interpreter interpreter(calc, host);
        EXPECT_EQ(interpreter.RunProgram(row.program).Status(), row.status);
        EXPECT_EQ(interpreter.CauseOfFailure().text, row.cause);
        EXPECT_EQ(interpreter.CauseOfFailure().noRecordShown, row.noRecordShown);
    }
}

TEST(FailureCauses, NextRunStartsWithoutTheLastCause) {
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    // Both runs must share one interpreter, since a new one would have no earlier cause to drop.
    EXPECT_EQ(interpreter.RunProgram("x := 1/0").Status(), "Assign Error");
    EXPECT_EQ(interpreter.RunProgram("x := 1").Status(), "ready");
    EXPECT_EQ(interpreter.CauseOfFailure().text, "");
}

// The syntax error quotes the expression as the line writes it and its column; no class name.
TEST(FailureCauses, SyntaxErrorQuotesTheTextAsTyped) {
    struct Row {
        const char* line;
        const char* expected;
    };
    // Columns count from 1: in "y := 1+*2" the expression starts at the sixth character. The quote
    // keeps the small q as typed, while the message names the variable as Q.
    const Row kRows[] = {
        {"y := 1+*2", "\"1+*2\" at column 6 does not compile: the engine cannot read \"1+\" and \"2\""},
        {"y := q+1", "\"q+1\" at column 6 does not compile: no variable is named Q"},
        {"y := (1+2", "\"(1+2\" at column 6 does not compile: Missing brackets in expression"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.line);
        TkwCalc calc;
        ScriptedHost host;
        Interpreter interpreter(calc, host);
        std::string cause;
        // Set before the run, because the cause is built while the error is being reported, from
        // the expression the calculator holds then. Each program is a single line, so index 0 is
        // the failing one. If the handler is not called, cause stays empty and the comparison
        // fails.
        calc.SetOnParserError([&](TkwCustomCalc&, const Exception& error) {
            cause = SyntaxErrorCause(error, calc.Expression(), interpreter.ProgramLines[0], calc);
        });
        interpreter.RunProgram(row.line);
        EXPECT_EQ(cause, row.expected);
        // EXPECT_EQ does not end the test, so after a mismatch above this still shows whether a
        // class name slipped into the text.
        EXPECT_EQ(cause.find("ESyntaxError"), std::string::npos);
    }
}

}  // namespace
}  // namespace vorn
