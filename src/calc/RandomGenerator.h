// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The uniform generator of reals in [0, 1) behind RND and RANDOM. Every calculator starts
// from the same state, so every program start draws the same sequence.
#include <cstdint>

namespace vorn::calc {

class RandomGenerator {
public:
    double Next() {
        // splitmix64: a full-period 64-bit sequence with good statistics; 53 bits make the double.
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_ = 0x5DEECE66DULL;
};

}  // namespace vorn::calc
