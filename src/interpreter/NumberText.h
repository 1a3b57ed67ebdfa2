// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the user reads and types them: the general format with 15 significant digits and
// the user's decimal separator.
#include <cstddef>
#include <string>
#include <string_view>

#include "interpreter/ConvertError.h"

namespace vorn {

// Zero is "0"; otherwise fixed notation for decimal exponents from -3 to 15 ("0.0001", "1E15" is
// the first scientific one), scientific ("1E-5", "-2.5E30") beyond. Infinities and NaN, which a
// stored double may hold, read "INF", "-INF" and "NAN".
std::string FormatNumber(long double value, char decimalSeparator);
// The same text appended to text.
void AppendNumber(std::string& text, long double value, char decimalSeparator);
// The longest text of a number ("-0.000" and 15 digits, or 15 digits, a separator and
// "E-4951"), with room to spare.
constexpr std::size_t kLongestNumberText = 48;
// The same text written at out, which has room for kLongestNumberText characters; returns its end.
char* WriteNumber(char* out, long double value, char decimalSeparator);
// The same text, always found through printf's 40-digit expansion: the slower routine that the
// fast one must agree with, kept for the tests that compare them.
std::string FormatNumberByPrintf(long double value, char decimalSeparator);

// Blanks, an optional sign, digits with at most one decimal separator, an optional exponent
// ("E" or "e", an optional sign, digits, possibly none), blanks, and nothing else. Raises
// EConvertError for any other text and for a value beyond the extended range.
long double ParseNumber(std::string_view text, char decimalSeparator);

// The decimal separator of the user's locale (LC_ALL, then LC_NUMERIC, then LANG), looked up
// without touching the process's locale; '.' when none is set, for "C" and "POSIX", and when the
// locale is unknown or its separator is not a single byte.
char UserDecimalSeparator();

}  // namespace vorn
