// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles texts of up to 10,000 bytes, the grammar's tokens given as a dictionary, and stops at
// any that takes far longer than the compiler's work budget allows: the run passes -timeout and
// -report_slow_units, and the target itself aborts on a text that takes 500 ms or more. That is a
// cliff, not a busy moment: the slowest texts found take about 5 ms (the compilation benchmark
// times them), and a sanitized build on a loaded machine must not decide the run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/CalculatorComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 10000) return 0;
    static vorn::TkwCalc* calc = [] {
        auto* made = new vorn::TkwCalc;
        made->SetVariable("LONG_NAME", 1);
        made->SetVariable("AMOD", 1);
        made->SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {});
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    calc->FreeExpression();
    calc->SetDecimalSeparator(calc->DecimalSeparator() == '.' ? ',' : '.');  // nothing stored is reused
    const auto start = std::chrono::steady_clock::now();
    try {
        calc->SetExpression(text);
    } catch (const vorn::Exception&) {
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms >= 500) {
        std::fprintf(stderr, "compiling %zu bytes took %.1f ms\n", size, ms);
        std::abort();
    }
    return 0;
}
