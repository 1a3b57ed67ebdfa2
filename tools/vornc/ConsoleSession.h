// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program-running commands share: the program file as the editor's text, one calculator
// with its interpreter over a console host, and how a run's outcome becomes the exit code.
#include <string>

#include "ConsoleHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"

namespace vornc {

// The exit codes.
constexpr int kExitReady = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;  // also a file that cannot be read or written
constexpr int kExitSyntaxErrors = 3;

// Standard input read to its end; raises EFileError.
std::string ReadStandardInput();

// The program file as the editor's text, every line followed by CR LF; "-" reads stdin to its end.
// A file that cannot be read is reported on stderr.
bool LoadProgram(const std::string& path, std::string& text);

bool Succeeded(const std::string& status);
// 0 for a run that ended "ready" or "Ready", 3 for one that did with syntax errors on the way, else 1.
int ExitCodeOf(const std::string& status, int syntaxErrors);

// A fresh calculator and its interpreter; the host reports parser errors with their place and turns
// Ctrl+C into Stop. The host must outlive the session.
struct ConsoleSession {
    ConsoleSession(ConsoleHost& host, const std::string& programPath);

    vorn::TkwCalc calc;
    vorn::Interpreter interpreter;
};

}  // namespace vornc
