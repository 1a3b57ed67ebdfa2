// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes one table file out of several tables that share its header row, block after block: the
// header line once, then the records of each block, the same bytes as the whole table would give.
#include "documents/RecordTable.h"
#include "documents/TableFile.h"

namespace vornc {

class TableBlockWriter {
public:
    explicit TableBlockWriter(vorn::ByteSink sink) : sink_(std::move(sink)) {}

    // Records 1 to Records of the table; the first block written brings the header line, and a
    // first block of no records the table as it stands, as the whole table's file would hold it.
    // The table may be cut short to its records.
    void Write(vorn::RecordTable& table, int records);
    // The header line alone, unless a block has been written.
    void WriteHeader(const vorn::RecordTable& table);
    // The header line has gone out before, with an earlier writer.
    void MarkHeaderWritten() { started_ = true; }
    // Blocks in the plain form, whatever their rows: the whole table's form is decided later.
    void KeepPlain() { plain_ = true; }

private:
    bool Careful(const vorn::RecordTable& table) const;

    vorn::ByteSink sink_;
    bool started_ = false;
    bool plain_ = false;
};

}  // namespace vornc
