// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a number, as PRINT and SET write it, over kinds of values a program holds: whole
// numbers, short decimals (exact in binary or read from a text), quotients such as 1/3 in
// extended precision, large and small magnitudes, any double, and a mix of them all. The printf
// routine it must agree with runs beside for a ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "interpreter/NumberText.h"

namespace {

constexpr int kValues = 4096;  // a round of values, small enough to stay in the cache

enum class Kind { Whole, Binary, Read, Quotient, Large, Small, AnyDouble, Mix };

long double ValueOf(Kind kind, std::mt19937_64& random) {
    auto below = [&](std::uint64_t n) { return random() % n; };
    switch (kind) {
        case Kind::Whole:  // counters, sums of whole numbers
            return static_cast<long double>(below(std::uint64_t{1} << (1 + below(40))));
        case Kind::Binary:  // 12.5, 0.25, 3.375: exact in binary
            return static_cast<long double>(below(100000)) / static_cast<long double>(1 << (1 + below(6)));
        case Kind::Read:  // "19.99", "0.1": digits over a power of ten, as a text is read
            return static_cast<long double>(below(1000000)) / std::pow(10.0L, static_cast<int>(1 + below(6)));
        case Kind::Quotient:  // 1/3, 22/7
            return static_cast<long double>(1 + below(1000)) / static_cast<long double>(1 + below(1000));
        case Kind::Large:
            return static_cast<long double>(1 + below(1000)) / 3.0L * std::pow(10.0L, static_cast<int>(15 + below(25)));
        case Kind::Small:
            return static_cast<long double>(1 + below(1000)) / 3.0L * std::pow(10.0L, -static_cast<int>(6 + below(25)));
        case Kind::AnyDouble:
            for (;;) {
                const std::uint64_t bits = random();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                if (std::isfinite(d)) return d;
            }
        case Kind::Mix:
            break;
    }
    return ValueOf(static_cast<Kind>(below(static_cast<std::uint64_t>(Kind::Mix))), random);
}

std::vector<long double> ValuesOf(Kind kind) {
    std::mt19937_64 random(static_cast<std::uint64_t>(kind) + 17);
    std::vector<long double> values;
    for (int i = 0; i < kValues; ++i) {
        const long double value = ValueOf(kind, random);
        values.push_back(i % 2 ? -value : value);
    }
    return values;
}

// As PRINT uses it: the text appended to a string whose memory is used again.
void AppendNumberOf(benchmark::State& state, Kind kind) {
    const std::vector<long double> values = ValuesOf(kind);
    std::string text;
    text.reserve(64);
    std::size_t i = 0;
    for (auto _ : state) {
        text.clear();
        vorn::AppendNumber(text, values[i], '.');
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void PrintfRoutineOf(benchmark::State& state, Kind kind) {
    const std::vector<long double> values = ValuesOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::FormatNumberByPrintf(values[i], '.'));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(AppendNumberOf, whole, Kind::Whole);
BENCHMARK_CAPTURE(AppendNumberOf, binary_decimal, Kind::Binary);
BENCHMARK_CAPTURE(AppendNumberOf, read_decimal, Kind::Read);
BENCHMARK_CAPTURE(AppendNumberOf, quotient, Kind::Quotient);
BENCHMARK_CAPTURE(AppendNumberOf, large, Kind::Large);
BENCHMARK_CAPTURE(AppendNumberOf, small, Kind::Small);
BENCHMARK_CAPTURE(AppendNumberOf, any_double, Kind::AnyDouble);
BENCHMARK_CAPTURE(AppendNumberOf, mix, Kind::Mix);
BENCHMARK_CAPTURE(PrintfRoutineOf, mix, Kind::Mix);
