// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberLiteral.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace vorn::calc {
namespace {

// Accepts the ten ASCII digits whatever the locale, so the subtraction of '0' in Magnitude gives 0
// to 9 for each character collected through it.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The views point into the text given to ReadNumber and own nothing, so they hold only while that
// text lives. A part that did not occur is an empty view.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// Decimal exponent of the first significant digit, saturated; used only to tell an overflow
// from an underflow when the conversion reports a value out of range.
long long Magnitude(const NumberParts& parts) {
    long long exponent = 0;
    for (char c : parts.exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        // Stopping here keeps a very long exponent from overflowing the long long.
        if (exponent > 1'000'000'000LL) break;
    }
    if (parts.exponentNegative) exponent = -exponent;
    std::size_t lead = parts.integerDigits.find_first_not_of('0');
    // Counts the integer digits from the first nonzero one: "120.5" gives 3, "0.5" gives 0 and
    // "0.05" gives -1.
    if (lead != std::string_view::npos)
        return exponent + static_cast<long long>(parts.integerDigits.size() - lead);
    std::size_t fractionLead = parts.fractionDigits.find_first_not_of('0');
    if (fractionLead == std::string_view::npos) return std::numeric_limits<long long>::min();
    return exponent - static_cast<long long>(fractionLead);
}

// The correctly rounded double of the parts; infinite beyond the double range, zero or
// subnormal below it.
double Convert(const NumberParts& parts) {
    const double sign = parts.negative ? -1.0 : 1.0;
    // A zero mantissa is settled before the exponent is looked at, and it keeps its sign. A
    // missing mantissa, as in the Pascal reading of "E5", also ends here as zero.
    if (parts.integerDigits.find_first_not_of('0') == std::string_view::npos &&
        parts.fractionDigits.find_first_not_of('0') == std::string_view::npos)
        return sign * 0.0;
    std::string normal;
    normal.reserve(parts.integerDigits.size() + parts.fractionDigits.size() +
                   parts.exponentDigits.size() + 4);
    // The number is rebuilt with "." whichever separator was read, and without its sign: "-2,5E3"
    // becomes "2.5e3" and is negated on return.
    normal.append(parts.integerDigits.empty() ? std::string_view("0") : parts.integerDigits);
    normal.push_back('.');
    normal.append(parts.fractionDigits);
    if (!parts.exponentDigits.empty()) {
        normal.push_back('e');
        if (parts.exponentNegative) normal.push_back('-');
        normal.append(parts.exponentDigits);
    }
    double value = 0;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    (void)end;
    // The error code is the same for too large and too small, so Magnitude decides: "1E400" gives
    // 401 and becomes infinite, "1E-400" gives -399 and becomes zero.
    if (error == std::errc::result_out_of_range)
        return Magnitude(parts) > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
    return sign * value;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format) {
    if (text == "PI") return std::numbers::pi;
    if (text == "-PI") return -std::numbers::pi;
    const char point = format.pascal ? '.' : format.decimalSeparator;
    NumberParts parts;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
        if (i == n) return std::nullopt;  // a sign alone
    }
    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    parts.integerDigits = text.substr(integerStart, i - integerStart);
    bool hasPoint = false;
    if (i < n && text[i] == point) {
        hasPoint = true;
        const std::size_t fractionStart = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        parts.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    const bool hasMantissa = hasPoint || !parts.integerDigits.empty();
    if (!format.pascal && !hasMantissa) return std::nullopt;
    if (i < n && text[i] == 'E') {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            parts.exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < n && IsDigit(text[i])) ++i;
        parts.exponentDigits = text.substr(exponentStart, i - exponentStart);
        // Outside the Pascal format "2E" passes and reads as 2, because Convert leaves out an
        // exponent without digits.
        if (format.pascal && parts.exponentDigits.empty()) return std::nullopt;
    }
    // Every character must have been used: "1.2.3" stops at its second point and is no number.
    if (i != n) return std::nullopt;
    // Needed because the Pascal branch asks for no mantissa, so the empty text would otherwise
    // read as 0.
    if (format.pascal && i == 0) return std::nullopt;  // the empty text
    const double value = Convert(parts);
    if (!format.pascal && std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace vorn::calc
