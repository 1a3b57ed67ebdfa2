// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableBlockWriter.h"

#include <string>

namespace vornc {

namespace {

// The bytes of the header line: the file of the header over one empty record, without that record,
// whose line is an empty cell ("") per column.
std::size_t HeaderLineSize(const vorn::RecordTable& table) {
    vorn::RecordTable header(table.ColCount(), vorn::RecordTable::MinRowCount);
    for (int col = 0; col < table.ColCount(); ++col) header.SetCell(col, 0, table.Cell(col, 0));
    const std::size_t emptyRecordLine = 3 * static_cast<std::size_t>(table.ColCount()) + 1;
    return vorn::TableFileText(header).size() - emptyRecordLine;
}

}  // namespace

void TableBlockWriter::WriteHeader(const vorn::RecordTable& table) {
    if (started_) return;
    started_ = true;
    std::size_t left = HeaderLineSize(table);
    vorn::WriteTable(table, [&](std::string_view bytes) {
        if (left == 0) return;
        bytes = bytes.substr(0, left);
        left -= bytes.size();
        sink_(bytes);
    });
}

void TableBlockWriter::Write(vorn::RecordTable& table, int records) {
    if (records <= 0) {
        if (started_) return;
        started_ = true;
        vorn::WriteTable(table, sink_);
        return;
    }
    if (table.RecordCount() > records) table.SetRowCount(records + 1);
    std::size_t skip = started_ ? HeaderLineSize(table) : 0;
    started_ = true;
    vorn::WriteTable(table, [&](std::string_view bytes) {
        if (skip >= bytes.size()) {
            skip -= bytes.size();
            return;
        }
        bytes.remove_prefix(skip);
        skip = 0;
        sink_(bytes);
    });
}

}  // namespace vornc
