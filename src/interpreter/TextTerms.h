// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text terms the statements cut their operands with. Positions count characters from 1 and
// are 0 for a text that does not occur, so "the text after a keyword that is absent" is simply
// the text from 1 + the keyword's length.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// The first occurrence of key in text, letter case significant; 0 when absent.
std::size_t Position(std::string_view text, std::string_view key);
// The same position in the lower-cased copy of text; key is lower case.
std::size_t PositionLowerCased(std::string_view text, std::string_view key);

// The characters from position p to the end; a p below 1 counts as 1.
std::string_view TextFrom(std::string_view text, std::size_t p);
// The characters at positions 1 to p - 1; empty when p is 0 or 1.
std::string_view TextBefore(std::string_view text, std::size_t p);
// Without the characters of codes 0 to 32 at both ends.
std::string_view Trimmed(std::string_view text);
// Every blank (code 32) removed, wherever it stands.
std::string WithoutBlanks(std::string_view text);
// Only the letters A to Z changed.
std::string LowerCased(std::string_view text);
// The text with its ASCII letters in capitals, as the engine reads names.
std::string UpperCased(std::string_view text);

// Whole texts equal without regard to letter case, by the Unicode case rules for UTF-8 text;
// bytes that are not UTF-8 compare as they are.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
// A key for that comparison: two texts are the same ignoring case exactly when their keys are equal.
std::string CaseKey(std::string_view text);

}  // namespace vorn
