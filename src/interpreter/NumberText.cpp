#include "interpreter/NumberText.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn {

namespace {

constexpr int kSignificantDigits = 15;

// The decimal digits of |value| (not zero, finite), 15 at most, rounded half up on the exact
// decimal expansion, trailing zeros dropped; exponent is E with |value| = 0.d1d2... x 10^E.
void RoundedDigits(long double magnitude, std::string& digits, int& exponent) {
    // Far more digits than needed, so that printf's own rounding never reaches the 16th digit.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.40Le", magnitude);
    // buffer: "d.ddd...e[+-]x"
    std::string all;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') all.push_back(*p);
    exponent = std::atoi(p + 1) + 1;

    digits = all.substr(0, kSignificantDigits);
    if (all[kSignificantDigits] >= '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

locale_t CNumericLocale() {
    // Created once and kept; it is the fixed "C" rules, not the process's state.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

std::string FormatNumber(long double value, char decimalSeparator) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    std::string digits;
    int exponent = 0;
    RoundedDigits(std::fabs(value), digits, exponent);

    std::string text = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<size_t>(-exponent), '0');
            text += digits;
        } else if (count <= exponent) {
            text += digits;
            text.append(static_cast<size_t>(exponent - count), '0');
        } else {
            text += digits.substr(0, static_cast<size_t>(exponent));
            text += decimalSeparator;
            text += digits.substr(static_cast<size_t>(exponent));
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

long double ParseNumber(const std::string& text, char decimalSeparator) {
    const size_t n = text.size();
    size_t i = 0;
    auto refuse = [&]() -> long double {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    };
    auto isDigit = [&](size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };

    // The same number in the form strtold reads under the "C" rules.
    std::string plain;
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool mantissa = false, separator = false;
    for (; i < n; ++i) {
        if (isDigit(i)) {
            plain += text[i];
            mantissa = true;
        } else if (text[i] == decimalSeparator && !separator) {
            plain += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!mantissa && !separator) return refuse();
    if (!mantissa) plain += '0';  // a lone separator reads as zero
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        bool exponentDigits = false;
        for (; isDigit(i); ++i) {
            exponent += text[i];
            exponentDigits = true;
        }
        if (exponentDigits) plain += exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return refuse();

    errno = 0;
    char* end = nullptr;
    long double value = strtold_l(plain.c_str(), &end, CNumericLocale());
    if (end != plain.c_str() + plain.size()) return refuse();
    if (errno == ERANGE && std::isinf(value)) return refuse();
    return value;
}

char UserDecimalSeparator() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* setting = std::getenv(variable);
        if (setting && *setting) {
            name = setting;
            break;
        }
    }
    if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return '.';

    locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    char separator = (radix && radix[0] && !radix[1]) ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

}  // namespace vorn
