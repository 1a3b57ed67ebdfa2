// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a number term: the Pascal format with "." or the owner's decimal separator.
#include <optional>
#include <string_view>

namespace vorn::calc {

struct NumberFormat {
    bool pascal = true;            // "." and an exponent with at least one digit
    char decimalSeparator = '.';   // used when pascal is false
};

// The value of the number reading of an upper-case term, or nothing when the term is no
// number. In the Pascal format a literal beyond the double range still reads as a number:
// its value is then infinite, and the compiler reports the overflow. In the owner's format
// such a literal is no number at all.
std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format);

// True when a character can occur in a number term of the given format (the constant PI aside).
inline bool IsNumberCharacter(char c, const NumberFormat& format) {
    if (c >= '0' && c <= '9') return true;
    if (c == 'E' || c == '+' || c == '-') return true;
    return c == (format.pascal ? '.' : format.decimalSeparator);
}

}  // namespace vorn::calc
