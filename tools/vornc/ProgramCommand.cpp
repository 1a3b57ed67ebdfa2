// SPDX-License-Identifier: GPL-3.0-or-later
// vornc PROGRAM.kcp: runs a program once with a fresh calculator and a record page as at start-up.
#include <cstdio>
#include <optional>
#include <string>

#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "ProgramTracer.h"
#include "interpreter/NumberText.h"

char vornc::DecimalSeparatorOf(const Options& options) {
    return options.decimalSeparator ? *options.decimalSeparator : vorn::UserDecimalSeparator();
}

int vornc::ProgramCommand(const Options& options) {
    std::string text;
    if (!LoadProgram(options, text)) return kExitUsage;

    TerminalOutput output(false);
    // A program read from stdin leaves no answers there.
    ConsoleHost host(output, DecimalSeparatorOf(options), options.programPath != "-");
    ConsoleSession session(host, options.programPath);
    std::optional<ProgramTracer> tracer;
    if (options.trace.on) tracer.emplace(session.interpreter, session.calc, options.trace.limit);
    const vorn::RunOutcome outcome = session.interpreter.RunProgram(text);
    const std::string status = outcome.Status();
    if (!Succeeded(status)) host.ReportFailure(outcome);
    FlushOutput();
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return ExitCodeOf(status, host.SyntaxErrors());
}
