// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/NumberText.h"

#include <langinfo.h>
#include <locale.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace vorn {

namespace {

constexpr int kSignificantDigits = 15;

// The significant digits of a positive finite value: at most 15, trailing zeros dropped, and
// the exponent E with value = 0.d1d2... x 10^E.
struct Digits {
    char digit[kSignificantDigits + 2];
    int count = 0;
    int exponent = 0;
};

// Rounds the digits given (at least 16) half up at the 15th, on the digits alone.
void RoundAtFifteen(const char* all, int exponent, Digits& digits) {
    std::memcpy(digits.digit, all, kSignificantDigits);
    digits.exponent = exponent;
    if (all[kSignificantDigits] >= '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits.digit[i] == '9') digits.digit[i--] = '0';
        if (i >= 0) {
            ++digits.digit[i];
        } else {
            // 99...9 became 100...0: one digit more before the point, the zeros go below
            digits.digit[0] = '1';
            ++digits.exponent;
        }
    }
    digits.count = kSignificantDigits;
    while (digits.count > 0 && digits.digit[digits.count - 1] == '0') --digits.count;
}

// The digits rounded half up on the exact decimal expansion of the value, as printf gives it
// to 40 digits: far more than needed, so that printf's own rounding never reaches the 16th.
void DigitsByPrintf(long double magnitude, Digits& digits) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.40Le", magnitude);
    // buffer: "d.ddd...e[+-]x"
    char all[48];
    int n = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') all[n++] = *p;
    RoundAtFifteen(all, std::atoi(p + 1) + 1, digits);
}

// The digits of a scientific text of to_chars, "d.ddde[+-]x", and its exponent E.
int DigitsOfScientific(const char* text, const char* end, char* all) {
    int n = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') all[n++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    all[n] = '\0';
    return exponent + 1;
}

// The same digits for a value that is a double, from the shortest text that reads back as the
// value, or from its correctly rounded 17 digits. A shortest text of at most 15 digits lies
// within half a unit of the double's last bit of the value, for a normal double a relative
// 1.2E-16 and so far closer than any 15-digit rounding boundary (5E-16): it is the rounded text.
// Otherwise the 17 digits decide the 15-digit rounding as the exact expansion does, except when
// they end in "50": a boundary that the value may lie just below, left to printf. False for
// that case.
bool DigitsOfDouble(double magnitude, Digits& digits) {
    char text[64];
    char all[24];
    auto shortest = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    int exponent = DigitsOfScientific(text, shortest.ptr, all);
    int count = static_cast<int>(std::strlen(all));
    if (count <= kSignificantDigits && magnitude >= DBL_MIN) {
        while (count > 0 && all[count - 1] == '0') --count;
        std::memcpy(digits.digit, all, static_cast<std::size_t>(count));
        digits.count = count;
        digits.exponent = exponent;
        return true;
    }
    auto rounded = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16);
    exponent = DigitsOfScientific(text, rounded.ptr, all);
    if (all[15] == '5' && all[16] == '0') return false;
    RoundAtFifteen(all, exponent, digits);
    return true;
}

__extension__ typedef unsigned __int128 Wide;

int BitLength(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// 10^0 to 10^38, every power of ten below 2^128.
struct PowersOfTen {
    Wide power[39];
    constexpr PowersOfTen() : power() {
        power[0] = 1;
        for (int i = 1; i < 39; ++i) power[i] = power[i - 1] * 10;
    }
};
constexpr PowersOfTen kPowersOfTen;
Wide PowerOfTen(int exponent) { return kPowersOfTen.power[exponent]; }

// The same digits for a double of about 1E-5 to 1E36, in exact integer arithmetic: with
// value = M x 2^e, the 15 digits are the quotient of M x 2^e x 10^(15-E) by one, their rounding
// its remainder against the half. printf rounds to 40 digits first, which moves a value just
// below a half onto it; where the remainder comes that close (within 2^-79 of the digit's
// unit) the case is left to printf. False for that case and outside the range.
bool ExactDigitsOfDouble(double magnitude, Digits& digits) {
    if (!(magnitude >= 1e-5 && magnitude < 1e36)) return false;
    // a normal double: the 52 stored bits and the hidden one, the exponent field less its bias
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1022;  // value in [2^(b-1), 2^b)
    const int e = binaryExponent - 53;
    // value in [2^(b-1), 2^b): its decimal exponent is this one or the next
    int decimalExponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120)) + 1;
    const Wide fifteenDigits = PowerOfTen(15), fourteenDigits = PowerOfTen(14);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kSignificantDigits - decimalExponent;
        Wide numerator = mantissa, denominator = 1;
        if (scale >= 0)
            numerator *= PowerOfTen(scale);  // at most 10^20 for values from 1E-5
        else
            denominator = PowerOfTen(-scale);
        if (e >= 0) {
            if (BitLength(numerator) + e > 126) return false;
            numerator <<= e;
        } else {
            if (BitLength(denominator) - e > 126) return false;
            denominator <<= -e;
        }
        Wide quotient = numerator / denominator;
        if (quotient >= fifteenDigits) {
            ++decimalExponent;
            continue;
        }
        if (quotient < fourteenDigits) {
            --decimalExponent;
            continue;
        }
        const Wide twiceRemainder = 2 * (numerator - quotient * denominator);
        if (twiceRemainder >= denominator) {
            ++quotient;
        } else if (denominator - twiceRemainder <= (denominator >> 79)) {
            return false;
        }
        digits.exponent = decimalExponent;
        if (quotient == fifteenDigits) {
            quotient = fourteenDigits;
            ++digits.exponent;
        }
        auto whole = static_cast<std::uint64_t>(quotient);
        for (int i = kSignificantDigits - 1; i >= 0; --i) {
            digits.digit[i] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
        digits.count = kSignificantDigits;
        while (digits.count > 0 && digits.digit[digits.count - 1] == '0') --digits.count;
        return true;
    }
    return false;
}

// The 15 digits of a whole number from 10^14 to below 10^15, trailing zeros dropped (14 at most).
void DigitsOfWhole(std::uint64_t whole, int exponent, Digits& digits) {
    digits.exponent = exponent;
    int count = kSignificantDigits;
    // constant divisors, which become multiplications
    if (whole % 100'000'000 == 0) {
        whole /= 100'000'000;
        count -= 8;
    }
    if (whole % 10'000 == 0) {
        whole /= 10'000;
        count -= 4;
    }
    if (whole % 100 == 0) {
        whole /= 100;
        count -= 2;
    }
    if (whole % 10 == 0) {
        whole /= 10;
        count -= 1;
    }
    digits.count = count;
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = count;
    for (; i >= 2; i -= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        digits.digit[i - 2] = pairs[pair];
        digits.digit[i - 1] = pairs[pair + 1];
    }
    if (i == 1) digits.digit[0] = static_cast<char>('0' + whole);
}

// The same digits for a double of 1E-7 to below 1E15 without a division: with value = M x 2^-k,
// the scaled value M x 10^s x 2^-k is the 128-bit product shifted by k, its remainder the bits
// shifted out. With k at most 75 a remainder below the half misses it by at least 2^-75 of the
// digit's unit, more than printf's 40-digit rounding moves it (5E-26 of that unit).
bool ShiftedDigitsOfDouble(double magnitude, Digits& digits) {
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1022;  // value in [2^(b-1), 2^b)
    const int shift = 53 - binaryExponent;                            // from 3 up to 77
    // log10(2) as 78913 / 2^18: the decimal exponent is this one or the next, the next when the
    // value reaches the power of ten between them (exact as a double from 10^0 to 10^22)
    int decimalExponent = (((binaryExponent - 1) * 78913) >> 18) + 1;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimalExponent >= 0 && decimalExponent <= 15 && magnitude >= powers[decimalExponent]) ++decimalExponent;
    const Wide fifteenDigits = PowerOfTen(15), fourteenDigits = PowerOfTen(14);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kSignificantDigits - decimalExponent;  // 2^53 x 10^22 is below 2^128
        if (scale < 0 || scale > 22) return false;
        const Wide scaled = Wide{mantissa} * PowerOfTen(scale);
        Wide quotient = scaled >> shift;
        if (quotient >= fifteenDigits) {
            ++decimalExponent;
            continue;
        }
        if (quotient < fourteenDigits) {
            --decimalExponent;
            continue;
        }
        const Wide remainder = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        if (remainder >= half) ++quotient;
        if (quotient == fifteenDigits) {
            quotient = fourteenDigits;
            ++decimalExponent;
        }
        DigitsOfWhole(static_cast<std::uint64_t>(quotient), decimalExponent, digits);
        return true;
    }
    return false;
}

// Lays the digits out in the general format.
void AppendLaidOut(std::string& text, bool negative, const Digits& digits, char decimalSeparator) {
    // at most a sign, "0.000" and 15 digits, or 15 digits, a separator and "E-4951"
    constexpr std::size_t kLongest = 48;
    // A text with room to spare (one used again) is written in place, with no copy.
    char local[kLongest];
    const std::size_t start = text.size();
    const bool inPlace = text.capacity() - start >= kLongest;
    if (inPlace) text.resize(start + kLongest);
    char* const laid = inPlace ? text.data() + start : local;
    char* out = laid;
    if (negative) *out++ = '-';
    const int count = digits.count;
    const int exponent = digits.exponent;
    const char* all = digits.digit;
    auto copy = [&](const char* from, int n) {  // at most 15 characters: no call
        for (int i = 0; i < n; ++i) *out++ = from[i];
    };
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            *out++ = '0';
            *out++ = decimalSeparator;
            for (int i = exponent; i < 0; ++i) *out++ = '0';
            copy(all, count);
        } else if (count <= exponent) {
            copy(all, count);
            for (int i = count; i < exponent; ++i) *out++ = '0';
        } else {
            copy(all, exponent);
            *out++ = decimalSeparator;
            copy(all + exponent, count - exponent);
        }
    } else {
        *out++ = all[0];
        if (count > 1) {
            *out++ = decimalSeparator;
            copy(all + 1, count - 1);
        }
        *out++ = 'E';
        out = std::to_chars(out, laid + kLongest, exponent - 1).ptr;
    }
    const auto length = static_cast<std::size_t>(out - laid);
    if (inPlace)
        text.resize(start + length);
    else
        text.append(laid, length);
}

bool AppendZeroOrNonFinite(std::string& text, long double value) {
    if (value == 0) {
        text += '0';
    } else if (std::isnan(value)) {
        text += "NAN";
    } else if (std::isinf(value)) {
        text += value < 0 ? "-INF" : "INF";
    } else {
        return false;
    }
    return true;
}

locale_t CNumericLocale() {
    // Created once and kept; it is the fixed "C" rules, not the process's state.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

void AppendNumber(std::string& text, long double value, char decimalSeparator) {
    Digits digits;
    // the usual value, a double of moderate size, first
    const auto asDouble = static_cast<double>(value);
    if (static_cast<long double>(asDouble) == value && ShiftedDigitsOfDouble(std::fabs(asDouble), digits)) {
        AppendLaidOut(text, asDouble < 0, digits, decimalSeparator);
        return;
    }
    if (AppendZeroOrNonFinite(text, value)) return;
    const long double magnitude = std::fabs(value);
    const double magnitudeAsDouble = std::fabs(asDouble);
    if (static_cast<long double>(asDouble) != value ||
        (!ExactDigitsOfDouble(magnitudeAsDouble, digits) && !DigitsOfDouble(magnitudeAsDouble, digits)))
        DigitsByPrintf(magnitude, digits);
    AppendLaidOut(text, value < 0, digits, decimalSeparator);
}

std::string FormatNumber(long double value, char decimalSeparator) {
    std::string text;
    AppendNumber(text, value, decimalSeparator);
    return text;
}

std::string FormatNumberByPrintf(long double value, char decimalSeparator) {
    std::string text;
    if (AppendZeroOrNonFinite(text, value)) return text;
    Digits digits;
    DigitsByPrintf(std::fabs(value), digits);
    AppendLaidOut(text, value < 0, digits, decimalSeparator);
    return text;
}

namespace {

// The value of a plain number of at most 19 significant digits and a decimal exponent within
// 27, as one correctly rounded extended multiplication or division of two exact operands
// (every power of ten to 10^27 is exact in extended precision), which is strtold's value.
// False for any other text, which takes the full reading.
bool ReadShortNumber(const std::string& text, char decimalSeparator, long double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    bool any = false, separator = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            any = true;
            if (mantissa == 0 && *p == '0') {
                if (separator) --scale;
                continue;
            }
            if (++digits > 19) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            if (separator) --scale;
        } else if (*p == decimalSeparator && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (!any) return false;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p < end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
        int exponent = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            exponent = exponent * 10 + (*p - '0');
            if (exponent > 1000) return false;
        }
        scale += exponentNegative ? -exponent : exponent;
    }
    while (p < end && *p == ' ') ++p;
    if (p != end) return false;
    static constexpr long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    if (mantissa == 0) {
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    if (scale < -27 || scale > 27) return false;
    const auto whole = static_cast<long double>(mantissa);
    const long double magnitude = scale < 0 ? whole / powers[-scale] : whole * powers[scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

long double ParseNumber(const std::string& text, char decimalSeparator) {
    if (long double value; ReadShortNumber(text, decimalSeparator, value)) return value;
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
