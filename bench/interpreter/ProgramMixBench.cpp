// SPDX-License-Identifier: GPL-3.0-or-later
// The programs of compare.py's mix, run in process so that the start of vornc is left out: the
// time of each per unit of its work (a period, a point, a square root, a candidate prime).
#include <benchmark/benchmark.h>

#include <string>

#include "QuietHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"

namespace {

// A table pairs each label and unit count with a function that writes the program's text for that
// count. The benchmark takes an entry by its argument, builds the text before timing starts, runs
// the whole program in each iteration and relates the time to the units, so entries of different
// sizes can be compared.
struct MixProgram {
    const char* name;
    long units;
    std::string (*text)(long n);
};

const MixProgram programs[] = {
    {"compound interest", 100000,
     [](long n) {
         return "n := " + std::to_string(n) +
                "\nr := 0.05/n\nb := 1000\nk := 0\nrepeat\nb := b*(1+r)\ninc k\nuntil k >= n\nprint b\n";
     }},
    {"trapezoid over SIN", 100000,
     [](long n) {
         // The two ends count half and are added before the loop, which adds k = 1 to n-1: for n =
         // 4, three sines.
         return "n := " + std::to_string(n) +
                "\nh := pi/n\ns := (sin(0)+sin(pi))/2\nk := 1\nrepeat\ns := s+sin(k*h)\ninc k\nuntil k >= n\n"
                "s := s*h\nprint s\n";
     }},
    {"Newton, IF and GOTO", 5000,
     [](long n) {
         return "a := 0\ns := 0\nlabel next\ninc a\nx := a\nj := 0\nlabel step\nx := (x+a/x)/2\ninc j\n"
                "if j < 20 then step\ns := s+x\nif a < " +
                std::to_string(n) + " then next\nprint s\n";
     }},
    {"primes by MOD", 5000,
     [](long n) {
         // d*d > p is tested before the division, so 2 is prime at once, while 9 passes d = 2 and
         // is composite at d = 3.
         return "p := 1\nc := 0\nlabel nextp\ninc p\nd := 2\nlabel trial\nif d*d > p then prime\n"
                "if pMODd = 0 then composite\ninc d\ngoto trial\nlabel prime\ninc c\nlabel composite\n"
                "if p < " +
                std::to_string(n) + " then nextp\nprint c\n";
     }},
};

void BM_ProgramMix(benchmark::State& state) {
    const MixProgram& program = programs[state.range(0)];
    const std::string text = program.text(program.units);
    vorn::TkwCalc calc;
    vorn::bench::QuietHost host;
    vorn::Interpreter interpreter(calc, host);
    for (auto _ : state) {
        vorn::RunOutcome outcome = interpreter.RunProgram(text);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetLabel(program.name);
    // kInvert turns units per second into time per unit.
    state.counters["ns/unit"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(program.units),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Both ends are included and index programs directly, so the range must follow the table's length.
BENCHMARK(BM_ProgramMix)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
