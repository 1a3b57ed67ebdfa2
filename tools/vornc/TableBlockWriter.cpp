// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableBlockWriter.h"

#include <string>

namespace vornc {

namespace {

// The bytes of the header line in the given form.
std::size_t HeaderLineSize(const vorn::RecordTable& table, bool careful) {
    std::string line;
    const int count = table.ColCount();
    for (int col = 0; col < count; ++col) {
        if (col > 0) line.push_back(',');
        vorn::AppendTableCell(line, table.Cell(col, 0), col == count - 1, careful);
    }
    return line.size() + 2;
}

}  // namespace

// The header line is cut from the bytes in the form they are written in: a line of another form
// would leave part of it, or take part of a record.
bool TableBlockWriter::Careful(const vorn::RecordTable& table) const {
    return !plain_ && vorn::WritesTableCarefully(table);
}

void TableBlockWriter::WriteHeader(const vorn::RecordTable& table) {
    if (started_) return;
    started_ = true;
    const bool careful = Careful(table);
    std::size_t left = HeaderLineSize(table, careful);
    vorn::WriteTableInForm(table, careful, [&](std::string_view bytes) {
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
        vorn::WriteTableInForm(table, Careful(table), sink_);
        return;
    }
    if (table.RecordCount() > records) table.SetRowCount(records + 1);
    const bool careful = Careful(table);
    std::size_t skip = started_ ? HeaderLineSize(table, careful) : 0;
    started_ = true;
    vorn::WriteTableInForm(table, careful, [&](std::string_view bytes) {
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
