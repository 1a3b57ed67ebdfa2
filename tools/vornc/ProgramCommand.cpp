// vornc PROGRAM.kcp: runs a program once with a fresh calculator and a record page as at start-up.
#include <cstdio>
#include <optional>
#include <string>

#include "Commands.h"
#include "ConsoleSession.h"

int vornc::ProgramCommand(const std::string& programPath, const TraceRequest& trace) {
    std::string text;
    if (!LoadProgram(programPath, text)) return 2;

    ConsoleHost host;
    ConsoleSession session(host);
    std::optional<ProgramTracer> tracer;
    if (trace.on) tracer.emplace(session.interpreter, session.calc, trace.limit);
    const std::string status = session.interpreter.RunProgram(text);
    std::fflush(stdout);
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return Succeeded(status) ? 0 : 1;
}
