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
    // room beyond the digits, so that the layout copies them in blocks of a fixed size
    char digit[32] = {};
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

// Base^0 up to Base^(Count - 1), each below 2^128: of ten to 10^38, of five to 5^55.
template <unsigned Base, int Count>
struct Powers {
    Wide power[Count];
    constexpr Powers() : power() {
        power[0] = 1;
        for (int i = 1; i < Count; ++i) power[i] = power[i - 1] * Base;
    }
};
constexpr Powers<10, 39> kPowersOfTen;
constexpr Powers<5, 56> kPowersOfFive;
Wide PowerOfTen(int exponent) { return kPowersOfTen.power[exponent]; }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The inverse of an odd number modulo 2^64.
constexpr std::uint64_t InverseModulo64(std::uint64_t odd) {
    std::uint64_t inverse = odd;  // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

// Divides whole by 10^k where it divides, with no division and no branch: whole is a multiple
// of 5^k x 2^k exactly when its product with the inverse of 5^k, turned right by k bits, is at
// most (2^64 - 1) / 10^k, and that is then the quotient. Returns k when it divided, else 0.
template <int k>
int DropZeros(std::uint64_t& whole) {
    constexpr std::uint64_t power = [] {
        std::uint64_t p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        return p;
    }();
    constexpr std::uint64_t inverse = InverseModulo64(power >> k);
    const std::uint64_t quotient = std::rotr(whole * inverse, k);
    const bool divides = quotient <= ~std::uint64_t{0} / power;
    whole = divides ? quotient : whole;
    return divides ? k : 0;
}

// The 15 digits of a whole number from 10^14 to below 10^15, trailing zeros dropped (14 at most).
void DigitsOfWhole(std::uint64_t whole, int exponent, Digits& digits) {
    digits.exponent = exponent;
    int count = kSignificantDigits;
    count -= DropZeros<8>(whole);
    count -= DropZeros<4>(whole);
    count -= DropZeros<2>(whole);
    count -= DropZeros<1>(whole);
    digits.count = count;
    int i = count;
    for (; i >= 2; i -= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        digits.digit[i - 2] = kDigitPairs[pair];
        digits.digit[i - 1] = kDigitPairs[pair + 1];
    }
    if (i == 1) digits.digit[0] = static_cast<char>('0' + whole);
}

// The digits of a 15-digit quotient from 10^14 up to 10^15 as rounding left it: rounding up from
// 999999999999999 carries into the next decade.
void DigitsOfRounded(std::uint64_t quotient, int exponent, Digits& digits) {
    constexpr std::uint64_t fifteenDigits = 1'000'000'000'000'000, fourteenDigits = 100'000'000'000'000;
    if (quotient == fifteenDigits) {
        quotient = fourteenDigits;
        ++exponent;
    }
    DigitsOfWhole(quotient, exponent, digits);
}

// An extended value's bits: value = mantissa x 2^(binaryExponent - 64), the mantissa's top bit
// set, so that the value lies in [2^(binaryExponent-1), 2^binaryExponent). For a normal value only.
struct ExtendedBits {
    std::uint64_t mantissa;
    int binaryExponent;
    bool negative;
};

static_assert(LDBL_MANT_DIG == 64, "the number text reads the bits of the x87 extended format");

ExtendedBits BitsOf(long double value) {
    ExtendedBits bits{};
    std::uint16_t signAndExponent = 0;
    std::memcpy(&bits.mantissa, &value, sizeof bits.mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signAndExponent);
    bits.binaryExponent = (signAndExponent & 0x7fff) - 16382;
    bits.negative = (signAndExponent & 0x8000) != 0;
    return bits;
}

// The decimal exponent E of a value in [2^(b-1), 2^b), value in [10^(E-1), 10^E), is this one
// or the next (log10(2) as 78913 / 2^18).
constexpr int DecimalExponentAtMost(int binaryExponent) { return (((binaryExponent - 1) * 78913) >> 18) + 1; }

// The binades of the values from 1E-5 to below 1E15: [2^-17, 2^-16) to [2^49, 2^50).
constexpr int kLowestBinade = -16, kHighestBinade = 50;

// Per binade b, the greatest mantissa whose value stays below 10^E for the E above: the decimal
// exponent is E up to it, E + 1 beyond it. In a binade without a power of ten every mantissa
// stays below, and the bound is the greatest mantissa there is.
struct DecimalThresholds {
    std::uint64_t below[kHighestBinade - kLowestBinade + 1];
    constexpr DecimalThresholds() : below() {
        for (int b = kLowestBinade; b <= kHighestBinade; ++b) {
            const int exponent = DecimalExponentAtMost(b);
            Wide power = 1;
            for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
            const Wide scale = Wide{1} << (64 - b);  // value = mantissa / 2^(64-b)
            // the least mantissa that reaches 10^E, 2^64 or more when none does
            const Wide least = exponent >= 0 ? power * scale : (scale + power - 1) / power;
            below[b - kLowestBinade] = least >> 64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(least - 1);
        }
    }
};
constexpr DecimalThresholds kDecimalThresholds;

// The decimal exponent E of a value in one of those binades: value in [10^(E-1), 10^E).
int DecimalExponentOf(const ExtendedBits& bits) {
    return DecimalExponentAtMost(bits.binaryExponent) +
           (bits.mantissa > kDecimalThresholds.below[bits.binaryExponent - kLowestBinade]);
}

// The same digits for a value of 1E15 to about 1E36, in exact integer arithmetic: with
// value = M x 2^e, the 15 digits are the quotient of M x 2^e by 10^(E-15), their rounding its
// remainder against the half. printf rounds to 40 digits first, which moves a value just
// below a half onto it; where the remainder comes that close (within 2^-79 of the digit's
// unit) the case is left to printf. False for that case and outside the range.
bool DividedDigits(long double magnitude, Digits& digits) {
    if (!(magnitude >= 1e15L && magnitude < 1e36L)) return false;
    const ExtendedBits bits = BitsOf(magnitude);
    const int e = bits.binaryExponent - 64;
    int decimalExponent = DecimalExponentAtMost(bits.binaryExponent);
    const Wide fifteenDigits = PowerOfTen(15), fourteenDigits = PowerOfTen(14);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = decimalExponent - kSignificantDigits;
        if (scale < 0 || scale > 38) return false;
        Wide numerator = bits.mantissa, denominator = PowerOfTen(scale);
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
        DigitsOfRounded(static_cast<std::uint64_t>(quotient), decimalExponent, digits);
        return true;
    }
    return false;
}

// The digits of any value of 1E-5 to below 1E15, double or not, without a division: with
// value = M x 2^-k, the scaled value M x 10^s x 2^-k is the 128-bit product shifted by k, its
// remainder the bits shifted out. With k at most 80 a remainder below the half misses it by at
// least 2^-80 of the digit's unit, more than printf's 40-digit rounding moves it (5E-27 of it).
// For a value of 1E-5 to below 1E15, its bits and its decimal exponent; false in no case that can
// occur.
bool ScaledDigits(const ExtendedBits& bits, int decimalExponent, Digits& digits) {
    const int shift = 64 - bits.binaryExponent;  // from 14 up to 80
    constexpr std::uint64_t fifteenDigits = 1'000'000'000'000'000, fourteenDigits = 100'000'000'000'000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kSignificantDigits - decimalExponent;  // 2^64 x 10^19 is below 2^128
        if (scale < 0 || scale > 19) return false;
        const Wide scaled = Wide{bits.mantissa} * static_cast<std::uint64_t>(PowerOfTen(scale));
        auto quotient = static_cast<std::uint64_t>(scaled >> shift);
        if (quotient >= fifteenDigits) {
            ++decimalExponent;
            continue;
        }
        if (quotient < fourteenDigits) {
            --decimalExponent;
            continue;
        }
        // the highest bit shifted out is the half
        if (static_cast<std::uint64_t>(scaled >> (shift - 1)) & 1) ++quotient;
        DigitsOfRounded(quotient, decimalExponent, digits);
        return true;
    }
    return false;
}

// The width digits of a number below 10^width (width at least 1) at out, zeros in front where it
// has fewer; returns the end.
inline char* WriteDigits(char* out, std::uint64_t number, int width) {
    if (width <= 2) {  // the usual short whole part or fraction, with no loop
        if (width == 2) {
            std::memcpy(out, kDigitPairs + number * 2, 2);
        } else {
            out[0] = static_cast<char>('0' + number);
        }
        return out + width;
    }
    char* const end = out + width;
    char* at = end;
    for (; width >= 2; width -= 2) {
        const auto pair = static_cast<std::size_t>(number % 100) * 2;
        number /= 100;
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
    }
    if (width == 1) *--at = static_cast<char>('0' + number);
    return end;
}

// 10^Exponent for an exponent up to 19, as 64 bits.
std::uint64_t SmallPowerOfTen(int exponent) { return static_cast<std::uint64_t>(kPowersOfTen.power[exponent]); }

// A value of 1 to below 10^14 that is no whole number, in fixed notation: the whole part from the
// bits above the point, the digits after the separator from those below it, rounded half up at
// the 15th significant digit, which is where the whole value's rounding falls (the whole part
// adds a whole number of the last digit's units). A fraction that rounds up to one carries.
char* WriteFixed(char* out, const ExtendedBits& bits, int decimalExponent, char decimalSeparator) {
    const int shift = 64 - bits.binaryExponent;  // from 14 up to 63
    const std::uint64_t whole = bits.mantissa >> shift;
    const std::uint64_t below = bits.mantissa & ((std::uint64_t{1} << shift) - 1);
    int places = kSignificantDigits - decimalExponent;  // from 1 up to 14
    // A fraction of k bits (a half, a quarter, 0.375) is an odd number over 2^k, the same odd
    // number times 5^k over 10^k: exactly k places, the last one a 5. Within the places there
    // is nothing to round and no zero to drop.
    const int exactPlaces = shift - std::countr_zero(below);
    if (exactPlaces <= places) {
        out = WriteDigits(out, whole, decimalExponent);
        *out++ = decimalSeparator;
        const std::uint64_t odd = below >> (shift - exactPlaces);
        return WriteDigits(out, odd * static_cast<std::uint64_t>(kPowersOfFive.power[exactPlaces]), exactPlaces);
    }
    const Wide scaled = Wide{below} * SmallPowerOfTen(places);
    auto fraction = static_cast<std::uint64_t>(scaled >> shift);
    fraction += static_cast<std::uint64_t>(scaled >> (shift - 1)) & 1;  // the highest bit shifted out is the half
    if (fraction == SmallPowerOfTen(places)) {
        const std::uint64_t carried = whole + 1;
        return WriteDigits(out, carried, decimalExponent + (carried == SmallPowerOfTen(decimalExponent)));
    }
    out = WriteDigits(out, whole, decimalExponent);
    if (fraction == 0) return out;
    places -= DropZeros<8>(fraction);
    places -= DropZeros<4>(fraction);
    places -= DropZeros<2>(fraction);
    places -= DropZeros<1>(fraction);
    *out++ = decimalSeparator;
    return WriteDigits(out, fraction, places);
}

// Lays the digits out in the general format at out, which has room for kLongestNumberText
// characters; returns the end. The digits go in blocks of 16 (one move each), of which only the
// first count characters stay: the rest is written over or lies beyond the end.
char* WriteLaidOut(char* out, bool negative, const Digits& digits, char decimalSeparator) {
    constexpr std::size_t kBlock = 16;
    static_assert(sizeof digits.digit >= 2 * kBlock && kLongestNumberText >= 3 * kBlock);
    char* const start = out;
    if (negative) *out++ = '-';
    const int count = digits.count;
    const int exponent = digits.exponent;
    const char* all = digits.digit;
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            *out++ = '0';
            *out++ = decimalSeparator;
            std::memcpy(out, "000", 3);
            out += -exponent;
            std::memcpy(out, all, kBlock);
            out += count;
        } else if (count <= exponent) {
            std::memcpy(out, all, kBlock);
            std::memcpy(out + count, "0000000000000000", kBlock);
            out += exponent;
        } else {
            std::memcpy(out, all, kBlock);
            out[exponent] = decimalSeparator;
            std::memcpy(out + exponent + 1, all + exponent, kBlock);
            out += count + 1;
        }
    } else {
        *out++ = all[0];
        if (count > 1) {
            *out++ = decimalSeparator;
            std::memcpy(out, all + 1, kBlock);
            out += count - 1;
        }
        *out++ = 'E';
        out = std::to_chars(out, start + kLongestNumberText, exponent - 1).ptr;
    }
    return out;
}

// "0", "NAN", "INF" or "-INF", or null for any other value.
const char* ZeroOrNonFiniteText(long double value) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return nullptr;
}

locale_t CNumericLocale() {
    // Created once and kept; it is the fixed "C" rules, not the process's state.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// A number of 192 bits, its lowest word first.
struct Wide192 {
    std::uint64_t word[3];

    // The 64 bits from bit from on (those beyond the top are zeros).
    std::uint64_t BitsFrom(int from) const {
        const int index = from / 64, offset = from % 64;
        if (index >= 3) return 0;
        std::uint64_t bits = word[index] >> offset;
        if (offset != 0 && index + 1 < 3) bits |= word[index + 1] << (64 - offset);
        return bits;
    }
    bool Bit(int at) const { return (word[at / 64] >> (at % 64)) & 1; }
    // True when the count bits from bit from on are all ones.
    bool AllOnes(int from, int count) const {
        for (; count > 0; from += 64, count -= 64) {
            const int n = count < 64 ? count : 64;
            const std::uint64_t mask = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
            if ((BitsFrom(from) & mask) != mask) return false;
        }
        return true;
    }
};

Wide192 Multiplied(std::uint64_t a, Wide b) {
    const Wide low = Wide{a} * static_cast<std::uint64_t>(b);
    const Wide high = Wide{a} * static_cast<std::uint64_t>(b >> 64);
    const Wide middle = (low >> 64) + static_cast<std::uint64_t>(high);
    return {{static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
             static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64)}};
}


// The same digits for a value of about 1E-40 to below 1E-5, double or not, in exact arithmetic:
// value x 10^s = M x 5^s x 2^(b-64+s), so the 15 digits are the 192-bit product M x 5^s shifted
// right by 64-b-s bits and the bits shifted out are the remainder. printf rounds to 40 digits
// first, which moves a value just below a half onto it (by at most 5E-27 of the digit's unit);
// where the remainder comes within 2^-87 of the unit below the half, the case is left to printf.
// False for that case and outside the range.
bool SmallDigits(const ExtendedBits& bits, Digits& digits) {
    if (bits.binaryExponent > kLowestBinade || bits.binaryExponent < -140) return false;
    if (!(bits.mantissa >> 63)) return false;  // not a normal value
    int decimalExponent = DecimalExponentAtMost(bits.binaryExponent);
    constexpr std::uint64_t fifteenDigits = 1'000'000'000'000'000, fourteenDigits = 100'000'000'000'000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kSignificantDigits - decimalExponent;
        if (scale < 20 || scale > 55) return false;
        const int shift = 64 - bits.binaryExponent - scale;  // from 25 up to about 150
        const Wide192 product = Multiplied(bits.mantissa, kPowersOfFive.power[scale]);
        auto quotient = product.BitsFrom(shift);
        if (product.BitsFrom(shift + 64) != 0 || quotient >= fifteenDigits) {
            ++decimalExponent;
            continue;
        }
        if (quotient < fourteenDigits) {
            --decimalExponent;
            continue;
        }
        if (product.Bit(shift - 1)) {
            ++quotient;
        } else {
            const int from = shift - 1 > 86 ? shift - 1 - 86 : 0;
            if (product.AllOnes(from, shift - 1 - from)) return false;
        }
        DigitsOfRounded(quotient, decimalExponent, digits);
        return true;
    }
    return false;
}

// Every value outside 1E-5 to 1E15: zero, the non-finite ones, very large and very small values.
// Kept out of the usual path, whose code stays short.
[[gnu::noinline]] char* WriteOtherNumber(char* out, long double value, char decimalSeparator) {
    if (const char* text = ZeroOrNonFiniteText(value)) {
        const std::size_t length = std::strlen(text);
        std::memcpy(out, text, length);
        return out + length;
    }
    const long double magnitude = std::fabs(value);
    const auto asDouble = static_cast<double>(magnitude);
    const bool isDouble = static_cast<long double>(asDouble) == magnitude;
    Digits digits;
    // A double never comes close enough to a rounding half for SmallDigits or DividedDigits to
    // refuse it (its remainder is a multiple of far more than 2^-79 of the digit's unit), so the
    // double's own routine answers only beyond their ranges: above 1E36 and below 1E-40.
    if (!SmallDigits(BitsOf(magnitude), digits) && !DividedDigits(magnitude, digits) &&
        !(isDouble && DigitsOfDouble(asDouble, digits)))
        DigitsByPrintf(magnitude, digits);
    return WriteLaidOut(out, value < 0, digits, decimalSeparator);
}

}  // namespace

char* WriteNumber(char* out, long double value, char decimalSeparator) {
    // the usual values first: whole numbers, then anything of moderate size
    const ExtendedBits bits = BitsOf(value);
    int decimalExponent = 0;
    if (bits.binaryExponent < kLowestBinade || bits.binaryExponent > kHighestBinade ||
        (decimalExponent = DecimalExponentOf(bits)) < -4 || decimalExponent > 15)
        return WriteOtherNumber(out, value, decimalSeparator);
    if (bits.negative) *out++ = '-';
    if (bits.binaryExponent >= 1) {
        // the bits below the point are the mantissa's last 64 - b; a whole number below 10^15
        // is its own text, its digits need no rounding
        if ((bits.mantissa << bits.binaryExponent) == 0)
            return WriteDigits(out, bits.mantissa >> (64 - bits.binaryExponent), decimalExponent);
        if (decimalExponent < kSignificantDigits) return WriteFixed(out, bits, decimalExponent, decimalSeparator);
    }
    Digits digits;
    if (!ScaledDigits(bits, decimalExponent, digits)) DigitsByPrintf(std::fabs(value), digits);
    return WriteLaidOut(out, false, digits, decimalSeparator);
}

void AppendNumber(std::string& text, long double value, char decimalSeparator) {
    char laid[kLongestNumberText];
    text.append(laid, static_cast<std::size_t>(WriteNumber(laid, value, decimalSeparator) - laid));
}

std::string FormatNumber(long double value, char decimalSeparator) {
    char laid[kLongestNumberText];
    return std::string(laid, WriteNumber(laid, value, decimalSeparator));
}

std::string FormatNumberByPrintf(long double value, char decimalSeparator) {
    if (const char* text = ZeroOrNonFiniteText(value)) return text;
    Digits digits;
    DigitsByPrintf(std::fabs(value), digits);
    char laid[kLongestNumberText];
    return std::string(laid, WriteLaidOut(laid, value < 0, digits, decimalSeparator));
}

namespace {

// The value of a plain number of at most 19 significant digits and a decimal exponent within
// 27, as one correctly rounded extended multiplication or division of two exact operands
// (every power of ten to 10^27 is exact in extended precision), which is strtold's value.
// False for any other text, which takes the full reading.
bool ReadShortNumber(std::string_view text, char decimalSeparator, long double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    // the digits before the separator, then those after it, which scale the number down; false
    // for more than 19 significant ones
    auto readDigits = [&](int scaleStep) {
        for (; p < end; ++p) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
            if (digit > 9) break;
            scale -= scaleStep;
            if (mantissa == 0 && digit == 0) continue;  // a leading zero counts for nothing
            if (++digits > 19) return false;
            mantissa = mantissa * 10 + digit;
        }
        return true;
    };
    const char* const wholeStart = p;
    if (!readDigits(0)) return false;
    bool any = p != wholeStart;
    if (p < end && *p == decimalSeparator) {
        const char* const fractionStart = ++p;
        if (!readDigits(1)) return false;
        any = any || p != fractionStart;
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

namespace {

// Any text that is no short number: read by strtold, or refused.
[[gnu::noinline]] long double ParseOtherNumber(std::string_view text, char decimalSeparator) {
    const size_t n = text.size();
    size_t i = 0;
    auto refuse = [&]() -> long double {
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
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

}  // namespace

long double ParseNumber(std::string_view text, char decimalSeparator) {
    if (long double value; ReadShortNumber(text, decimalSeparator, value)) return value;
    return ParseOtherNumber(text, decimalSeparator);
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
