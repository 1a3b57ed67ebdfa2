// SPDX-License-Identifier: GPL-3.0-or-later
// A live run on its own calculator and interpreter: what it shows beside the lines, where and why
// it stops, that it reaches nothing of the window's, and that it runs beside a real run on another
// thread without sharing anything with it (the ThreadSanitizer build runs these too).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../interpreter/ScriptedHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "live_results/LiveRun.h"
#include "live_results/LiveWorker.h"

namespace {

using TEnd = TLiveRunResult::TEnd;

// Input is a copy, so setting its ProgramText leaves the caller's own input as it was. The
// callback answers yes each time it is asked, so a run started here may finish, fail, lack an
// answer or use up a budget, but is not cancelled.
TLiveRunResult Live(const std::string& Program, TLiveRunInput Input = {}) {
    Input.ProgramText = Program;
    return RunLive(Input, [] { return true; });
}

TEST(LiveRunTest, EachLineShowsWhatItStoredOrPrintedLast) {
    TLiveRunInput input;
    input.Variables = {{"START", 10}};
    input.Record = {{"price", "3.5"}, {"total", ""}};
    const TLiveRunResult result = Live(
        "i := start\nrepeat\ninc i\nprint i\nuntil i >= 13\np get price\n"
        "p set total\nq get total\n// nothing\n",
        input);
    EXPECT_EQ(result.End, TEnd::Finished);
    EXPECT_EQ(result.EndLine, -1);
    // Compared as a whole map, so a line without a value must have no entry at all. The set line
    // stores 3.5 in the record but shows nothing; the get after it reads the 3.5 back.
    const std::map<int, std::string> expected{{0, "10"}, {2, "13"}, {3, "13"}, {5, "3.5"}, {7, "3.5"}};
    EXPECT_EQ(result.LineValues, expected);
    // From 10 to 13 takes three rounds: 2 lines up to REPEAT, 3 * 3 in the loop, 3 get and set
    // lines and the comment line make 15.
    EXPECT_EQ(result.ExecutedLines, 15);  // REPEAT runs once, the loop three times
}

TEST(LiveRunTest, ARunEndsMarkedWhereItFailedRanOutOfAnswersOrOfItsBudget) {
    struct Row {
        const char* program;
        std::vector<std::string> answers;
        TEnd end;
        int line;
        const char* message;
    };
    const Row rows[] = {
        {"a := 1\ngoto nowhere\nb := 2", {}, TEnd::Failed, 1, "label nowhere not found"},
        {"a := 1\nx input first\ny input second\nz := 3", {"4"}, TEnd::NoAnswer, 2, ""},
        {"x input first\nx input again", {"1,5", "2"}, TEnd::Failed, 0, "Input Error"},
        {"label top\ninc i\ngoto top", {}, TEnd::Budget, -2, ""},
        {"repeat\ninc i\nuntil i < 0", {}, TEnd::Budget, -2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        TLiveRunInput input;
        input.InputAnswers = row.answers;
        input.LineBudget = 50'000;
        const TLiveRunResult result = Live(row.program, input);
        EXPECT_EQ(result.End, row.end);
        if (row.line >= 0) {
            EXPECT_EQ(result.EndLine, row.line);
        } else {  // cut by the budget: somewhere in the loop
            EXPECT_GE(result.EndLine, 0);
            EXPECT_GE(result.ExecutedLines, 50'000);
            // A run may pass its budget a little before it stops, so the test allows up to 2,000
            // lines more instead of asking for an exact count.
            EXPECT_LT(result.ExecutedLines, 52'000);
        }
        EXPECT_EQ(result.Message, row.message);
    }
}

TEST(LiveRunTest, TheTimeBudgetCutsALoopOfCostlyLines) {
    TLiveRunInput input;
    input.TimeBudget = std::chrono::milliseconds(30);
    const TLiveRunResult result = Live("label top\nx := sin(x)+cos(x)*sqrt(2)\ngoto top", input);
    EXPECT_EQ(result.End, TEnd::Budget);
    EXPECT_LT(result.ExecutedLines, input.LineBudget);
    EXPECT_LT(result.Milliseconds, 2000.0);
}

TEST(LiveRunTest, SyntaxErrorsAreKeptByLineAndTheRunGoesOn) {
    const TLiveRunResult result = Live("a := 1+\nb := 2\nc := (3");
    EXPECT_EQ(result.End, TEnd::Finished);
    ASSERT_EQ(result.SyntaxErrors.size(), 2u);
    EXPECT_TRUE(result.SyntaxErrors.count(0));
    EXPECT_TRUE(result.SyntaxErrors.count(2));
    EXPECT_EQ(result.LineValues.at(1), "2");
}

TEST(LiveRunTest, AnUnwantedRunEndsCancelled) {
    TLiveRunInput input;
    input.ProgramText = "label top\ngoto top";
    int asked = 0;
    // RunLive is called directly because Live would keep answering yes. The answers here are true,
    // true and, at 3 < 3, false; asked staying at 3 shows that a refused run does not ask again.
    const TLiveRunResult result = RunLive(input, [&] { return ++asked < 3; });
    EXPECT_EQ(result.End, TEnd::Cancelled);
    EXPECT_EQ(asked, 3);
}

// The worker runs the newest text only; an older one that is cut short is never reported.
TEST(LiveWorkerTest, ANewerTextCancelsTheRunningOne) {
    // The callback runs on the worker's thread, so results needs the mutex. These three are
    // declared before the worker because locals are destroyed in reverse order, and the callback
    // refers to them.
    std::mutex mutex;
    std::condition_variable reported;
    std::vector<std::pair<std::uint64_t, TLiveRunResult>> results;
    TLiveWorker worker([&](std::uint64_t Number, TLiveRunResult Result) {
        const std::lock_guard lock(mutex);
        results.emplace_back(Number, std::move(Result));
        reported.notify_one();
    });
    TLiveRunInput endless;
    endless.ProgramText = "label top\ngoto top";
    // Both budgets reach far beyond the 20 seconds waited below, so within the test only the newer
    // text can end this run.
    endless.TimeBudget = std::chrono::milliseconds(60'000);
    endless.LineBudget = 1'000'000'000'000;
    worker.Submit(endless);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // so that it is running, most likely
    TLiveRunInput quick;
    quick.ProgramText = "x := 6*7";
    const std::uint64_t number = worker.Submit(quick);
    std::unique_lock lock(mutex);
    // The condition is tested before waiting, so an early report is not missed. The lock is held
    // again on return, which keeps results still for the checks below.
    ASSERT_TRUE(reported.wait_for(lock, std::chrono::seconds(20), [&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, number);
    EXPECT_EQ(results[0].second.LineValues.at(0), "42");
}

// A live run on a worker thread beside a real run on this one: two calculators, two interpreters,
// nothing shared; each gives what it gives alone.
TEST(LiveBesideARealRunTest, TwoRunsOnTwoThreadsGiveWhatEachGivesAlone) {
    // Equal results need rnd to give the same sequence in each run. With 4 lines in each of 20,000
    // rounds, a live run must get through 80,006 lines within its default budgets to reach the
    // last print.
    const std::string program =
        "i := 0\ns := 0\nrepeat\ninc i\nx := sin(i)*exp(-i/1000)+rnd(1)\ns := s+x\nuntil i >= 20000\nprint s\n"
        "k := s mod 7\nprint k\n";
    const auto realRun = [&] {
        vorn::ScriptedHost host;
        vorn::TkwCalc calc;
        vorn::Interpreter interpreter(calc, host);
        interpreter.LowMargin = -0.1L;
        interpreter.HighMargin = 0.1L;
        EXPECT_EQ(interpreter.RunProgram(program).Status(), "ready");
        return host.OutputLines();
    };
    const std::vector<std::string> alone = realRun();
    const TLiveRunResult liveAlone = Live(program);
    ASSERT_EQ(alone.size(), 2u);

    std::atomic<bool> go{false};
    std::vector<TLiveRunResult> liveResults;
    std::thread live([&] {
        while (!go.load()) std::this_thread::yield();
        for (int round = 0; round < 3; ++round) liveResults.push_back(Live(program));
    });
    go.store(true);
    std::vector<std::vector<std::string>> realResults;
    for (int round = 0; round < 3; ++round) realResults.push_back(realRun());
    // The other thread alone fills liveResults until this join; after it the vector can be read
    // without a lock.
    live.join();

    for (const auto& output : realResults) EXPECT_EQ(output, alone);
    for (const TLiveRunResult& result : liveResults) {
        EXPECT_EQ(result.LineValues, liveAlone.LineValues);
        EXPECT_EQ(result.LineValues.at(7), alone[0]);
        EXPECT_EQ(result.LineValues.at(9), alone[1]);
    }
}

}  // namespace
