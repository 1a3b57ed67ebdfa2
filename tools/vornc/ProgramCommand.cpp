// vornc PROGRAM.kcp: runs a program once with a fresh calculator and a record page as at start-up.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "CheckedOutput.h"
#include "ConsoleSession.h"
#include "Interrupts.h"

int vornc::ProgramCommand(const std::string& programPath) {
    std::string text;
    if (!LoadProgram(programPath, text)) return 2;

    ConsoleHost host;
    ConsoleSession session(host);
    const std::string status = session.interpreter.RunProgram(text);
    FlushOutput();
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return ExitCodeAfterInterrupt(Succeeded(status) ? 0 : 1);
}
