// SPDX-License-Identifier: GPL-3.0-or-later
// Breakpoints, stepping, running to a line, stopping and editing while paused, and store reports:
// each a small program with the pauses it makes and the values seen at them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "interpreter/Debugging.h"

namespace vorn {
namespace {

// Records every pause with the value of one variable at it, and every store; at each pause it
// runs the test's decision, which continues when it does nothing.
class RecordingListener : public DebugListener {
public:
    RecordingListener(TkwCalc& calc, std::string watched) : calc_(calc), watched_(std::move(watched)) {}

    void Paused(int line) override {
        pauses.push_back(line);
        values.push_back(calc_.GetVariable(watched_));
        if (onPause) onPause(line);
    }
    void Stored(int line, const std::string& name, long double value) override {
        stores.push_back(std::to_string(line) + " " + name + "=" + std::to_string(static_cast<double>(value)));
    }

    std::vector<int> pauses;
    std::vector<long double> values;
    std::vector<std::string> stores;
    std::function<void(int)> onPause;

private:
    TkwCalc& calc_;
    std::string watched_;
};

class DebuggingTest : public ProgramTest {
protected:
    DebuggingTest() {
        debugging.SetListener(&listener);
        debugging.Attach();
    }

    Debugging debugging{interpreter, calc};
    RecordingListener listener{calc, "i"};
};

// Line indexes:                0        1        2       3       4            5
const std::string kCountToThree = "i := 0\nrepeat\ninc i\nx := i*10\nuntil i >= 3\nprint x\n";

TEST_F(DebuggingTest, BreakpointPausesBeforeItsLineEachTimeItIsReached) {
    debugging.SetBreakpoint(3, true);
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{3, 3, 3}));
    // Before line 3 runs, INC has counted but x is not yet stored.
    EXPECT_EQ(listener.values, (std::vector<long double>{1, 2, 3}));
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"30"}));

    debugging.ToggleBreakpoint(3);
    listener.pauses.clear();
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_TRUE(listener.pauses.empty());
}

TEST_F(DebuggingTest, StepPausesBeforeEveryExecutedLineInTheOrderTheyRun) {
    debugging.Step();  // a run started by Step pauses at its first line
    listener.onPause = [this](int) { debugging.Step(); };
    EXPECT_EQ(Run("i := 0\ngoto skip\ni := 5\nlabel skip\ninc i\n"), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{0, 1, 4}));  // a jump goes on after its label
    EXPECT_EQ(Variable("i"), 1);

    // Continue from a step runs to the end; a breakpoint later still pauses.
    listener.pauses.clear();
    debugging.Step();
    debugging.SetBreakpoint(4, true);
    listener.onPause = [this](int) { debugging.Continue(); };
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{0, 4, 4, 4}));
}

TEST_F(DebuggingTest, RunToLinePausesOnceThereUnlessABreakpointComesFirst) {
    debugging.RunToLine(4);
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{4}));  // reached once, then forgotten
    EXPECT_EQ(debugging.RunToTarget(), -1);

    listener.pauses.clear();
    listener.values.clear();
    debugging.SetBreakpoint(2, true);
    debugging.RunToLine(5);
    // At the breakpoint the run is sent on to line 5, which is reached after the loop.
    listener.onPause = [this](int line) {
        if (line == 2) {
            debugging.SetBreakpoint(2, false);
            debugging.RunToLine(5);
        }
    };
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{2, 5}));
    EXPECT_EQ(listener.values, (std::vector<long double>{0, 3}));
}

TEST_F(DebuggingTest, StopWhilePausedEndsBeforeThePausedLineAsStopDoes) {
    debugging.SetBreakpoint(3, true);
    listener.onPause = [this](int) { debugging.Stop(); };
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(listener.pauses, (std::vector<int>{3}));
    EXPECT_EQ(Variable("i"), 1);
    EXPECT_EQ(Variable("x"), 0);  // the paused line did not run
    EXPECT_TRUE(host.OutputLines().empty());

    // Stopping at the very first line is "ready" too, and nothing is left over for the next run.
    debugging.ClearBreakpoints();
    debugging.Step();
    EXPECT_EQ(Run("x := 7\n"), "ready");
    EXPECT_EQ(Variable("x"), 0);
    listener.onPause = nullptr;
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(Variable("x"), 30);
}

TEST_F(DebuggingTest, VariableEditedWhilePausedIsWhatTheRunGoesOnWith) {
    host.separator = ',';
    debugging.SetBreakpoint(1, true);
    std::vector<std::string> refusals;
    listener.onPause = [&](int) {
        for (const char* bad : {"4x", "", "1.5", "1e99999"}) refusals.push_back(debugging.SetVariableText("x", bad));
        EXPECT_EQ(Variable("x"), 2);  // a refused text leaves the variable as it was
        EXPECT_EQ(debugging.SetVariableText("x", " 40,5 "), "");
    };
    EXPECT_EQ(Run("x := 2\nx := x+1\nprint x\n"), "ready");
    EXPECT_EQ(refusals, (std::vector<std::string>(4, "Input Error")));
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"41,5"}));
    EXPECT_EQ(debugging.SetVariableText("9bad", "1"), "Input Error");  // not a name
}

TEST_F(DebuggingTest, EveryStoreStatementReportsItsVariableAndValue) {
    host.rows[0] = {"price", "2.5"};
    host.answers = {"7"};
    EXPECT_EQ(Run("a := 1+1\ninc a\ndec a\ndec a\nb input how many\nc get price\nprint a\nc set price\n"
                  "x := 1 // a comment stores nothing\n"),
              "ready");
    EXPECT_EQ(listener.stores, (std::vector<std::string>{"0 a=2.000000", "1 a=3.000000", "2 a=2.000000",
                                                          "3 a=1.000000", "4 b=7.000000", "5 c=2.500000"}));
    EXPECT_TRUE(listener.pauses.empty());

    // A failing store reports nothing and ends the run as before.
    listener.stores.clear();
    EXPECT_EQ(Run("a := 5\n9x := 1\n"), "Assign Error");
    EXPECT_EQ(listener.stores, (std::vector<std::string>{"0 a=5.000000"}));
}

TEST_F(DebuggingTest, DetachedDebuggingIsNotConsultedAndOutcomesAreUnchanged) {
    debugging.SetBreakpoint(0, true);
    debugging.Detach();
    EXPECT_EQ(Run(kCountToThree), "ready");
    EXPECT_EQ(Run(""), "Ready");
    EXPECT_EQ(Run("x := 1\nlabel\ngoto nowhere\n"), "label nowhere not found");
    EXPECT_TRUE(listener.pauses.empty());
    EXPECT_TRUE(listener.stores.empty());

    // The same outcomes attached, with the breakpoint on the first line.
    debugging.Attach();
    EXPECT_EQ(Run(""), "Ready");
    EXPECT_EQ(Run("x := 1\nlabel\ngoto nowhere\n"), "label nowhere not found");
    EXPECT_EQ(listener.pauses, (std::vector<int>{0}));
}

TEST(StoredVariableTest, CutsTheNameAsItsStatementDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"  total  := a+1", "total"}, {"  inc  n ", "n"},      {"xdec k", "k"},
        {"q input Your age", "q"},    {"v GET price", "v"},    {"print x", ""},
        {"v set price", ""},          {"repeat", ""},
    };
    for (const auto& [line, name] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(StoredVariable(Interpreter::ClassifyLine(line), line), name);
    }
}

}  // namespace
}  // namespace vorn
