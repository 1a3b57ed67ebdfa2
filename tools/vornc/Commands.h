#pragma once
// The console runner's commands; each returns the process's exit code.
#include <string>
#include <utility>
#include <vector>

#include "ProgramTracer.h"

namespace vornc {

// --eval EXPR [--var NAME=VALUE]...
int EvalCommand(const std::string& expression,
                const std::vector<std::pair<std::string, std::string>>& variables);

// [--trace [--trace-limit N]] PROGRAM.kcp
int ProgramCommand(const std::string& programPath, const TraceRequest& trace);

// --record DATA.csv [--row N] [--trace [--trace-limit N]] PROGRAM.kcp
int RecordCommand(const std::string& tablePath, long row, const std::string& programPath,
                  const TraceRequest& trace);

// --table DATA.csv [--output OUT.csv] PROGRAM.kcp
int TableCommand(const std::string& tablePath, const std::string& outputPath,
                 const std::string& programPath);

}  // namespace vornc
