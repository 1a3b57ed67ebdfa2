#pragma once
// The console runner's commands; each returns the process's exit code.
#include <string>
#include <utility>
#include <vector>

namespace vornc {

// --eval EXPR [--var NAME=VALUE]...
int EvalCommand(const std::string& expression,
                const std::vector<std::pair<std::string, std::string>>& variables);

// PROGRAM.kcp
int ProgramCommand(const std::string& programPath);

// --record DATA.csv [--row N] PROGRAM.kcp
int RecordCommand(const std::string& tablePath, long row, const std::string& programPath);

// --table DATA.csv [--output OUT.csv] [--quiet] PROGRAM.kcp
int TableCommand(const std::string& tablePath, const std::string& outputPath,
                 const std::string& programPath, bool quiet);

}  // namespace vornc
