// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableRecordStream.h"

#include <unistd.h>

#include <cerrno>

#include "documents/FileError.h"

namespace vorn {
namespace {
// Reads a table's bytes piece by piece, from a descriptor or from a caller's source, and gives its
// records. The pieces pass through held_, so the bytes looked at to detect the delimiter come
// again to the record reader, which is built once the delimiter is known.
constexpr std::size_t PieceSize = 1 << 16;
}

TableRecordStream::TableRecordStream(int Fd, std::string Name, TableExtent Extent)
    : fd_(Fd), name_(std::move(Name)), extent_(Extent), held_([this] { return ReadPiece(); }) {}

TableRecordStream::TableRecordStream(TableLineReader::PieceSource Pieces, TableExtent Extent)
    : fd_(-1), pieces_(std::move(Pieces)), extent_(Extent), held_([this] { return ReadPiece(); }) {}

TableRecordStream::TableRecordStream(TableLineReader::PieceSource Pieces, char Delimiter)
    : fd_(-1), pieces_(std::move(Pieces)), extent_(TableExtent::Whole), held_([this] { return ReadPiece(); }),
      delimiter_(Delimiter) {
    // With the reader built here, Delimiter() finds records_ set and detects nothing.
    records_.emplace(held_.Rest(), delimiter_);
}

std::string_view TableRecordStream::ReadPiece() {
    if (pieces_) return pieces_();
    // One buffer serves each read, so a piece is overwritten by the next.
    buffer_.resize(PieceSize);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        // A read of 0 bytes gives the empty piece that ends the text.
        if (got >= 0) return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
        if (errno != EINTR) throw EFileError(EFileError::Action::Read, name_, errno);
    }
}

char TableRecordStream::Delimiter() {
    if (!records_) {
        // A quote opens a field after the table's own delimiter: the records are found with it.
        delimiter_ = DetectTableDelimiter([this] { return held_.FromStart(); }, extent_);
        records_.emplace(held_.Rest(), delimiter_);
    }
    return delimiter_;
}

bool TableRecordStream::Next(std::string_view& Record) {
    Delimiter();
    return records_->Next(Record);
}

}  // namespace vorn
