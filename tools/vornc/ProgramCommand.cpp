// vornc PROGRAM.kcp: runs a program once with a fresh calculator and a record page as at start-up.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "ConsoleHost.h"
#include "calc/kwCalc10.h"
#include "documents/ProgramFile.h"
#include "interpreter/Interpreter.h"

int vornc::ProgramCommand(const std::string& programPath) {
    std::string text;
    try {
        // The editor's text: every line followed by CR LF.
        text = vorn::JoinProgramLines(vorn::ReadProgramFile(programPath));
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return 2;
    }

    vorn::TkwCalc calc;
    ConsoleHost host;
    vorn::Interpreter interpreter(calc, host);
    host.ReportParserErrors(calc);
    host.StopOnInterrupt(interpreter);

    const std::string status = interpreter.RunProgram(text);
    std::fflush(stdout);
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return status == "ready" || status == "Ready" ? 0 : 1;
}
