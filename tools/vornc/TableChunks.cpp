// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableChunks.h"

#include <algorithm>

#include "documents/TableFile.h"

namespace vornc {

TableChunks::TableChunks(int fd, std::string name, vorn::TableExtent extent) : lines_(fd, std::move(name), extent) {}

bool TableChunks::Next(vorn::RecordTable& table, int limit, int& records) {
    records = 0;
    if (started_ && ended_) return false;
    std::string_view line;
    // The text the reader sees: every line followed by CR LF, which keeps an LF that opens a line.
    std::string text;
    int lineCount = 0;
    auto add = [&](std::string_view l) {
        text.append(l);
        text.append("\r\n");
        ++lineCount;
    };
    const bool first = !started_;
    if (first) {
        started_ = true;
        if (lines_.Next(line)) {
            header_.assign(line);
            if (lines_.Next(line)) {
                second_.assign(line);
                add(header_);
                add(second_);
            } else {
                ended_ = true;
                add(header_);
            }
        } else {
            ended_ = true;
        }
    } else {
        add(header_);
        add(second_);
    }
    const int prefixLines = lineCount;
    const int wanted = first ? limit - (prefixLines == 2 ? 1 : 0) : limit;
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

    table = vorn::RecordTable(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    // Every chunk is split with the table's delimiter: a chunk's own first lines could suggest another.
    const int read = vorn::ReadTablePiecesWith(
        table, vorn::WholeTextSource(text), lines_.Delimiter());
    if (!first) table.RemoveRowAt(1);  // the second line was there for the delimiter alone
    records = first ? std::max(read - 1, 0) : read - 2;
    // A later chunk is as wide as the widest before it.
    widest_ = std::max(widest_, table.ColCount());
    table.SetColCount(widest_);
    return true;
}

}  // namespace vornc
