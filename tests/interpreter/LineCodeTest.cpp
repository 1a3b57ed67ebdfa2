// SPDX-License-Identifier: GPL-3.0-or-later
// From its third execution on a line runs from its executable form, in the run loop itself. A run
// with a Debugging attached (and no listener) takes every line through its handler, so each
// program below runs both ways and everything a caller can see must agree: the outcome, the
// printed lines, the counter, the calculator's text and compiled form, every variable's bits,
// and what the message loop sees while the run goes on.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Debugging.h"
#include "interpreter/Interpreter.h"

namespace vorn {
namespace {

struct Observed {
    std::string status;
    std::vector<std::string> printed;
    std::int32_t programCounter = 0;
    std::int32_t repeatMark = 0;
    std::int64_t executedLines = 0;
    std::string expression, dump;
    std::vector<std::pair<std::string, std::uint64_t>> variables;  // name, the double's bits
    std::vector<std::string> atMessages;  // counter, text and a variable, at each message round
    int syntaxErrors = 0;

    bool operator==(const Observed&) const = default;
};

// newNames: the message loop creates a variable at every round, so every line's form goes stale.
Observed RunObserved(const std::string& program, bool throughHandlers, bool newNames = false) {
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    Debugging debugging(interpreter, calc);
    if (throughHandlers) debugging.Attach();
    Observed seen;
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { ++seen.syntaxErrors; });
    host.onMessages = [&] {
        if (newNames) calc.SetVariable("fresh" + std::to_string(host.messageRounds), 1);
        seen.atMessages.push_back(std::to_string(interpreter.CurrentLine()) + " " + calc.Expression() + " " +
                                  std::to_string(std::bit_cast<std::uint64_t>(static_cast<double>(calc.GetVariable("K")))));
    };
    const RunOutcome outcome = interpreter.RunProgram(program);
    seen.status = outcome.Status();
    seen.printed = host.OutputLines();
    seen.programCounter = outcome.line;
    seen.repeatMark = interpreter.RepeatMark;
    seen.executedLines = interpreter.ExecutedLines();
    seen.expression = calc.Expression();
    seen.dump = calc.Dump();
    for (const std::string& name : calc.VariableNames())
        seen.variables.emplace_back(name, std::bit_cast<std::uint64_t>(static_cast<double>(calc.GetVariable(name))));
    return seen;
}

std::string DistinctLines(int count) {
    std::string body;
    for (int k = 0; k < count; ++k)
        body += "y" + std::to_string(k) + " := y" + std::to_string(k) + "+i*(" + std::to_string(k + 2) + ")\n";
    return "repeat\ninc i\n" + body + "until i >= 7\nprint y0\nprint y" + std::to_string(count - 1);
}

TEST(LineCode, LinesRunByTheLoopAgreeWithTheirHandlers) {
    const struct {
        const char* name;
        std::string program;
        const char* status;
    } cases[] = {
        // INC, assignment and UNTIL run as one form; the rounds of messages after lines 1000,
        // 2000 and 3000 fall after each of the three in turn
        {"the canonical loop", "i := 0\nx := 0\nrepeat\ninc i\nx := x+i*2\nuntil i >= 5000\nprint x", "ready"},
        // 1+2^-53+2^-70 lands on a double's midpoint in extended precision: INC rounds twice.
        {"inc rounds its extended sum", "x := 0.5^53+0.5^70\nrepeat\ninc k\nx := x\ninc x\ndec x\nprint x\nuntil k >= 4",
         "ready"},
        {"inc and dec at the ends of the range",
         "b := 1.7976931348623157E308\nc := -b\nrepeat\ninc k\ninc b\ndec c\nuntil k >= 3\nprint b\nprint c", "ready"},
        {"an assignment fails at its third execution", "repeat\ninc k\ny := 1/(3-k)\nprint y\nuntil k >= 5",
         "Assign Error"},
        {"an assignment overflows", "x := 1\nrepeat\ninc k\nx := x*1E300\nuntil k >= 9", "Assign Error"},
        {"a condition's left side fails", "repeat\ninc k\nuntil 1/(4-k) > 9", "comparison error"},
        {"a condition's right side fails", "repeat\ninc k\nuntil k >= 9+1/(4-k)", "comparison error"},
        {"every comparison, between cells and between expressions",
         "repeat\ninc a\nuntil a = 4\n"
         "c := 1\nrepeat\ninc b\nif b >= 4 then set\nc := b\nlabel set\nuntil b <> c\n"
         "repeat\ninc d\nuntil (d-1)*(d-2)*(d-3) <> 0\n"
         "f := 9\nrepeat\ndec f\nuntil f <= 5\n"
         "repeat\ninc g\nuntil g+0 >= 4\n"
         "repeat\ninc h\nuntil 4 < h\n"
         "repeat\ninc j\nuntil j*1 > 4\n"
         "repeat\ninc m\nuntil m-4 = 0\n"
         "repeat\ndec n\nuntil n < 0-3\n"
         "print a+b+d+f+g+h+j+m+n",
         "ready"},
        {"single cells assigned", "repeat\ninc k\ny := k\nz := 7\nw := E\nuntil k >= 3\nprint y\nprint z", "ready"},
        {"goto and labels", "label top\ninc k\n// a comment\nif k >= 5 then out\ngoto top\nlabel out\nprint k",
         "ready"},
        {"a goto to a missing label", "repeat\ninc k\nif k < 3 then on\ngoto nowhere\nlabel on\nuntil k >= 9",
         "label nowhere not found"},
        {"a variable created in the third round",
         "repeat\ninc k\nif k < 3 then skip\nz := k+z\nlabel skip\nx := z*2+k\nuntil k >= 6\nprint x", "ready"},
        {"a refused text in a loop", "repeat\ninc k\ny := 1+\nuntil k >= 4\nprint y", "ready"},
        {"printed lines between", "repeat\ninc k\nx := x+k/3\nprint x\nuntil k >= 400", "ready"},
        {"many distinct lines", DistinctLines(300), "ready"},
        // IF lines run by the loop: between cells and expressions, with and without else, a jump
        // to the line before, a side that fails, an IF whose condition holds no comparison.
        {"if loops of every shape",
         "label a\ninc a\nif a < 4 then a\n"
         "label b\ninc b\nif b*1 >= 4 then bout else b\nlabel bout\n"
         "label c\ninc c\nif 3 >= c then c else cout\nlabel cout\n"
         "label d\ninc d\nif d-4 <> 0 then d\n"
         "label e\ndec e\nif e > 0-4 then e\n"
         "print a+b+c+d+e",
         "ready"},
        {"an if's left side fails", "label top\ninc k\nif 1/(4-k) > 0 then top", "comparison error"},
        {"an if's right side fails", "label top\ninc k\nif 9 > 1/(4-k) then top", "comparison error"},
        {"an if without a comparison", "label top\ninc k\nif k then top", "invalid expression"},
        {"an if whose else label is missing", "label top\ninc k\nif k < 9 then top else gone",
         "label gone not found"},
        // operations over numbers alone are computed once: a side or an expression of them alone
        // reads one cell, one that fails still fails at its execution
        {"numbers alone", "repeat\ninc k\ny := 2*3+k*(1/3)\nz := SQRT(2)/2\nuntil k >= 2*2\n"
         "label top\ninc j\nif 1+1 > j then top\nprint y+z+j", "ready"},
        {"numbers alone that fail", "repeat\ninc k\ny := k+1/0\nuntil k >= 4", "Assign Error"},
        {"remainders and quotients",
         "repeat\ninc k\nr := kMOD3+(k*7)DIV2\nif kMOD2 = 0 then even\nlabel even\nuntil (k+0)MOD5 = 4\n"
         "print r\nrepeat\ninc m\nq := 9DIV(3-m)\nuntil m >= 5",
         "Assign Error"},
        // An INC with the condition over cells right after it runs as one form; the 1000th line
        // of each of these is such an INC, so the round of messages falls between the two lines.
        {"inc and until as one", "repeat\ninc k\nuntil k >= 2600\nprint k", "ready"},
        {"inc and until as one, a line later", "// shifted\nrepeat\ninc k\nuntil k >= 2600\nprint k", "ready"},
        {"inc and if as one", "label top\ninc k\nif k < 2600 then top else out\nlabel out\nprint k", "ready"},
        {"inc and if without else", "label top\ninc k\nif 2600 > k then top\nprint k", "ready"},
        {"inc and every comparison as one",
         "repeat\ninc a\nuntil a = 4\nrepeat\ninc b\nuntil b <> 1\nrepeat\ninc c\nuntil c > 3\n"
         "repeat\ninc d\nuntil 3 < d\nrepeat\ninc e\nuntil e >= 3\nrepeat\ninc f\nuntil 3 <= f\n"
         "label g\ninc g\nif g <= 3 then g\nlabel h\ninc h\nif h <> 3 then h\nlabel j\ninc j\nif j = 1 then j\n"
         "print a+b+c+d+e+f+g+h+j",
         "ready"},
        // the INC's variable is not the condition's, and the condition's cell is a number
        {"inc and a condition over other cells", "y := 0\nrepeat\ninc y\ninc k\nuntil y >= 1300\nprint k", "ready"},
        // the same pairs entered from above and by a jump back
        {"pairs reached by jumps and by falling through",
         "label top\ninc k\nif k < 1500 then top\ninc k\nlabel cond\nif k < 3000 then cond2 else done\n"
         "label cond2\ninc k\ngoto cond\nlabel done\nprint k",
         "ready"},
        // a variable created in the loop makes both lines' forms stale at once
        {"a fused pair made again", "repeat\ninc k\nuntil k >= 3\nz := 1\nrepeat\ninc k\nuntil k >= 9\nprint k",
         "ready"},
        // a refused side reads 0 while the run goes on
        {"an if over a refused text", "label top\ninc k\nif k+ > 3 then top\nif k < 5 then top\nprint k",
         "ready"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Observed byLoop = RunObserved(row.program, false);
        const Observed byHandlers = RunObserved(row.program, true);
        EXPECT_EQ(byLoop.status, row.status);
        EXPECT_EQ(byLoop.status, byHandlers.status);
        EXPECT_EQ(byLoop.printed, byHandlers.printed);
        EXPECT_EQ(byLoop.programCounter, byHandlers.programCounter);
        EXPECT_EQ(byLoop.repeatMark, byHandlers.repeatMark);
        EXPECT_EQ(byLoop.executedLines, byHandlers.executedLines);
        EXPECT_EQ(byLoop.expression, byHandlers.expression);
        EXPECT_EQ(byLoop.dump, byHandlers.dump);
        EXPECT_EQ(byLoop.variables, byHandlers.variables);
        EXPECT_EQ(byLoop.atMessages, byHandlers.atMessages);
        EXPECT_EQ(byLoop.syntaxErrors, byHandlers.syntaxErrors);
    }
}

TEST(LineCode, FormsMadeAgainAndAgainAgreeWithTheirHandlers) {
    // 300 rounds of messages, each of which makes every form stale: the handles taken again
    // outgrow their store many times over.
    const std::string program = "repeat\ninc k\nx := x+k*3\ny := (y+k)/2-1\nuntil k >= 75000\nprint x\nprint y";
    const Observed byLoop = RunObserved(program, false, true);
    const Observed byHandlers = RunObserved(program, true, true);
    EXPECT_EQ(byLoop.status, "ready");
    EXPECT_EQ(byLoop.atMessages.size(), 300u);
    EXPECT_EQ(byLoop.printed, byHandlers.printed);
    EXPECT_EQ(byLoop.variables, byHandlers.variables);
    EXPECT_EQ(byLoop.atMessages, byHandlers.atMessages);
}

TEST(LineCode, IfFormsMadeAgainAndAgainAgreeWithTheirHandlers) {
    // The same with a loop of IF lines, each of whose sides the calculator lays out in the store.
    const std::string program =
        "label top\ninc k\nif (k+1)*2 < 0 then top\nif k*3 <> (k-1)/2 then on else top\nlabel on\n"
        "if k < 50000 then top\nprint k";
    const Observed byLoop = RunObserved(program, false, true);
    const Observed byHandlers = RunObserved(program, true, true);
    EXPECT_EQ(byLoop.status, "ready");
    EXPECT_EQ(byLoop.printed, byHandlers.printed);
    EXPECT_EQ(byLoop.variables, byHandlers.variables);
    EXPECT_EQ(byLoop.atMessages, byHandlers.atMessages);
}

TEST(LineCode, TheCalculatorShowsTheTextOfTheLastLineRun) {
    const struct {
        const char* program;
        const char* expression;
        bool fails;  // the text's evaluation is what failed
    } cases[] = {
        {"repeat\ninc k\nx := x+k*2\nuntil k >= 9", "9", false},
        {"repeat\ninc k\nuntil k*1 >= 9\ny := 3+k", "3+k", false},
        {"repeat\ninc k\nx := 1/(3-k)\nuntil k >= 9", "1/(3-k)", true},
        {"repeat\ninc k\nuntil 1/(4-k) > 9", "1/(4-k)", true},
        {"repeat\ninc k\nx := k\nuntil k >= 5\ninc k", "5", false},
        {"label top\ninc k\nif k*1 < 9 then top else out\nlabel out", "9", false},
        {"label top\ninc k\nif 1/(4-k) > 0 then top", "1/(4-k)", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.program);
        TkwCalc calc;
        ScriptedHost host;
        Interpreter interpreter(calc, host);
        interpreter.RunProgram(row.program);
        EXPECT_EQ(calc.Expression(), row.expression);
        // and the form of that text is the one Value runs
        TkwCalc fresh;
        for (const std::string& name : calc.VariableNames()) fresh.SetVariable(name, calc.GetVariable(name));
        fresh.SetExpression(row.expression);
        if (!row.fails) {
            EXPECT_EQ(calc.Value(), fresh.Value());
        }
        EXPECT_EQ(calc.Dump(), fresh.Dump());
    }
}

// A Stop taken at a round of messages ends the run at the same line, after the same count, by
// the loop as through the handlers, where the round falls between an INC and its condition too.
TEST(LineCode, AStopEndsAtTheSameLineWhereverTheRoundFalls) {
    const char* programs[] = {
        "repeat\ninc k\nuntil k >= 90000",
        "// shifted\nrepeat\ninc k\nuntil k >= 90000",
        "label top\ninc k\nif k < 90000 then top",
        "label top\ninc k\nx := x+k\nif k*1 < 90000 then top",
        "repeat\ninc k\nx := x+k\nuntil k >= 90000",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        const auto run = [&](bool throughHandlers, int stopAtRound) {
            TkwCalc calc;
            ScriptedHost host;
            Interpreter interpreter(calc, host);
            Debugging debugging(interpreter, calc);
            if (throughHandlers) debugging.Attach();
            host.onMessages = [&] {
                if (host.messageRounds == stopAtRound) interpreter.Stop1Click();
            };
            const RunOutcome outcome = interpreter.RunProgram(program);
            return std::to_string(outcome.stopped) + " " + std::to_string(outcome.line) + " " +
                   std::to_string(interpreter.ExecutedLines()) + " " + calc.Expression() + " " +
                   std::to_string(static_cast<double>(calc.GetVariable("K")));
        };
        for (int round : {1, 2, 7}) EXPECT_EQ(run(false, round), run(true, round)) << "round " << round;
    }
}

// An UNTIL before any REPEAT of its program goes back to the mark an earlier program left, which
// may lie past the end of this one: the run ends there, by the loop as through the handlers.
TEST(LineCode, AnUntilBeforeAnyRepeatGoesBackToTheMarkLeft) {
    const auto run = [](bool throughHandlers) {
        TkwCalc calc;
        ScriptedHost host;
        Interpreter interpreter(calc, host);
        Debugging debugging(interpreter, calc);
        if (throughHandlers) debugging.Attach();
        std::string seen;
        for (const char* program : {"// one\n// two\n// three\n// four\nrepeat\ninc j\nuntil j >= 2",
                                    "inc k\nuntil k >= 5\nprint k", "inc m\nuntil m*1 >= 5\nprint m"}) {
            const RunOutcome outcome = interpreter.RunProgram(program);
            seen += outcome.Status() + " " + std::to_string(outcome.line) + " " +
                    std::to_string(interpreter.ExecutedLines()) + "; ";
        }
        return seen + std::to_string(host.OutputLines().size());
    };
    EXPECT_EQ(run(false), run(true));
}

class CountingListener : public DebugListener {
public:
    void Paused(int) override {}
    void Stored(int, const std::string&, long double value) override { stored.push_back(value); }
    std::vector<long double> stored;
};

TEST(LineCode, ADebuggerAttachedDuringARunSeesEveryLineAfter) {
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    Debugging debugging(interpreter, calc);
    CountingListener listener;
    debugging.SetListener(&listener);
    host.onMessages = [&] {
        if (host.messageRounds == 1) debugging.Attach();
    };
    // Line 1000 is the UNTIL with n = 500; the INCs after it store 501 to 600.
    EXPECT_EQ(interpreter.RunProgram("repeat\ninc n\nuntil n >= 600").Status(), "ready");
    ASSERT_EQ(listener.stored.size(), 100u);
    EXPECT_EQ(listener.stored.front(), 501.0L);
    EXPECT_EQ(listener.stored.back(), 600.0L);
}

TEST(LineCode, APreparedProgramRunAgainStartsFromItsForms) {
    TkwCalc calc;
    ScriptedHost host;
    Interpreter interpreter(calc, host);
    ASSERT_TRUE(interpreter.Prepare("repeat\ninc k\nx := x+k\nuntil k >= 3\nprint x"));
    EXPECT_EQ(interpreter.RunPrepared().Status(), "ready");
    // The second run starts with lines whose forms are good; the variables carry over.
    EXPECT_EQ(interpreter.RunPrepared().Status(), "ready");
    // A new variable between runs makes every form stale.
    calc.SetVariable("fresh", 1);
    EXPECT_EQ(interpreter.RunPrepared().Status(), "ready");
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"6", "10", "15"}));
}

}  // namespace
}  // namespace vorn
