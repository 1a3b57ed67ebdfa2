// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vornc's command line: what to run and how, or the one-line reason it cannot be run.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramTracer.h"
#include "ReportOptions.h"

namespace vornc {

enum class Command { Help, Version, Eval, Program, Record, Table, Chart, Check };

struct Options {
    Command command = Command::Program;
    std::string expression;                                    // --eval
    std::vector<std::pair<std::string, std::string>> variables;  // --var NAME=VALUE, in order
    std::string tablePath;                                     // --record or --table; "-" is stdin
    long row = 1;                                              // --row
    std::string outputPath;                                    // --output; "-" is stdout, empty when not given
    long part = 1;                                             // --part: the header line only for part 1
    unsigned jobs = 1;                                         // --jobs; 0 is given as one per core
    std::optional<char> decimalSeparator;                      // --decimal-separator
    TraceRequest trace;                                        // --trace, --trace-limit
    std::string programPath;                                   // "-" is stdin
    std::vector<std::string> checkPaths;                       // --check: every program named
    bool keepGoing = false;                                    // --keep-going: a failed record is kept as read
    std::string failedPath;                                    // --failed: the failed records' own table
    bool warnings = false;                                     // --warnings: a run's warnings first
    ReportOptions report;                                      // --chart, --quiet
};

// Either the options or the usage error's message (without the "vornc: " in front).
struct ParsedOptions {
    Options options;
    std::string error;
};

ParsedOptions ParseOptions(int argc, char** argv);

}  // namespace vornc
