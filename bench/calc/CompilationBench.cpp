// SPDX-License-Identifier: GPL-3.0-or-later
// Compilation per text: the engine's compile (or refusal) against muparser's parse of the same
// chain, at growing lengths.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <functional>
#include <string>

#include "calc/CalculatorComponent.h"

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

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// A chain of n terms joined by op whose term number `bad` (0-based) is the unknown name "AAA".
std::string ChainWithBadTerm(int terms, const std::string& op, int bad) {
    std::string text;
    for (int i = 0; i < terms; ++i) text += (i > 0 ? op : "") + (i == bad ? "AAA" : "A");
    return text;
}

// Texts that are refused, of n terms each (a term is an operand and its operator, or a bracket
// level). Each is refused with a syntax error or a limit error; none is a valid expression.
struct HostileFamily {
    const char* name;
    std::function<std::string(int)> text;
};

const HostileFamily hostileFamilies[] = {
    {"'AAA+' x n", [](int n) { return Repeat("AAA+", n); }},
    {"'A+' x n, bad tail", [](int n) { return Repeat("A+", n) + "#"; }},
    {"'+' chain, bad first", [](int n) { return ChainWithBadTerm(n, "+", 0); }},
    {"'+' chain, bad middle", [](int n) { return ChainWithBadTerm(n, "+", n / 2); }},
    {"'+' chain, bad last", [](int n) { return ChainWithBadTerm(n, "+", n - 1); }},
    {"'-' chain, bad middle", [](int n) { return ChainWithBadTerm(n, "-", n / 2); }},
    {"'*' chain, bad middle", [](int n) { return ChainWithBadTerm(n, "*", n / 2); }},
    {"'/' chain, bad middle", [](int n) { return ChainWithBadTerm(n, "/", n / 2); }},
    {"DIV chain, bad middle", [](int n) { return ChainWithBadTerm(n, "DIV", n / 2); }},
    {"'^' chain", [](int n) { return Repeat("A^", n) + "A"; }},
    {"'A*A-' x n, bad middle", [](int n) { return Repeat("A*A-", n / 2) + "AAA" + Repeat("-A*A", n / 2); }},
    {"'(' x n, A, ')' x n, '+'", [](int n) { return Repeat("(", n) + "A" + Repeat(")", n) + "+"; }},
    {"'A*(' x n, ')' x n", [](int n) { return Repeat("A*(", n) + "A" + Repeat(")", n); }},
    {"'(A+' x n, ')' x n", [](int n) { return Repeat("(A+", n) + "A" + Repeat(")", n); }},
    {"'SIN(' x n, ')' x n", [](int n) { return Repeat("SIN(", n) + "A" + Repeat(")", n); }},
    {"'SIN(' x n, AAA", [](int n) { return Repeat("SIN(", n) + "AAA" + Repeat(")", n); }},
    {"'MAX(A,' x n", [](int n) { return Repeat("MAX(A,", n) + "A" + Repeat(")", n); }},
    {"alternating junk '+*'", [](int n) { return Repeat("A+*", n) + "A"; }},
    {"alternating junk '#-'", [](int n) { return Repeat("#-", n) + "A"; }},
    {"'A+(' x n, ')+' x n", [](int n) { return Repeat("A+(", n) + "A" + Repeat(")+", n) + "A"; }},
    {"long unknown name", [](int n) { return Repeat("AAAA", n); }},
    {"'(A+' x n, bad core", [](int n) { return Repeat("(A+", n) + "#" + Repeat(")", n); }},
    {"'A*+2' x n", [](int n) { return Repeat("A*+2", n); }},
    {"'1E+' x n", [](int n) { return Repeat("1E+", n) + "1"; }},
    {"'A+B-' x n, bad tail", [](int n) { return Repeat("A+B-", n) + "#"; }},
    {"'SIN(A)+' x n, bad tail", [](int n) { return Repeat("SIN(A)+", n) + "#"; }},
    // signs that may belong to a number: after an E with digits, after DIV or MOD before one
    {"'2^E-2' x n", [](int n) { return Repeat("2^E-2", n); }},
    {"'A+' then '2^E-2' x n", [](int n) { return "A+" + Repeat("2^E-2", n); }},
    {"'ADIV-2+' x n, bad tail", [](int n) { return Repeat("ADIV-2+", n) + "#"; }},
    {"'AMOD+2-' x n, bad tail", [](int n) { return Repeat("AMOD+2-", n) + "#"; }},
};

// range(0): the family; range(1): the number of terms.
void VornRefuse(benchmark::State& state) {
    const HostileFamily& family = hostileFamilies[state.range(0)];
    const std::string text = family.text(static_cast<int>(state.range(1)));
    vorn::TkwCalc calc;
    std::string refusal;
    calc.SetOnParserError(
        [&](vorn::TkwCustomCalc&, const vorn::Exception& error) { refusal = error.ClassName(); });
    for (auto _ : state) {
        refusal.clear();
        calc.SetExpression(text);  // a refused text is never kept, so each round compiles
    }
    state.SetLabel(std::string(family.name) + ": " + (refusal.empty() ? "accepted" : refusal));
}

void HostileLengths(benchmark::internal::Benchmark* benchmark) {
    for (int family = 0; family < static_cast<int>(std::size(hostileFamilies)); ++family)
        for (int terms : {100, 1000, 5000, 20000}) benchmark->Args({family, terms});
}

// The slowest texts a search over the grammar's tokens found, each repeated to about 10,000
// characters with the brackets it opens closed; the variables they name exist.
const char* const searchedUnits[] = {"*E-1", "LONG_NAME+1B0.", "^B^E+2*DIV0./", "X0.2.5^E+2MODDIVLONG_NAMEPI/",
                                     "E-1*", "2^E-2", "AMOD+2-", "ADIV-2+", "A+", "A*A-", "SIN(A)+", "2*(-",
                                     "(A+"};

std::string RepeatedAndClosed(const std::string& unit, std::size_t length) {
    const auto opened = static_cast<std::size_t>(std::count(unit.begin(), unit.end(), '(') -
                                                 std::count(unit.begin(), unit.end(), ')'));
    std::string text = unit;
    const std::size_t units = length * unit.size() / (unit.size() + opened);
    while (text.size() + unit.size() <= units) text += unit;
    return text + std::string(opened * (text.size() / unit.size()), ')');
}

// range(0): the unit. No text of 10,000 characters may take 10 ms, whatever it holds.
void VornRefuseSearched(benchmark::State& state) {
    const std::string unit = searchedUnits[state.range(0)];
    const std::string text = RepeatedAndClosed(unit, 10000);
    vorn::TkwCalc calc;
    for (const char* name : {"A", "B", "X", "LONG_NAME", "AMOD"}) calc.SetVariable(name, 1);
    std::string outcome;
    calc.SetOnParserError(
        [&](vorn::TkwCustomCalc&, const vorn::Exception& error) { outcome = error.ClassName(); });
    for (auto _ : state) {
        outcome = "accepted";
        calc.SetExpression(text);  // a refused text is never kept, so each round compiles
    }
    state.SetLabel("'" + unit + "' to " + std::to_string(text.size()) + " characters: " + outcome);
}

// range(0): the number of terms; range(1): the chain, "1+1+...+1" and "A+A+...+A" (refused in one
// pass before the grouping) beside "A+A-A+A-...", which the grouping refuses. All are linear.
void VornRefuseLongChain(benchmark::State& state) {
    const auto terms = static_cast<std::size_t>(state.range(0));
    const char* const units[] = {"+1", "+A", "-A"};
    const std::string unit = units[state.range(1)];
    std::string text = unit.substr(1);
    text.reserve(2 * terms);
    for (std::size_t i = 1; i < terms; ++i) text += state.range(1) == 2 && i % 2 == 1 ? "+A" : unit;
    vorn::TkwCalc calc;
    calc.SetVariable("A", 1);
    std::string outcome;
    calc.SetOnParserError(
        [&](vorn::TkwCustomCalc&, const vorn::Exception& error) { outcome = error.ClassName(); });
    for (auto _ : state) {
        outcome = "accepted";
        calc.SetExpression(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetLabel(text.substr(0, 8) + "... x " + std::to_string(terms) + ": " + outcome);
}

}  // namespace

BENCHMARK(VornRefuseLongChain)->ArgsProduct({{100000, 1000000, 4000000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(VornRefuseSearched)->DenseRange(0, static_cast<int>(std::size(searchedUnits)) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(VornRefuse)->Apply(HostileLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(VornCompile)->Apply(Lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(MuparserParse)->Apply(Lengths)->Args({3000, 1})->Unit(benchmark::kMicrosecond);
