// SPDX-License-Identifier: GPL-3.0-or-later
// Growth series: programs whose size n runs from 10 to 100,000, each measured per executed line
// (or per record), so that a cost that grows faster than the work shows as a rising counter.
// Every run gets a fresh calculator: the variables a run creates would change the next one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "calc/CalculatorComponent.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "interpreter/Interpreter.h"
#include "QuietHost.h"
#include "interpreter/InterpreterHost.h"

namespace {

using vorn::bench::QuietHost;

// The seconds one run of the program takes on a fresh calculator whose parser errors are
// counted, as the console runner reports them, instead of ending the run.
double TimedRun(const std::string& program) {
    vorn::TkwCalc calc;
    long refusals = 0;
    calc.SetOnParserError([&](vorn::TkwCustomCalc&, const vorn::Exception&) { ++refusals; });
    QuietHost host;
    vorn::Interpreter interpreter(calc, host);
    const auto start = std::chrono::steady_clock::now();
    const std::string status = interpreter.RunProgram(program).Status();
    const auto end = std::chrono::steady_clock::now();
    if (status != "ready") std::abort();
    benchmark::DoNotOptimize(refusals);
    return std::chrono::duration<double>(end - start).count();
}

// A loop of body lines run `warm` times and then `warm + extra` times: the difference is the
// cost of `extra` passes once every line has been run and compiled.
void TimeExtraPasses(benchmark::State& state, const std::string& body, long bodyLines, long warm, long extra) {
    auto program = [&](long passes) {
        return "i := 0\r\nrepeat\r\ninc i\r\n" + body + "until i >= " + std::to_string(passes) + "\r\n";
    };
    const std::string shorter = program(warm), longer = program(warm + extra);
    for (auto _ : state) {
        const double difference = TimedRun(longer) - TimedRun(shorter);
        state.SetIterationTime(difference > 0 ? difference : 1e-9);
    }
    const double lines = static_cast<double>(extra) * static_cast<double>(bodyLines + 2);
    state.counters["s/line"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// About a million executed lines for the extra passes, at least two of them.
long ExtraPasses(long bodyLines) { return std::max(2L, 1000000 / (bodyLines + 2)); }

// Row 1: a loop body of n distinct lines "yK := yK+i*(K+2)".
void BM_GrowthDistinctLoopBody(benchmark::State& state) {
    const long n = state.range(0);
    std::string body;
    for (long k = 0; k < n; ++k)
        body += "y" + std::to_string(k) + " := y" + std::to_string(k) + "+i*(" + std::to_string(k + 2) + ")\r\n";
    TimeExtraPasses(state, body, n, 2, ExtraPasses(n));
}

// The canonical loop's body for comparison: the same measure over "x := x+i*2".
void BM_GrowthCanonicalBody(benchmark::State& state) {
    TimeExtraPasses(state, "x := x+i*2\r\n", 1, 2, 1000000);
}

// Row 2: a straight program of n lines "vK := 0", each creating a variable.
void BM_GrowthNewVariables(benchmark::State& state) {
    const long n = state.range(0);
    std::string program;
    for (long k = 0; k < n; ++k) program += "v" + std::to_string(k) + " := 0\r\n";
    for (auto _ : state) state.SetIterationTime(TimedRun(program));
    state.counters["s/line"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Row 3: a loop whose assignment holds "2^E-2" repeated to n characters and a "#", which is
// refused: the cost of one more execution of the refused line.
void BM_GrowthRefusedLine(benchmark::State& state) {
    const long n = state.range(0);
    std::string text;
    while (static_cast<long>(text.size()) + 6 <= n) text += "2^E-2";
    text += "#";
    // enough passes that the compilation's own spread (both runs refuse the text once) is small
    TimeExtraPasses(state, "x := " + text + "\r\n", 1, 1, 100000);
}

// Row 4: GET, SET and PRINT lines in a loop of n passes.
void BM_GrowthGetSetPrint(benchmark::State& state) {
    const long n = state.range(0);
    const std::string program = "i := 0\r\nrepeat\r\nx get price\r\nprint x\r\nx set price\r\ninc i\r\nuntil i >= " +
                                std::to_string(n) + "\r\n";
    for (auto _ : state) state.SetIterationTime(TimedRun(program));
    state.counters["s/line"] = benchmark::Counter(5.0 * static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Row 5: a batch over n records, as vornc --table runs it: each record edited on the record
// page, the prepared program run, the page written back. Per record, with the program's own
// four lines.
class PageHost : public QuietHost {
public:
    int RecordRowCount() const override { return page.RowCount(); }
    std::string_view RecordName(int row) const override { return page.Name(row); }
    std::string_view RecordValue(int row) const override { return page.Value(row); }
    void SetRecordValue(int row, std::string_view text) override { page.SetValue(row, text); }
    vorn::RecordPage page;
};

void BM_GrowthTableRecords(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    vorn::RecordTable table(3, n + 1);
    table.SetFieldName(0, "price");
    table.SetFieldName(1, "qty");
    table.SetFieldName(2, "total");
    for (int row = 1; row <= n; ++row) {
        table.SetCell(0, row, std::to_string(row % 997) + "." + std::to_string(row % 89));
        table.SetCell(1, row, std::to_string(row % 50 + 1));
    }
    for (auto _ : state) {
        vorn::TkwCalc calc;
        PageHost host;
        vorn::Interpreter interpreter(calc, host);
        const auto start = std::chrono::steady_clock::now();
        interpreter.Prepare("p get price\r\nq get qty\r\nt := p*q\r\nt set total\r\n");
        for (int row = 1; row <= n; ++row) {
            table.SetCurrentCell(0, row);
            host.page.Edit(table);
            if (interpreter.RunPrepared().Status() != "ready") std::abort();
            host.page.WriteBack(table);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["s/record"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (long n = 10; n <= 100000; n *= 10) benchmark->Arg(n);
}

}  // namespace

BENCHMARK(BM_GrowthCanonicalBody)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthDistinctLoopBody)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthNewVariables)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthRefusedLine)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthGetSetPrint)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthTableRecords)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
