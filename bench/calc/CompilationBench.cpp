// Compilation per text: the engine's compile (or refusal) against muparser's parse of the same
// chain, at growing lengths.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

#include "calc/kwCalc10.h"

namespace {

const char* const operators[] = {"+", "-", "*", "/", "DIV", "MOD"};

std::string Chain(int terms, const std::string& op) {
    std::string text = "A";
    for (int i = 1; i < terms; ++i) text += op + "A";
    return text;
}

// range(0): the number of terms; range(1): the operator.
void VornCompile(benchmark::State& state) {
    const std::string op = operators[state.range(1)];
    const std::string text = Chain(static_cast<int>(state.range(0)), op);
    vorn::TkwCalc calc;
    calc.SetVariable("A", 1.5);
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {});
    bool comma = false;
    for (auto _ : state) {
        // a new separator empties the cache of compiled forms, so every assignment compiles
        calc.SetDecimalSeparator((comma = !comma) ? ',' : '.');
        calc.SetExpression(text);
        benchmark::DoNotOptimize(calc.Value());
    }
    state.SetLabel(op + " chain");
}

// muparser knows neither DIV nor MOD; their chains are compared with the "/" chain.
void MuparserParse(benchmark::State& state) {
    std::string op = operators[state.range(1)];
    if (op == "DIV" || op == "MOD") op = "/";
    const std::string text = Chain(static_cast<int>(state.range(0)), op);
    double a = 1.5;
    for (auto _ : state) {
        mu::Parser parser;
        parser.DefineVar("A", &a);
        try {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        } catch (const mu::Parser::exception_type& error) {
            state.SkipWithError(error.GetMsg().c_str());
            break;
        }
    }
    state.SetLabel(op + " chain");
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    for (int op = 0; op < 6; ++op) {
        benchmark->Args({21, op});
        benchmark->Args({5000, op});
    }
    for (int terms : {100, 1000}) benchmark->Args({terms, 1});
}

}  // namespace

BENCHMARK(VornCompile)->Apply(Lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(MuparserParse)->Apply(Lengths)->Args({3000, 1})->Unit(benchmark::kMicrosecond);
