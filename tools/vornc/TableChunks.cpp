// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableChunks.h"

#include <algorithm>

#include "documents/TableFile.h"

namespace vornc {

TableChunks::TableChunks(vorn::TableLineReader::PieceSource pieces, vorn::TableExtent extent)
    : lines_(std::move(pieces), extent) {}

int ReadChunk(vorn::RecordTable& table, std::string_view prefix, std::string_view lines, char delimiter) {
    table = vorn::RecordTable(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    const std::string_view pieces[2] = {prefix, lines};
    const int read = vorn::ReadTablePiecesWith(
        table,
        [&pieces, next = std::size_t(0)]() mutable -> std::string_view {
            while (next < 2)
                if (!pieces[next++].empty()) return pieces[next - 1];
            return {};
        },
        delimiter);
    if (prefix.empty()) return std::max(read - 1, 0);
    if (read > 2) table.RemoveRowAt(1);
    return read - 2;
}

bool TableChunks::Next(vorn::RecordTable& table, int limit, int& records) {
    records = 0;
    if (started_ && ended_) return false;
    std::string_view line;
    // The text the reader sees: every line followed by CR LF, which keeps an LF that opens a line.
    std::string text;
    auto add = [&text](std::string_view l) {
        text.append(l);
        text.append("\r\n");
    };
    const bool first = !started_;
    int wanted = limit;
    if (first) {
        started_ = true;
        ended_ = true;
        if (lines_.Next(line)) {
            add(line);
            if (lines_.Next(line)) {
                add(line);
                prefix_ = text;
                ended_ = false;
                --wanted;  // the second line is the first chunk's first record
            }
        }
    }
    int taken = 0;
    while (!ended_ && taken < wanted) {
        if (!lines_.Next(line)) {
            ended_ = true;
            break;
        }
        add(line);
        ++taken;
    }
    if (!first && taken == 0) return false;

    records = ReadChunk(table, first ? std::string_view() : std::string_view(prefix_), text, lines_.Delimiter());
    // A later chunk is as wide as the widest before it.
    widest_ = std::max(widest_, table.ColCount());
    table.SetColCount(widest_);
    return true;
}

}  // namespace vornc
