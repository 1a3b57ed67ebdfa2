// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text quoted in a message: a long one is cut to its start and "...", so that a line of millions
// of characters makes a message of one line, not a copy of the line.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr std::size_t kLongestQuotedText = 64;

inline std::string QuotedText(std::string_view text) {
    if (text.size() <= kLongestQuotedText) return "\"" + std::string(text) + "\"";
    std::size_t cut = kLongestQuotedText - 3;
    // never inside a UTF-8 sequence
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

}  // namespace vorn
