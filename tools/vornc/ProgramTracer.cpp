// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramTracer.h"

#include "interpreter/Interpreter.h"

namespace vornc {

// Traces a run by single-stepping it: attaching starts the pauses, each pause prints the line it
// stopped at and asks for one more step, and values stored in between are printed as they come.
// Reaching the limit detaches, which ends the stepping.
ProgramTracer::ProgramTracer(vorn::Interpreter& interpreter, vorn::TkwCustomCalc& calc, long limit, std::FILE* out)
    : interpreter_(interpreter), debugging_(interpreter, calc), limit_(limit), out_(out) {
    debugging_.SetListener(this);
    debugging_.Step();
    debugging_.Attach();
}

ProgramTracer::~ProgramTracer() { debugging_.Detach(); }

void ProgramTracer::Paused(int line) {
    // The printed lines come before the trace of the lines after them, also on one terminal.
    std::fflush(stdout);
    // Tested before counting: with a limit of 2, two lines are printed and the third pause gives
    // the notice.
    if (traced_ == limit_) {
        std::fprintf(out_, "trace: stopped after %ld lines, the run goes on\n", limit_);
        limitReached_ = true;
        debugging_.Detach();
        return;
    }
    ++traced_;
    const std::string& text = interpreter_.ProgramLines[static_cast<std::size_t>(line)];
    std::fprintf(out_, "%d: %s\n", line + 1, text.c_str());
    debugging_.Step();
}

void ProgramTracer::Stored(int, const std::string& name, long double value) {
    if (limitReached_) return;
    std::fprintf(out_, "%s = %s\n", name.c_str(), interpreter_.FormatNumber(value).c_str());
}

}  // namespace vornc
