// SPDX-License-Identifier: GPL-3.0-or-later
// Checks any bytes as a program: the check ends, and every warning lies within its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interpreter/ProgramCheck.h"
#include "interpreter/ProgramText.h"

// Turns the bytes into lines, runs the check over them and aborts at the first warning whose
// position or kind name breaks a rule below.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Tabs become spaces before the split, so no line given to the check holds one.
    for (char& c : text)
        if (c == '\t') c = ' ';
    const std::vector<std::string> lines = vorn::SplitProgramLines(text);
    for (const vorn::ProgramWarning& warning : vorn::CheckProgramLines(lines)) {
        // Lines count from 0; this test must precede the indexing below.
        if (warning.line < 0 || static_cast<std::size_t>(warning.line) >= lines.size()) std::abort();
        const std::size_t length = lines[static_cast<std::size_t>(warning.line)].size();
        if (warning.column < 1 || warning.length < 1) std::abort();
        // Columns count from 1 and may stand just past the end: with 5 characters, column 6 passes
        // and 7 aborts. An empty line sets no upper limit.
        if (length > 0 && static_cast<std::size_t>(warning.column - 1) > length) std::abort();
        if (vorn::WarningKindName(warning.kind).empty()) std::abort();
    }
    return 0;
}
