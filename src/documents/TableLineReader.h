// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splits a table file's bytes into its records, reading them piece by piece.
// A record ends at CR LF, CR or LF outside quotes. A field that begins with a double quote (at the
// start of the record or right after a delimiter) is quoted: delimiters and line ends belong to it up
// to its closing quote, and a doubled quote inside it is part of it. Any other quote is an ordinary
// byte, and so is an opening quote that is never closed before the end of the text. The text ends at its last byte or at the first Ctrl+Z; a line end just before the end starts no
// further record.
#include <cstddef>
#include <functional>
#include <string_view>

#include "documents/HeapBytes.h"

namespace vorn {

class TableLineReader {
public:
    // Hands the next piece of the bytes; an empty piece means the bytes are exhausted.
    // A piece stays valid until the next call.
    using PieceSource = std::function<std::string_view()>;

    // Delimiter '\0' means none: a quote opens a quoted field only at the start of a record.
    explicit TableLineReader(PieceSource Source, char Delimiter = ',')
        : source_(std::move(Source)), delimiter_(Delimiter) {}

    // The next record's bytes as they stand in the text (quotes and line breaks inside quotes
    // included, its line end not), valid until the next call; false when the text has ended.
    bool Next(std::string_view& Line);
    // When the record Next gave last was gathered in a block of the reader's own (it ran over more
    // than one piece, or ended the text without a line end), hands over that block, the record's bytes
    // at its start, so the caller can keep them without a copy; else an empty pointer.
    HeapBytes TakeLine();

private:
    enum class Scan {
        Outside,   // in an unquoted field, or after a quoted field's closing quote
        Quoted,    // inside a quoted field
        QuoteSeen  // inside a quoted field, right after a quote: a second one is part of the text
    };

    bool FetchPiece();
    void AppendPending(const char* Bytes, std::size_t Count);
    // Scans from pos_ to the record's end in the current piece; true when it ends there, with pos_
    // on its line end.
    bool ScanPiece();
    // Whether a quote at position At of the piece opens a quoted field.
    bool AtFieldStart(std::size_t At) const;

    PieceSource source_;
    char delimiter_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    // A record that runs over more than one piece. A block grown for a long record is given back once
    // the record is done, so that it is not held through the rest of the file.
    HeapBytes pending_;
    std::size_t pendingSize_ = 0;
    std::size_t pendingCapacity_ = 0;
    bool pendingGiven_ = false;
    bool skipLineFeed_ = false;
    bool ended_ = false;
    Scan scan_ = Scan::Outside;
    std::size_t recordStart_ = 0;  // where the record's bytes in the current piece begin
    std::size_t openQuote_ = 0;    // where in the record the quoted field being scanned opened
    HeapBytes replay_;             // the bytes from a record whose quote was never closed, read again
};

// A source that hands Text as its one piece; Text must outlive the reading.
TableLineReader::PieceSource WholeTextSource(std::string_view Text);

}  // namespace vorn
