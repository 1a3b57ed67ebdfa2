// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console output that takes the progress bar off its line before a line goes to the bar's
// terminal, so the run's lines read as without the bar; the next record draws it again.
#include <unistd.h>

#include "ConsoleOutput.h"
#include "TableProgress.h"

namespace vornc {

class ProgressOutput : public ConsoleOutput {
public:
    // PrintsToStderr as for TerminalOutput: printed lines share the bar's terminal then, or when
    // stdout is a terminal too.
    ProgressOutput(ConsoleOutput& output, TableProgress& progress, bool printsToStderr)
        : output_(output), progress_(progress), printsToBarTerminal_(printsToStderr || isatty(STDOUT_FILENO)) {}

    void Print(std::string_view text) override {
        if (printsToBarTerminal_) progress_.Wipe();
        output_.Print(text);
    }
    void Report(const std::string& line) override {
        progress_.Wipe();
        output_.Report(line);
    }

private:
    ConsoleOutput& output_;
    TableProgress& progress_;
    bool printsToBarTerminal_;
};

}  // namespace vornc
