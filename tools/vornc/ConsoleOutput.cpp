// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleOutput.h"

#include <cstdio>

#include "CheckedOutput.h"
#include "Diagnostics.h"

namespace vornc {

void TerminalOutput::Print(std::string_view text) {
    if (printsToStderr_) {
        FlushOutput();  // keep the order of stdout and stderr lines on a shared terminal
        std::fwrite(text.data(), 1, text.size(), stderr);
    } else {
        WriteOutput(text);
    }
}

void TerminalOutput::PrintLine(std::string_view text) {
    if (printsToStderr_) {
        ConsoleOutput::PrintLine(text);
    } else {
        WriteOutputLine(text);
    }
}

void TerminalOutput::Report(const std::string& line) { ReportLine(line); }

void RecordedOutput::Print(std::string_view text) {
    // Printed lines in a row are kept as one text.
    if (!lines_.empty() && !lines_.back().report)
        lines_.back().text.append(text);
    else
        lines_.push_back({false, std::string(text)});
}

void RecordedOutput::Report(const std::string& line) { lines_.push_back({true, line}); }

void RecordedOutput::ReplayInto(ConsoleOutput& output) const {
    for (const Line& line : lines_) {
        if (line.report)
            output.Report(line.text);
        else
            output.Print(line.text);
    }
}

}  // namespace vornc
