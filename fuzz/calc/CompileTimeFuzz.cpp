// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles texts of up to 10,000 bytes, the grammar's tokens given as a dictionary, and stops at
// any that takes far longer than the compiler's work budget allows: the run passes -timeout and
// -report_slow_units, and the target itself aborts on a text that takes 500 ms or more of its
// thread's CPU time. That is a cliff, not a busy moment: the slowest texts found take about 5 ms
// (the compilation benchmark times them). The time counted is the CPU's, not the clock's, so a
// loaded machine, a stopped process or a sanitized build cannot decide the run.
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/CalculatorComponent.h"

namespace {

// The CPU time this thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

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
    const double start = ThreadCpuMs();
    try {
        calc->SetExpression(text);
    } catch (const vorn::Exception&) {
    }
    const double ms = ThreadCpuMs() - start;
    if (ms >= 500) {
        std::fprintf(stderr, "compiling %zu bytes took %.1f ms of CPU time\n", size, ms);
        std::abort();
    }
    return 0;
}
