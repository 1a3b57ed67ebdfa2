// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's own costs: whole loops through the real calculator, line classification, label
// lookups and printing. Rates are executed lines per second.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "QuietHost.h"
#include "interpreter/InterpreterHost.h"

namespace {

using vorn::bench::QuietHost;

// Runs the program once per iteration; lines counts its executed lines.
void RunEachIteration(benchmark::State& state, const std::string& program, double lines) {
    vorn::TkwCalc calc;
    QuietHost host;
    vorn::Interpreter interpreter(calc, host);
    for (auto _ : state) {
        vorn::RunOutcome status = interpreter.RunProgram(program);
        benchmark::DoNotOptimize(status);
    }
    state.counters["lines/s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_CanonicalLoop(benchmark::State& state) {
    const long n = state.range(0);
    const std::string program = "i := 0\nx := 0\nrepeat\ninc i\nx := x+i*2\nuntil i >= " + std::to_string(n) + "\nprint x\n";
    RunEachIteration(state, program, 3.0 * static_cast<double>(n) + 4);
}
BENCHMARK(BM_CanonicalLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// The canonical loop written with a label and IF: the same three executed lines per pass, so its
// time beside BM_CanonicalLoop's is what a jump by IF costs beside UNTIL's.
void BM_LabelIfLoop(benchmark::State& state) {
    const long n = state.range(0);
    const std::string program =
        "i := 0\nx := 0\nlabel top\ninc i\nx := x+i*2\nif i < " + std::to_string(n) + " then top\nprint x\n";
    RunEachIteration(state, program, 3.0 * static_cast<double>(n) + 4);
}
BENCHMARK(BM_LabelIfLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with IF ... THEN ... ELSE and a GOTO: every pass takes one of two branches.
void BM_LabelIfElseLoop(benchmark::State& state) {
    const long n = state.range(0);
    const std::string program = "i := 0\nx := 0\nlabel top\ninc i\nif i*1 >= " + std::to_string(n) +
                                "+0 then done else on\nlabel on\nx := x+i*2\ngoto top\nlabel done\nprint x\n";
    RunEachIteration(state, program, 5.0 * static_cast<double>(n) + 3);
}
BENCHMARK(BM_LabelIfElseLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// A loop whose lines the run loop executes in every form it has (an assignment of a longer
// expression, a single cell, a condition of two expressions, a jump) beside an IF, which goes
// through its statement handler at every execution.
void BM_MixedLoop(benchmark::State& state) {
    const long n = state.range(0);
    const std::string program = "i := 0\nrepeat\ninc i\ny := (y+i)/3-i*0.5\nz := y\nif i < 0 then out\ngoto on\n"
                                "label out\nlabel on\nuntil i*1 >= " + std::to_string(n) + "+0\n";
    RunEachIteration(state, program, 6.0 * static_cast<double>(n) + 2);
}
BENCHMARK(BM_MixedLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// Counters only: no expression is compiled.
void BM_CounterLoop(benchmark::State& state) {
    const std::string program = "label top\ninc i\nrepeat\ndec j\nuntilmargin k\nmargin -1, 1\ngoto top\n";
    vorn::TkwCalc calc;
    QuietHost host;
    vorn::Interpreter interpreter(calc, host);
    // Stop after a fixed number of lines: the loop itself is endless.
    struct StopHost : QuietHost {
        vorn::Interpreter* interpreter = nullptr;
        int rounds = 0;
        void ProcessMessages() override {
            if (++rounds % 100 == 0) interpreter->Stop1Click();
        }
    } stopHost;
    vorn::Interpreter stopped(calc, stopHost);
    stopHost.interpreter = &stopped;
    for (auto _ : state) {
        vorn::RunOutcome status = stopped.RunProgram(program);
        benchmark::DoNotOptimize(status);
    }
    state.counters["lines/s"] = benchmark::Counter(100000.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CounterLoop)->Unit(benchmark::kMillisecond);

void BM_PrintAndTableLoop(benchmark::State& state) {
    const std::string program = "repeat\nx get price\nprint x\nx set price\ninc i\nuntil i >= 20000\ni := 0\n";
    RunEachIteration(state, program, 5.0 * 20000 + 2);
}
BENCHMARK(BM_PrintAndTableLoop)->Unit(benchmark::kMillisecond);

// A program of many lines: classification, then a jump that looks up a label near the end.
void BM_ClassifyAndJumpFar(benchmark::State& state) {
    const long lines = state.range(0);
    std::string program = "goto end\n";
    for (long i = 0; i < lines; ++i) program += "this line is text, kind other: x y z\n";
    program += "label end\n";
    RunEachIteration(state, program, 2);
    state.counters["program lines/s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClassifyAndJumpFar)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
