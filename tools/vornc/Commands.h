// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console runner's commands; each returns the process's exit code.
#include <string>

#include "Options.h"

namespace vornc {

// The decimal separator of every number read or written: --decimal-separator, else the locale's.
char DecimalSeparatorOf(const Options& options);

// --eval EXPR [--var NAME=VALUE]...
int EvalCommand(const Options& options);
// PROGRAM.kcp
int ProgramCommand(const Options& options);
// --record DATA.csv [--row N] PROGRAM.kcp
int RecordCommand(const Options& options);
// --check PROGRAM...: warnings on stdout, exit 1 when there is one
int CheckCommand(const Options& options);
// The program of a run, its warnings on stderr first with --warnings; false for a file that
// cannot be read.
bool LoadProgram(const Options& options, std::string& text);
// --table DATA.csv [--output OUT.csv] [--jobs N] PROGRAM.kcp
int TableCommand(const Options& options);

}  // namespace vornc
