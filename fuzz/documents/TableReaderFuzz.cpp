// Any bytes read into a table: no crash, no hang, and the table writes again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documents/TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    vorn::RecordTable table(1, 2);
    vorn::ReadTableText(table, bytes);
    // Reading over cells already set takes the growth-only path through existing rows.
    vorn::ReadTableText(table, bytes.substr(Size / 2));
    std::size_t written = 0;
    vorn::WriteTable(table, [&](std::string_view Piece) { written += Piece.size(); });
    if (written == 0) __builtin_trap();  // even the smallest table writes its two rows
    return 0;
}
