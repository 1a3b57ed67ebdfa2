// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values for comparing the number text routines: random bit patterns, whole numbers, short
// decimals, values at and next to the 15-digit rounding boundaries and powers of ten, values
// that are no double (decimals read, quotients and whole numbers in extended precision), whole
// numbers with a fraction of a few bits, and the ends of the ranges.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace vorn::test {

class NumberSamples {
public:
    explicit NumberSamples(std::uint64_t start) : random_(start) {}

    long double Next() {
        const long double value = Magnitude();
        return (random_() & 1) ? -value : value;
    }

private:
    long double Magnitude() {
        switch (random_() % 13) {
            case 0: {  // any finite double
                for (;;) {
                    const std::uint64_t bits = random_();
                    double d;
                    std::memcpy(&d, &bits, sizeof d);
                    if (std::isfinite(d)) return std::fabs(d);
                }
            }
            case 1:  // a whole number of up to 18 digits
                return static_cast<double>(random_() % Power(1 + random_() % 18));
            case 2:  // a decimal of a few digits, as a program would compute or read it
                return static_cast<double>(random_() % Power(1 + random_() % 17)) /
                       std::pow(10.0, static_cast<double>(random_() % 25));
            case 3: {  // a 15-digit number and a half, scaled, and its neighbours
                const double whole = static_cast<double>(Power(14) + random_() % (9 * Power(14)));
                double boundary = (whole + 0.5) * std::pow(10.0, static_cast<int>(random_() % 60) - 30);
                for (int step = static_cast<int>(random_() % 5) - 2; step != 0; step += step < 0 ? 1 : -1)
                    boundary = std::nextafter(boundary, step < 0 ? 0.0 : HUGE_VAL);
                return boundary;
            }
            case 4: {  // a power of ten and its neighbours
                double power = std::pow(10.0, static_cast<int>(random_() % 620) - 310);
                for (int step = static_cast<int>(random_() % 5) - 2; step != 0; step += step < 0 ? 1 : -1)
                    power = std::nextafter(power, step < 0 ? 0.0 : HUGE_VAL);
                return power;
            }
            case 5: {  // no double: extended bits below the double's last
                long double value = static_cast<long double>(random_()) * 0x1p-32L;
                return std::ldexp(value, static_cast<int>(random_() % 200) - 100);
            }
            case 6: {  // 17 digits ending in 50, the case left to printf
                const double whole = static_cast<double>(Power(15) + random_() % (9 * Power(15)));
                return (whole * 10 + 50) * std::pow(10.0, static_cast<int>(random_() % 40) - 20);
            }
            case 8: {  // a decimal read from a text: its digits over a power of ten, in extended
                const auto digits = static_cast<long double>(random_() % Power(1 + random_() % 19));
                return digits / std::pow(10.0L, static_cast<int>(random_() % 28));
            }
            case 9: {  // a quotient of small whole numbers in extended, such as 1/3, scaled
                const auto numerator = static_cast<long double>(1 + random_() % 1000);
                const auto denominator = static_cast<long double>(1 + random_() % 1000);
                return numerator / denominator * std::pow(10.0L, static_cast<int>(random_() % 60) - 30);
            }
            case 10: {  // a whole number of up to 64 bits, in extended
                const std::uint64_t bits = random_() >> (random_() % 64);
                return static_cast<long double>(bits);
            }
            case 11: {  // a 15-digit number and a half in extended, scaled, and its neighbours
                const auto whole = static_cast<long double>(Power(14) + random_() % (9 * Power(14)));
                long double boundary = (whole + 0.5L) * std::pow(10.0L, static_cast<int>(random_() % 60) - 30);
                for (int step = static_cast<int>(random_() % 5) - 2; step != 0; step += step < 0 ? 1 : -1)
                    boundary = std::nextafter(boundary, step < 0 ? 0.0L : HUGE_VALL);
                return boundary;
            }
            case 12: {  // a whole number and a fraction of a few bits, such as 12.5 or 3.375
                const auto whole = static_cast<long double>(random_() % Power(random_() % 16));
                const int bits = 1 + static_cast<int>(random_() % 24);
                const auto odd = static_cast<long double>((random_() % (std::uint64_t{1} << bits)) | 1);
                return whole + std::ldexp(odd, -bits);
            }
            default: {
                static constexpr long double ends[] = {
                    DBL_MIN, DBL_MAX, DBL_TRUE_MIN, DBL_EPSILON, 0.1, 0.5, 1, 9.5, 99.5, 1e15, 1e16,
                    999999999999999.5, 9999999999999995.0, 0.0001, 0.001, 1e-5, LDBL_MAX, LDBL_MIN};
                return ends[random_() % (sizeof ends / sizeof ends[0])];
            }
        }
    }

    static std::uint64_t Power(std::uint64_t digits) {
        std::uint64_t power = 1;
        while (digits-- > 0) power *= 10;
        return power;
    }

    std::mt19937_64 random_;
};

}  // namespace vorn::test
