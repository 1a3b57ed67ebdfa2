// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --trace: every executed line as "LINE: TEXT" on stderr, and "NAME = VALUE" after each line that
// stores a value, the value formatted as PRINT formats it. After the limit of traced lines one
// last line says so and the run goes on untraced, at full speed.
#include <cstdio>
#include <string>

#include "interpreter/Debugging.h"

namespace vornc {

// --trace and --trace-limit N as given on the command line.
struct TraceRequest {
    bool on = false;
    long limit = 10000;
};

class ProgramTracer final : public vorn::DebugListener {
public:
    // Traces the runs of the interpreter from now on; the tracer must outlive them.
    ProgramTracer(vorn::Interpreter& interpreter, vorn::TkwCustomCalc& calc, long limit, std::FILE* out = stderr);
    ~ProgramTracer() override;
    ProgramTracer(const ProgramTracer&) = delete;
    ProgramTracer& operator=(const ProgramTracer&) = delete;

    void Paused(int line) override;
    void Stored(int line, const std::string& name, long double value) override;

private:
    vorn::Interpreter& interpreter_;
    vorn::Debugging debugging_;
    long limit_;
    long traced_ = 0;
    bool limitReached_ = false;
    std::FILE* out_;
};

}  // namespace vornc
