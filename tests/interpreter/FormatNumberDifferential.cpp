// SPDX-License-Identifier: GPL-3.0-or-later
// Compares FormatNumber with the printf routine it replaces on many values (10^7 by default):
//   format_number_differential [COUNT] [START]
// Prints each value whose texts differ; exits 1 when any does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "NumberSamples.h"
#include "interpreter/NumberText.h"

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    const unsigned long long start = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    vorn::test::NumberSamples samples(start);
    long long differences = 0;
    for (long long i = 0; i < count; ++i) {
        const long double value = samples.Next();
        const char separator = (i & 1) ? ',' : '.';
        const std::string fast = vorn::FormatNumber(value, separator);
        const std::string reference = vorn::FormatNumberByPrintf(value, separator);
        if (fast != reference && ++differences <= 20)
            std::printf("%La: %s, printf %s\n", value, fast.c_str(), reference.c_str());
    }
    std::printf("%lld values, %lld differences\n", count, differences);
    return differences == 0 ? 0 : 1;
}
