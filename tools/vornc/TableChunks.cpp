// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableChunks.h"

#include <algorithm>

#include "documents/TableFile.h"

namespace vornc {

int ReadChunk(vorn::RecordTable& table, std::string_view prefix, std::string_view lines, char delimiter) {
    table = vorn::RecordTable(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    const std::string_view pieces[2] = {prefix, lines};
    const int read = vorn::ReadTablePiecesWith(
        table,
        [&pieces, next = std::size_t(0)]() mutable -> std::string_view {
            // An empty piece would tell the reader that the text has ended, so an empty prefix is
            // passed over.
            while (next < 2)
                if (!pieces[next++].empty()) return pieces[next - 1];
            return {};
        },
        delimiter);
    if (prefix.empty()) return std::max(read - 1, 0);
    // Header, second line and 3 lines of the chunk make read 5: row 1, the second line's copy,
    // goes and 3 records are left. With read at 2 the copy stays in the table, but the count given
    // is 0.
    if (read > 2) table.RemoveRowAt(1);
    return read - 2;
}

}  // namespace vornc
