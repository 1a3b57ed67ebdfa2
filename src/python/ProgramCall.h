// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line program run from Python: the record it works on (a dict of field names and values), the
// answers INPUT takes one after another, and what the run did: the printed lines, the record as
// the program left it, the status as Vorn's status bar shows it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "CalculatorBox.h"

namespace vorn::python {

struct RunRequest {
    std::vector<std::pair<std::string, std::string>> record;
    std::vector<std::string> input;
    std::int64_t lineLimit = 0;
    char decimalSeparator = '.';
};

// What a run did, as Python sees it.
struct RunResult {
    pybind11::list printed;
    pybind11::dict record;
    pybind11::str status;
    bool failed = false;
    bool stopped = false;
    pybind11::object line;  // None when no line is meant
    pybind11::str cause;
    pybind11::list syntaxErrors;  // (line, message)
    std::int64_t executedLines = 0;
    std::size_t inputUsed = 0;
};

// Reads the Python arguments; raises TypeError or ValueError for what a run cannot take.
RunRequest ReadRunRequest(const pybind11::object& record, const pybind11::object& input, std::int64_t lineLimit,
                          const std::string& decimalSeparator);

// Runs the text on the calculator's variables, the interpreter lock released while it runs; Ctrl+C
// stops the run at its next check (every 1000 lines) and raises KeyboardInterrupt.
RunResult RunProgramText(CalculatorBox& box, const std::string& text, RunRequest request);

}  // namespace vorn::python
