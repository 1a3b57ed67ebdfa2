// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's last line of defence: no failure ends vornc with an abort and a core. A failure
// that escapes a command (no memory, a file beyond the table's limits) is reported on stderr and
// exits 2; a statement's own failures never get here, the run's status reports them (exit 1).
#include <functional>

namespace vornc {

// Calls Command and gives its exit code, or 2 after "vornc: MESSAGE" on stderr.
int RunGuarded(const std::function<int()>& Command);

// Settings of the whole process, made once at its start: a file-size limit makes a write fail
// (EFBIG, reported as a full disk is) instead of killing the process.
void PrepareProcess();

}  // namespace vornc
