// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/ProgramText.h"

#include <cstdint>

namespace vorn {

std::vector<std::string> SplitProgramLines(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);

    // The program counter is a 32-bit index, so lines beyond its range could never run.
    constexpr std::size_t kMostLines = INT32_MAX - 1;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < kMostLines) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        if (end == text.size()) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace vorn
