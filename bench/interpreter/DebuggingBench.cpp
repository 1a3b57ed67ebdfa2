// SPDX-License-Identifier: GPL-3.0-or-later
// What watching a run costs: the canonical loop with a debugging attached that never pauses, and
// with every store reported to a listener, beside the same loop run plainly.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/CalculatorComponent.h"
#include "interpreter/Debugging.h"
#include "interpreter/Interpreter.h"
#include "QuietHost.h"
#include "interpreter/InterpreterHost.h"

namespace {

using vorn::bench::QuietHost;

class CountingListener : public vorn::DebugListener {
public:
    void Paused(int) override {}
    void Stored(int, const std::string&, long double) override { ++stores; }
    long stores = 0;
};

const std::string kLoop = "i := 0\nx := 0\nrepeat\ninc i\nx := x+i*2\nuntil i >= 100000\nprint x\n";
constexpr double kLines = 3.0 * 100000 + 4;

// 0: no debugging attached; 1: attached, no listener; 2: attached, every store to a listener.
void BM_CanonicalLoopWatched(benchmark::State& state) {
    vorn::TkwCalc calc;
    QuietHost host;
    vorn::Interpreter interpreter(calc, host);
    vorn::Debugging debugging(interpreter, calc);
    CountingListener listener;
    if (state.range(0) >= 1) debugging.Attach();
    if (state.range(0) == 2) debugging.SetListener(&listener);
    for (auto _ : state) {
        vorn::RunOutcome status = interpreter.RunProgram(kLoop);
        benchmark::DoNotOptimize(status);
    }
    state.counters["lines/s"] =
        benchmark::Counter(kLines * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CanonicalLoopWatched)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
