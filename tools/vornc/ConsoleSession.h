#pragma once
// What the program-running commands share: the program file as the editor's text, one calculator
// with its interpreter over a console host, and whether a run's status is a success.
#include <string>

#include "ConsoleHost.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"

namespace vornc {

// The program file as the editor's text, every line followed by CR LF; a file that cannot be read
// is reported on stderr.
bool LoadProgram(const std::string& path, std::string& text);

bool Succeeded(const std::string& status);

// A fresh calculator and its interpreter; the host reports parser errors and turns Ctrl+C into
// Stop. The host must outlive the session.
struct ConsoleSession {
    explicit ConsoleSession(ConsoleHost& host);

    vorn::TkwCalc calc;
    vorn::Interpreter interpreter;
};

}  // namespace vornc
