// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// stdout, checked: output that did not arrive is never reported as success. The first failed write
// is remembered; the end of the process flushes and closes stdout and reports any failure as
// "vornc: write error: TEXT" with exit code 2. A reader that went away (a closed pipe, as with
// "| head -1") ends the process quietly, as SIGPIPE does.
#include <string_view>

namespace vornc {

// Gives false once any write to stdout has failed.
bool WriteOutput(std::string_view bytes);
// The text and a line end "\n".
bool WriteOutputLine(std::string_view text);
bool FlushOutput();
bool OutputFailed();

// Flushes and closes stdout; gives exitCode, or 2 after the message when output was lost.
int FinishOutput(int exitCode);

}  // namespace vornc
