// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of a table read as a stream from a file descriptor, a piece at a time, so that a table
// of any length is held only as far as it is read. Its delimiter is decided once, from its first
// records (the bytes read for that are held and read again), and its records are found with it by
// the record scanner (TableLineReader.h).
#include <optional>
#include <string>
#include <string_view>

#include "documents/TableDelimiter.h"
#include "documents/TableLineReader.h"

namespace vorn {

class TableRecordStream {
public:
    // Reads from the descriptor's position on; Name is for messages. Nothing is read before the
    // first call below.
    TableRecordStream(int Fd, std::string Name, TableExtent Extent);
    // The same over bytes Pieces hands (an empty piece ends them), which raises its own errors.
    TableRecordStream(TableLineReader::PieceSource Pieces, TableExtent Extent);
    // Bytes of a table whose delimiter is known (a block of a larger one).
    TableRecordStream(TableLineReader::PieceSource Pieces, char Delimiter);
    TableRecordStream(const TableRecordStream&) = delete;
    TableRecordStream& operator=(const TableRecordStream&) = delete;

    // The table's delimiter. Both raise EFileError when the stream cannot be read.
    char Delimiter();
    // The next record, as TableLineReader::Next gives it.
    bool Next(std::string_view& Record);
    // What ended the record Next gave last, and whether the LF after the CR that ended the one
    // before it was found by that call (TableLineReader's EndedBy and CrBeforeTookLineFeed).
    char EndedBy() const noexcept { return records_ ? records_->EndedBy() : '\0'; }
    bool CrBeforeTookLineFeed() const noexcept { return records_ && records_->CrBeforeTookLineFeed(); }
    // The bytes from a Ctrl+Z that ended the text on, read on to the end (TableLineReader's).
    bool EndedAtTextEnd() const noexcept { return records_ && records_->EndedAtTextEnd(); }
    void CopyTextTail(const std::function<void(std::string_view)>& Sink) {
        if (records_) records_->CopyTextTail(Sink);
    }

private:
    std::string_view ReadPiece();

    int fd_;
    std::string name_;
    TableLineReader::PieceSource pieces_;  // in place of the descriptor
    TableExtent extent_;
    std::string buffer_;
    HeldPrefix held_;
    char delimiter_ = ',';
    std::optional<TableLineReader> records_;  // from the decision on
};

}  // namespace vorn
