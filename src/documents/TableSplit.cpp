// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableSplit.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vorn {

// Eight bytes at a time: a byte that equals the quote becomes zero, and a zero byte is the one whose
// high bit stays clear after adding 0x7F to its low seven bits.
std::size_t CountQuotes(std::string_view Bytes) {
    constexpr std::uint64_t quotes = 0x2222222222222222u, low = 0x7F7F7F7F7F7F7F7Fu;
    static_assert(TableQuote == 0x22);
    std::size_t count = 0, i = 0;
    for (; i + 8 <= Bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, Bytes.data() + i, sizeof word);
        const std::uint64_t x = word ^ quotes;
        count += static_cast<std::size_t>(std::popcount(~(((x & low) + low) | x | low)));
    }
    for (; i < Bytes.size(); ++i) count += Bytes[i] == TableQuote;
    return count;
}

std::size_t RecordStartFrom(std::string_view Text, std::size_t At, std::size_t QuotesBefore) {
    bool inside = QuotesBefore % 2 != 0;
    for (std::size_t i = At; i < Text.size(); ++i) {
        const char byte = Text[i];
        if (byte == TableQuote)
            inside = !inside;
        else if (!inside && (byte == '\r' || byte == '\n'))
            return i + LineEndLength(Text, i);
    }
    return Text.size();
}

}  // namespace vorn
