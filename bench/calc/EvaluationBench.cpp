// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation per call: the engine, muparser with and without its optimizer, and hand-written
// functions that take the same steps (each operation extended, each result stored to a double,
// the same error checks) or compute in double only.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "calc/CalculatorComponent.h"
#include "bench/calc/EngineCases.h"

namespace {

const vorn::bench::EngineCase* const cases = vorn::bench::EngineCases();

void Vorn(benchmark::State& state) {
    vorn::TkwCalc calc;
    calc.SetVariable("X", 0.7);
    calc.SetVariable("Y", 1.3);
    calc.SetExpression(cases[state.range(0)].vorn);
    for (auto _ : state) benchmark::DoNotOptimize(calc.Value());
    state.SetLabel(cases[state.range(0)].vorn);
}

// The same, the value kept as a double (as a variable cell holds it): the hand-written
// functions return a double, and keeping an extended value in memory costs an 80-bit store.
void VornToDouble(benchmark::State& state) {
    vorn::TkwCalc calc;
    calc.SetVariable("X", 0.7);
    calc.SetVariable("Y", 1.3);
    calc.SetExpression(cases[state.range(0)].vorn);
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<double>(calc.Value()));
    state.SetLabel(cases[state.range(0)].vorn);
}

void Muparser(benchmark::State& state, bool optimizer) {
    double x = 0.7, y = 1.3;
    mu::Parser parser;
    parser.DefineVar("X", &x);
    parser.DefineVar("Y", &y);
    parser.EnableOptimizer(optimizer);
    parser.SetExpr(cases[state.range(0)].muparser);
    parser.Eval();
    for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
    state.SetLabel(cases[state.range(0)].vorn);
}
void MuparserOptimized(benchmark::State& state) { Muparser(state, true); }
void MuparserPlain(benchmark::State& state) { Muparser(state, false); }

// One extended step stored to a double, with the checks the engine makes.
[[noreturn]] void Fail() { throw std::runtime_error("floating-point error"); }
inline double Step(long double value) {
    const double rounded = static_cast<double>(value);
    if (!std::isfinite(rounded)) [[unlikely]] Fail();
    return rounded;
}
inline long double Divide(long double a, long double b) {
    if (b == 0) [[unlikely]] Fail();
    return a / b;
}

double Extended(int which, const double& x, const double& y) {
    using E = long double;
    switch (which) {
        case 0: return Step(E(x) + E(y));
        case 1: {
            const double s = Step(std::sin(x)), c = Step(std::cos(y));
            const double product = Step(E(c) * 2), quotient = Step(Divide(x, 3));
            const double difference = Step(E(product) - E(quotient));
            return Step(E(s) + E(difference));
        }
        case 2: {
            const double a = Step(E(x) + 1), b = Step(E(y) - 2), xy = Step(E(x) * E(y));
            const double c = Step(E(xy) + 3), q = Step(Divide(b, c)), p = Step(E(a) * E(q));
            return Step(E(p) * E(p));
        }
        case 3: {
            double sum = x;  // X+(X+(...)): the deepest sum first
            for (int i = 1; i < 20; ++i) sum = Step(E(x) + E(sum));
            return sum;
        }
        default: {
            const double degree = Step(Divide(Step(E(2) * E(3.141592653589793)), 360));
            const double half = Step(Divide(Step(std::sqrt(2.0)), 2)), c = Step(std::cos(0.5));
            return Step(E(Step(E(Step(E(x) * E(degree))) + E(half))) - E(c));
        }
    }
}

double DoubleOnly(int which, const double& x, const double& y) {
    switch (which) {
        case 0: return x + y;
        case 1: return std::sin(x) + std::cos(y) * 2 - x / 3;
        case 2: {
            const double r = (x + 1) * (y - 2) / (x * y + 3);
            return r * r;
        }
        case 3: {
            double sum = x;
            for (int i = 1; i < 20; ++i) sum = x + sum;
            return sum;
        }
        default: return x * (2 * 3.141592653589793 / 360) + std::sqrt(2.0) / 2 - std::cos(0.5);
    }
}

template <double (*Function)(int, const double&, const double&)>
void HandWritten(benchmark::State& state) {
    double x = 0.7, y = 1.3;
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(Function(which, x, y));
    }
    state.SetLabel(cases[which].vorn);
}

}  // namespace

BENCHMARK(Vorn)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(VornToDouble)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(MuparserOptimized)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(MuparserPlain)->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(HandWritten<Extended>)->Name("HandWrittenExtended")->DenseRange(0, vorn::bench::EngineCaseCount - 1);
BENCHMARK(HandWritten<DoubleOnly>)->Name("HandWrittenDouble")->DenseRange(0, vorn::bench::EngineCaseCount - 1);

namespace {

// What an interpreter line 'x := x+i*2' asks of the calculator: assign the text, read the
// value, store it. The loop's other line 'i := i+1' alternates with it, so every assignment
// finds its text in the cache, never as the current one.
void AssignmentLine(benchmark::State& state) {
    vorn::TkwCalc calc;
    calc.SetVariable("x", 0);
    calc.SetVariable("i", 0);
    const std::string line = "x+i*2", counter = "i+1";
    const std::string x = "x", i = "i";
    for (auto _ : state) {
        calc.SetExpression(line);
        calc.SetVariable(x, calc.Value());
        calc.SetExpression(counter);
        calc.SetVariable(i, calc.Value());
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.SetLabel("two lines per iteration");
}

// The same two lines as the program runner asks for them, with a lookup kept beside each text
// and each name.
void AssignmentLineKept(benchmark::State& state) {
    vorn::TkwCalc calc;
    calc.SetVariable("x", 0);
    calc.SetVariable("i", 0);
    const std::string line = "x+i*2", counter = "i+1";
    const std::string x = "x", i = "i";
    vorn::TKeptExpression lineForm, counterForm;
    vorn::TKeptVariable xCell, iCell;
    for (auto _ : state) {
        calc.SetExpression(line, lineForm);
        calc.SetVariable(x, calc.Value(), xCell);
        calc.SetExpression(counter, counterForm);
        calc.SetVariable(i, calc.Value(), iCell);
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.SetLabel("two lines per iteration");
}

}  // namespace

BENCHMARK(AssignmentLine);
BENCHMARK(AssignmentLineKept);
