// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Short texts (a field's value, a printed line) copied in moves of a fixed size, with no call: a
// program that sets or prints a value per line copies a few bytes at a time, where a call to memcpy
// costs more than the bytes.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace vorn {

// Copies Text to To: up to 16 bytes as at most two moves of a fixed size that overlap, a longer
// text with memcpy.
inline void CopyShortBytes(char* To, std::string_view Text) {
    const char* from = Text.data();
    const std::size_t n = Text.size();
    auto move = [](char* at, const char* source, auto size) { std::memcpy(at, source, size); };
    if (n >= 8 && n <= 16) {
        move(To, from, std::integral_constant<std::size_t, 8>());
        move(To + n - 8, from + n - 8, std::integral_constant<std::size_t, 8>());
    } else if (n >= 4 && n < 8) {
        move(To, from, std::integral_constant<std::size_t, 4>());
        move(To + n - 4, from + n - 4, std::integral_constant<std::size_t, 4>());
    } else if (n > 0 && n < 4) {
        To[0] = from[0];
        To[n / 2] = from[n / 2];
        To[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(To, from, n);
    }
}

}  // namespace vorn
