// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleSession.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Diagnostics.h"
#include "documents/FileError.h"
#include "documents/ProgramFile.h"

namespace vornc {

std::string ReadStandardInput() {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            // A signal that cuts the wait short is no error: the loop reads on, and the bytes
            // gathered so far stay in the result.
            if (errno == EINTR) continue;
            throw vorn::EFileError(vorn::EFileError::Action::Read, "<stdin>", errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool LoadProgram(const std::string& path, std::string& text) {
    try {
        if (path == "-") {
            text = vorn::JoinProgramLines(vorn::SplitProgramText(ReadStandardInput()));
        } else {
            text = vorn::JoinProgramLines(vorn::ReadProgramFile(path));
        }
        return true;
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
        return false;
    }
}

bool Succeeded(const std::string& status) { return status == "ready" || status == "Ready"; }

// The status is looked at first, so a run that failed gives 1 even when syntax errors came before:
// a failed status with 2 syntax errors is 1, "ready" with 2 is 3.
int ExitCodeOf(const std::string& status, int syntaxErrors) {
    if (!Succeeded(status)) return kExitFailed;
    return syntaxErrors > 0 ? kExitSyntaxErrors : kExitReady;
}

// The struct declares calc before interpreter, so calc is already built when it is handed over
// here. The host keeps the addresses of both.
ConsoleSession::ConsoleSession(ConsoleHost& host, const std::string& programPath) : interpreter(calc, host) {
    host.SetPlace(programPath);
    host.ReportParserErrors(calc);
    host.StopOnInterrupt(interpreter);
}

}  // namespace vornc
