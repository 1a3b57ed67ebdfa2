// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record scanner: the one place that knows the quote rules, the line ends and the end of a
// table file's text. Every table path finds its records here: the window's Open, a table read in
// one pass, the blocks of a cut table, streamed chunks and a piece of a larger table. Its other
// half, TableFields.h, splits a record found here into its fields by the same rules; the delimiter
// is decided once per table (TableDelimiter.h).
// - A record ends at CR LF, CR or LF outside quotes; a line end just before the end of the text
//   starts no further record.
// - A field that begins with a double quote (at the start of the record or right after a
//   delimiter) is quoted: delimiters and line ends belong to it up to its closing quote, a quote
//   that is not followed by a second one, and a doubled quote inside it is part of it. Any other
//   quote is an ordinary byte, and so is an opening quote that is never closed before the end of
//   the text.
// - The text ends at its last byte or at the first Ctrl+Z.
// - A byte-order mark is no mark here: its bytes are the first field's first bytes.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "documents/HeapBytes.h"

namespace vorn {

constexpr char TableQuote = '"';
// The Ctrl+Z that ends a table file's text.
constexpr char TableTextEnd = 26;

// The bytes of a line end that begins at At, a CR or an LF: a CR LF is taken whole.
inline std::size_t LineEndLength(std::string_view Text, std::size_t At) {
    return Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n' ? 2 : 1;
}

// Piece cut at a Ctrl+Z, if it holds one; Ended tells whether it did.
inline std::string_view UpToTextEnd(std::string_view Piece, bool& Ended) {
    const void* stop = std::memchr(Piece.data(), TableTextEnd, Piece.size());
    Ended = stop != nullptr;
    return Ended ? Piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - Piece.data())) : Piece;
}

// One record's scan, resumed piece after piece; the reader and the scanner below both scan with it.
class RecordScan {
public:
    enum class Stop { LineEnd, PieceEnd, OrdinaryQuote };

    // Where a record's scan stands; each record's scan starts from a fresh one.
    struct Progress {
        enum class In : unsigned char {
            Outside,   // in an unquoted field, or after a quoted field's closing quote
            Quoted,    // inside a quoted field
            QuoteSeen  // inside a quoted field, right after a quote: a second one is part of the text
        };
        In in = In::Outside;
        bool fieldStart = true;  // the next byte begins a field
        bool opened = false;     // whether the last Scan opened a quoted field, at OpenedAt
        std::size_t openedAt = 0;
        std::size_t delimiters = 0;  // outside quotes, counted by a Fit scan

        // Whether the scan is inside a quoted field (one not closed yet).
        bool InQuotes() const noexcept { return in == In::Quoted; }
        // Goes on outside quotes, right after a quote that turned out to be an ordinary byte.
        void ResumeAfterOrdinaryQuote() noexcept {
            in = In::Outside;
            fieldStart = false;
        }
    };

    // Fit: the scan of bytes whose every quote opens, closes or stands doubled inside a field
    // (RecordScanner's OpenFieldsOnly), which counts the delimiters outside quotes; it scans with
    // Scan<true>, any other with Scan<false>.
    RecordScan(char Delimiter, bool Fit);
    // Scans from Pos to the record's end in Bytes[0, Size): LineEnd with Pos on it, PieceEnd with
    // Pos at Size, or OrdinaryQuote (only when Fit) with Pos on a quote that opens no field.
    template <bool Fit>
    Stop Scan(const char* Bytes, std::size_t Size, std::size_t& Pos, Progress& At) const;

private:
    char delimiter_;
    std::array<bool, 256> stops_{};  // what ends a run of plain bytes outside quotes, when Fit
};

// Splits a table file's bytes into its records, reading them piece by piece.
class TableLineReader {
public:
    // Hands the next piece of the bytes; an empty piece means the bytes are exhausted.
    // A piece stays valid until the next call.
    using PieceSource = std::function<std::string_view()>;

    // Delimiter '\0' means none: a quote opens a quoted field only at the start of a record.
    explicit TableLineReader(PieceSource Source, char Delimiter = ',')
        : source_(std::move(Source)), scan_(Delimiter, false) {}

    // The next record's bytes as they stand in the text (quotes and line breaks inside quotes
    // included, its line end not), valid until the next call; false when the text has ended.
    bool Next(std::string_view& Line);
    // When the record Next gave last was gathered in a block of the reader's own (it ran over more
    // than one piece, or ended the text without a line end), hands over that block, the record's bytes
    // at its start, so the caller can keep them without a copy; else an empty pointer.
    HeapBytes TakeLine();
    // What ended the record Next gave last: '\r', '\n', or '\0' for the end of the text.
    char EndedBy() const noexcept { return endedBy_; }
    // Whether a CR that ended a record has been seen followed by an LF (known once the next record
    // is asked for).
    bool SawCrLf() const noexcept { return sawCrLf_; }
    // Whether the last call of Next found the LF that completes the CR ending the record before:
    // a record ended by a CR has its whole line end known once the next one is asked for.
    bool CrBeforeTookLineFeed() const noexcept { return crTookLineFeed_; }
    // Whether the text ended at a Ctrl+Z, with bytes after it perhaps.
    bool EndedAtTextEnd() const noexcept { return textEnded_; }
    // Once the text ended at a Ctrl+Z: the bytes from it on, to Sink a piece at a time (the rest of
    // the piece it stood in, then every piece the source still gives), so that a writer can hand
    // them on unread and none is lost. Nothing when the text ended otherwise.
    void CopyTextTail(const std::function<void(std::string_view)>& Sink);

private:
    bool FetchPiece();
    void AppendPending(const char* Bytes, std::size_t Count);

    PieceSource source_;
    RecordScan scan_;
    RecordScan::Progress progress_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    // A record that runs over more than one piece. A block grown for a long record is given back once
    // the record is done, so that it is not held through the rest of the file.
    HeapBytes pending_;
    std::size_t pendingSize_ = 0;
    std::size_t pendingCapacity_ = 0;
    bool pendingGiven_ = false;
    bool skipLineFeed_ = false;
    char endedBy_ = '\0';
    bool sawCrLf_ = false;
    bool crTookLineFeed_ = false;
    bool ended_ = false;
    bool textEnded_ = false;
    std::string_view textTail_;    // from the Ctrl+Z on, in the piece it stood in
    std::size_t recordStart_ = 0;  // where the record's bytes in the current piece begin
    std::size_t openQuote_ = 0;    // where in the record the quoted field being scanned opened
    HeapBytes replay_;             // the bytes from a record whose quote was never closed, read again
};

// A source that hands Text as its one piece; Text must outlive the reading.
TableLineReader::PieceSource WholeTextSource(std::string_view Text);
// A source that hands Text in pieces of PieceSize bytes, for a reading that needs only its first
// records (as the delimiter's detection): the end of the text is looked for in what is read.
TableLineReader::PieceSource TextInPieces(std::string_view Text, std::size_t PieceSize);

// The records of bytes held whole that begin at a record's start, by the reader's rules. The bytes
// hold no Ctrl+Z (UpToTextEnd cuts them there).
class RecordScanner {
public:
    enum class Quotes {
        // Every quote opens, closes or stands doubled inside a field (what a cut by a count of quotes
        // needs, TableSplit.h): the scan ends as Unfit at any other, and counts the fields.
        OpenFieldsOnly,
        // Any quote: the records TableLineReader gives, found in place.
        Any,
    };
    // Delimiter '\0' means none: a quote opens a field only at a record's start.
    RecordScanner(std::string_view Bytes, char Delimiter, Quotes Kind = Quotes::OpenFieldsOnly)
        : bytes_(Bytes), scan_(Delimiter, Kind == Quotes::OpenFieldsOnly), any_(Kind == Quotes::Any) {}

    // The next record's bytes (its line end not included); false at the end of the bytes, or when a
    // quote of another kind was found (Unfit).
    bool Next(std::string_view& Record);
    // The same with its number of fields (0 for an empty record), for OpenFieldsOnly.
    bool Next(std::string_view& Record, int& Fields);
    bool Unfit() const noexcept { return unfit_; }
    // Where the next record begins: just after the line end of the last one given.
    std::size_t Position() const noexcept { return pos_; }

private:
    template <bool Fit>
    bool NextRecord(std::string_view& Record);

    std::string_view bytes_;
    RecordScan scan_;
    bool any_;
    std::size_t pos_ = 0;
    std::size_t delimiters_ = 0;  // of the last record given
    bool unfit_ = false;
};

}  // namespace vorn
