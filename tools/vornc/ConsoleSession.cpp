#include "ConsoleSession.h"

#include <cstdio>

#include "documents/ProgramFile.h"

namespace vornc {

bool LoadProgram(const std::string& path, std::string& text) {
    try {
        text = vorn::JoinProgramLines(vorn::ReadProgramFile(path));
        return true;
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return false;
    }
}

bool Succeeded(const std::string& status) { return status == "ready" || status == "Ready"; }

ConsoleSession::ConsoleSession(ConsoleHost& host) : interpreter(calc, host) {
    host.ReportParserErrors(calc);
    host.StopOnInterrupt(interpreter);
}

}  // namespace vornc
