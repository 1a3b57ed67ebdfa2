// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console runner's commands; each returns the process's exit code.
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
// --table DATA.csv [--output OUT.csv] [--jobs N] PROGRAM.kcp
int TableCommand(const Options& options);

}  // namespace vornc
