// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table file read from a stream a chunk of records at a time, so that a table of any length is
// held only a chunk at a time. Each chunk is read by the table reader's own rules, with the delimiter
// the stream decided once, as a table of the header line, the stream's second line and the chunk's
// lines; the second line's copy is then dropped from all chunks but the first.
#include <string>
#include <string_view>

#include "documents/RecordTable.h"
#include "documents/TableRecordStream.h"

namespace vornc {

// Reads a chunk into a fresh table: Prefix (the header and second lines of the table, each followed
// by CR LF; empty for the chunk that begins with them itself), then Lines, split with the table's
// delimiter (a chunk's own first lines could suggest another). The prefix's second line counts
// towards the chunk's width and is then dropped. Gives the chunk's records.
int ReadChunk(vorn::RecordTable& table, std::string_view prefix, std::string_view lines, char delimiter);

class TableChunks {
public:
    // Reads the stream Pieces hands. Extent tells whether the stream is a piece of a larger table,
    // which decides its delimiter on its own.
    TableChunks(vorn::TableLineReader::PieceSource pieces, vorn::TableExtent extent);

    // The next chunk of at most Limit records into a fresh table: row 0 the header, rows 1 to
    // Records the records. The first call always gives a chunk, also of no records; later ones give
    // false once the stream has ended. Raises EFileError when the stream cannot be read.
    bool Next(vorn::RecordTable& table, int limit, int& records);

private:
    vorn::TableRecordStream lines_;
    std::string prefix_;  // the header and second lines, each followed by CR LF
    bool started_ = false;
    bool ended_ = false;
    int widest_ = vorn::RecordTable::MinColCount;
};

}  // namespace vornc
