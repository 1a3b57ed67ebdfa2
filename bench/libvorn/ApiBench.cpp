// SPDX-License-Identifier: GPL-3.0-or-later
// Per-call evaluation through libvorn's C++ and C API beside muparser (optimizer on, as it is by
// default), on the four expressions of the engine's own evaluation benchmark; and one expression
// over 10^6 rows of X and Y, a loop of calls against the bulk evaluation on 1 and on all threads.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "vorn/vorn.h"
#include "vorn/vorn.hpp"
#include "bench/calc/EngineCases.h"

namespace {

// Two groups of benchmarks share this table of expressions. The first takes a case by its
// argument, compiles it before timing and evaluates it with X and Y held fixed, once per
// iteration. The second takes case 1 and evaluates it over two shared columns, filling a whole
// result vector per iteration, so its rates count rows and include the cost of feeding in X and Y.
const vorn::bench::EngineCase* const cases = vorn::bench::EngineCases();

void CppApi(benchmark::State& state) {
    vorn::api::Calculator calc;
    calc.SetVariable("X", 0.7);
    calc.SetVariable("Y", 1.3);
    vorn::api::Expression expression = calc.Compile(cases[state.range(0)].vorn);
    for (auto _ : state) benchmark::DoNotOptimize(expression.Evaluate());
    state.SetLabel(cases[state.range(0)].vorn);
}

// The calculator and the expression are handles the caller owns; they are freed after the loop,
// the expression before the calculator it was compiled with.
void CApi(benchmark::State& state) {
    vorn_calculator* calc = nullptr;
    vorn_calculator_new(&calc);
    vorn_set_variable(calc, "X", 0.7);
    vorn_set_variable(calc, "Y", 1.3);
    vorn_expression* expression = nullptr;
    vorn_compile(calc, cases[state.range(0)].vorn, &expression);
    double value = 0;
    for (auto _ : state) {
        vorn_expression_evaluate(expression, &value);
        benchmark::DoNotOptimize(value);
    }
    vorn_expression_free(expression);
    vorn_calculator_free(calc);
    state.SetLabel(cases[state.range(0)].vorn);
}

// The parser keeps the addresses of x and y, so both must outlive it.
void Muparser(benchmark::State& state) {
    double x = 0.7, y = 1.3;
    mu::Parser parser;
    parser.DefineVar("X", &x);
    parser.DefineVar("Y", &y);
    parser.SetExpr(cases[state.range(0)].muparser);
    // muParser parses the text at its first Eval and reuses the bytecode afterwards; this call
    // keeps the parsing out of the timed loop.
    parser.Eval();
    for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
    // The label is the vorn spelling here too, so that the results of one case match across the
    // three benchmarks.
    state.SetLabel(cases[state.range(0)].vorn);
}

// DenseRange includes its upper end, hence the count less one.
BENCHMARK(CppApi)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(CApi)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(Muparser)->DenseRange(0, vorn::bench::EngineCaseCount - 1);

// 10^6 rows of the second case.
constexpr std::size_t rows = 1000000;
struct Columns {
    std::vector<double> x, y;
    Columns() {
        for (std::size_t i = 0; i < rows; ++i) {
            // X rises from 0 to 999.999 and Y stays within -1 to 1; row 2500 has X = 2.5.
            x.push_back(0.001 * static_cast<double>(i));
            y.push_back(std::cos(static_cast<double>(i)));
        }
    }
};
// The columns are built once, at the first call, and live until the program ends. Callers fetch
// them before their loop, so building them is not timed.
const Columns& TheColumns() {
    static const Columns columns;
    return columns;
}

void RowsByCalls(benchmark::State& state) {
    const Columns& c = TheColumns();
    vorn::api::Calculator calc;
    vorn::api::Expression expression = calc.Compile(cases[1].vorn);
    std::vector<double> results(rows);
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows; ++i) {
            // Both variables are set by name for every row, so each row costs three API calls, all
            // of them timed.
            calc.SetVariable("X", c.x[i]);
            calc.SetVariable("Y", c.y[i]);
            results[i] = expression.Evaluate();
        }
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}

void RowsBulk(benchmark::State& state) {
    const Columns& c = TheColumns();
    vorn::api::Calculator calc;
    vorn::api::Expression expression = calc.Compile(cases[1].vorn);
    std::vector<double> results(rows);
    std::vector<vorn::api::ErrorCode> errors(rows);
    // 0 stands for all cores, as the label below shows.
    const unsigned threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        // The columns are passed as pointers under their variables' names; they, results and
        // errors must each hold rows elements.
        vorn::api::EvaluateBulk(expression, {{"X", c.x.data()}, {"Y", c.y.data()}}, rows, results.data(),
                                errors.data(), {threads});
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
    state.SetLabel(threads == 0 ? "all cores" : std::to_string(threads) + " thread(s)");
}

void RowsMuparserBulk(benchmark::State& state) {
    const Columns& c = TheColumns();
    double x = 0, y = 0;
    mu::Parser parser;
    parser.DefineVar("X", &x);
    parser.DefineVar("Y", &y);
    parser.SetExpr(cases[1].muparser);
    std::vector<double> results(rows);
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows; ++i) {
            // Writing x and y is enough to feed the parser, which reads them through the addresses
            // given to DefineVar.
            x = c.x[i];
            y = c.y[i];
            results[i] = parser.Eval();
        }
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}

BENCHMARK(RowsByCalls)->Unit(benchmark::kMillisecond);
// Real time is used because the CPU time of the calling thread would leave out the work of other
// threads and overstate the rate.
BENCHMARK(RowsBulk)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RowsMuparserBulk)->Unit(benchmark::kMillisecond);

}  // namespace
