// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program text as lines: CR LF, a CR alone or an LF alone ends a line; a NUL ends the text;
// a line end at the very end adds no empty line; an empty text has no lines.
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

std::vector<std::string> SplitProgramLines(std::string_view text);

}  // namespace vorn
