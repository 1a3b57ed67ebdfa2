// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegacyTableFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "documents/HeapBytes.h"
#include "documents/TableFile.h"

namespace vorn::legacy {
namespace {

constexpr char Quote = '"';
constexpr char Candidates[] = {',', ';', '#', '\t', '|'};
constexpr char CtrlZ = 26;
constexpr std::size_t KeptPendingCapacity = 1 << 20;


class LegacyLineReader {
public:
    // Hands the next piece of the bytes; an empty piece means the bytes are exhausted.
    // A piece stays valid until the next call.
    using PieceSource = std::function<std::string_view()>;

    explicit LegacyLineReader(PieceSource Source) : source_(std::move(Source)) {}

    // The next line, valid until the next call; false when the text has ended.
    bool Next(std::string_view& Line);
    // When the line Next gave last was gathered in a block of the reader's own (it ran over more than
    // one piece, or ended the text without a line end), hands over that block, the line's bytes at its
    // start, so the caller can keep them without a copy; else an empty pointer.
    HeapBytes TakeLine();

private:
    bool FetchPiece();
    void AppendPending(const char* Bytes, std::size_t Count);

    PieceSource source_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    // A line that runs over more than one piece. A block grown for a long line is given back once the
    // line is done, so that it is not held through the rest of the file.
    HeapBytes pending_;
    std::size_t pendingSize_ = 0;
    std::size_t pendingCapacity_ = 0;
    bool pendingGiven_ = false;
    bool skipLineFeed_ = false;
    bool ended_ = false;
};


bool LegacyLineReader::FetchPiece() {
    if (ended_) return false;
    piece_ = source_();
    pos_ = 0;
    if (piece_.empty()) {
        ended_ = true;
        return false;
    }
    if (const void* stop = std::memchr(piece_.data(), CtrlZ, piece_.size())) {
        piece_ = piece_.substr(0, static_cast<const char*>(stop) - piece_.data());
        ended_ = true;  // nothing after the Ctrl+Z is read
    }
    return true;
}

void LegacyLineReader::AppendPending(const char* Bytes, std::size_t Count) {
    if (Count == 0) return;
    if (Count > pendingCapacity_ - pendingSize_) {
        const std::size_t capacity = std::max({pendingCapacity_ * 2, pendingSize_ + Count, std::size_t(256)});
        void* grown = std::realloc(pending_.get(), capacity);
        if (grown == nullptr) throw std::bad_alloc();
        (void)pending_.release();
        pending_.reset(static_cast<char*>(grown));
        pendingCapacity_ = capacity;
    }
    std::memcpy(pending_.get() + pendingSize_, Bytes, Count);
    pendingSize_ += Count;
}

HeapBytes LegacyLineReader::TakeLine() {
    if (!pendingGiven_) return {};
    pendingGiven_ = false;
    pendingSize_ = pendingCapacity_ = 0;
    return std::move(pending_);
}

bool LegacyLineReader::Next(std::string_view& Line) {
    if (pendingGiven_) {
        pendingSize_ = 0;
        pendingGiven_ = false;
        if (pendingCapacity_ > KeptPendingCapacity) {
            pending_.reset();
            pendingCapacity_ = 0;
        }
    }
    for (;;) {
        if (pos_ == piece_.size()) {
            if (!FetchPiece()) {
                if (pendingSize_ == 0) return false;
                Line = std::string_view(pending_.get(), pendingSize_);
                pendingGiven_ = true;
                return true;
            }
            continue;
        }
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (piece_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = piece_.data() + pos_;
        std::size_t left = piece_.size() - pos_;
        const void* cr = std::memchr(start, '\r', left);
        if (cr == nullptr) {
            AppendPending(start, left);
            pos_ = piece_.size();
            continue;
        }
        std::size_t length = static_cast<const char*>(cr) - start;
        pos_ += length + 1;
        skipLineFeed_ = true;
        if (pendingSize_ == 0) {
            Line = std::string_view(start, length);
        } else {
            AppendPending(start, length);
            Line = std::string_view(pending_.get(), pendingSize_);
            pendingGiven_ = true;
        }
        return true;
    }
}


// The field texts of one line, written straight into the row's block. A line that the line reader
// held in a block of its own (one longer than a read piece, say) becomes that block: its fields are
// written over its bytes, so a huge line and its row are not held side by side.
class FieldCollector {
public:
    // Starts a line and gives it back, wherever it now lies. It holds at most one field more than
    // delimiters, and its fields at most its own bytes plus one CR for every LF (quoted texts may
    // overlap the fields after them; the block grows then). A line without LF and without two quotes
    // in a row has no field to convert.
    std::string_view Start(std::string_view Line, char Delimiter, LegacyLineReader& Lines) {
        const std::size_t lineFeeds = static_cast<std::size_t>(std::count(Line.begin(), Line.end(), '\n'));
        const std::size_t delimiters = static_cast<std::size_t>(std::count(Line.begin(), Line.end(), Delimiter));
        lineIsPlain_ = lineFeeds == 0 && Line.find("\"\"") == std::string_view::npos;
        // An LF grows into CR LF, so a line holding one is not written over.
        if (lineFeeds == 0)
            if (HeapBytes held = Lines.TakeLine()) return builder_.StartOver(std::move(held), Line.size(), delimiters + 1);
        builder_.Start(delimiters + 1, Line.size() + lineFeeds);
        return Line;
    }
    // Adds a field; every LF becomes CR LF, and with Collapse every run of double quotes becomes one.
    // Unread is where the line's bytes still to be read begin (Line is the one Start gave).
    void Add(std::string_view Text, bool Collapse, std::string_view Line, const char* Unread) {
        // Over the line, the text may go only where no byte still to be read lies; a quoted text that
        // runs into the fields after it may not fit.
        if (builder_.WritesOverLine() && builder_.Used() + Text.size() > static_cast<std::size_t>(Unread - Line.data()))
            builder_.StopWritingOverLine();
        const bool plain = lineIsPlain_ || (Text.find('\n') == std::string_view::npos &&
                                            (!Collapse || Text.find("\"\"") == std::string_view::npos));
        if (plain) {
            builder_.Append(Text);
        } else {
            for (std::size_t i = 0; i < Text.size(); ++i) {
                char c = Text[i];
                if (c == '\n') {
                    builder_.Append('\r');
                } else if (Collapse && c == Quote) {
                    while (i + 1 < Text.size() && Text[i + 1] == Quote) ++i;
                }
                builder_.Append(c);
            }
        }
        builder_.EndCell();
    }
    void StoreInto(RecordTable& Table, int Row) { Table.StoreRow(Row, builder_.Finish()); }

private:
    CellRow::Builder builder_;
    bool lineIsPlain_ = false;
};

// One line into row Row. Cells to the right of the line's fields keep their texts. Every field is
// found before its text is written, since the text may be written over the line.
void StoreLine(RecordTable& Table, int Row, std::string_view Line, LegacyLineReader& Lines, char Delimiter,
               FieldCollector& Fields) {
    Line = Fields.Start(Line, Delimiter, Lines);
    std::string_view s = Line;
    // s is only ever cut at its front, so the first delimiter found stays valid until s passes it;
    // searching again only from there keeps a line of a million fields linear.
    std::size_t consumed = 0;  // bytes cut from the front of Line
    std::size_t nextDelimiter = Line.find(Delimiter);
    auto delimiterInS = [&]() -> std::size_t {
        if (nextDelimiter != std::string_view::npos && nextDelimiter < consumed)
            nextDelimiter = Line.find(Delimiter, consumed);
        return nextDelimiter == std::string_view::npos ? std::string_view::npos : nextDelimiter - consumed;
    };
    auto cut = [&](std::size_t Count) {
        s.remove_prefix(Count);
        consumed += Count;
    };

    for (std::size_t at = delimiterInS(); at != std::string_view::npos; at = delimiterInS()) {
        std::string_view text;
        bool collapse = false;
        if (s.front() == Quote) {
            // "text" up to the first lone quote; the search ends at the next field that opens
            // with a quote, since that quote follows a delimiter and is lone. "" is an empty field.
            cut(1);
            if (s.empty() || s.front() != Quote) {
                std::size_t lone = FindLoneChar(Quote, s);
                text = s.substr(0, lone == 0 ? 0 : lone - 1);
                collapse = true;
            }
            std::size_t quote = s.find(Quote);
            if (quote != std::string_view::npos) cut(quote + 1);
        } else {
            text = s.substr(0, at);
        }
        std::size_t delimiter = delimiterInS();
        if (delimiter != std::string_view::npos) cut(delimiter + 1);
        Fields.Add(text, collapse, Line, s.data());
    }
    if (!s.empty()) {
        if (s.front() == Quote) s.remove_prefix(1);
        if (!s.empty() && s.back() == Quote) s.remove_suffix(1);
        Fields.Add(s, true, Line, Line.data() + Line.size());
    }
    Fields.StoreInto(Table, Row);
}

// The lone counts of every candidate in one line.
struct CandidateCounts {
    std::size_t Of[sizeof Candidates] = {};
    explicit CandidateCounts(std::string_view Line) {
        for (std::size_t i = 0; i < sizeof Candidates; ++i) Of[i] = CountLoneChars(Candidates[i], Line);
    }
};

// The candidate whose lone count is the same in both lines and the highest; a later candidate wins
// only with a strictly greater count. NUL when none fits, which leaves every line one field.
char DelimiterOf(const CandidateCounts& First, const CandidateCounts& Second) {
    char delimiter = '\0';
    std::size_t best = 0;
    for (std::size_t i = 0; i < sizeof Candidates; ++i) {
        if (First.Of[i] == Second.Of[i] && First.Of[i] > best) {
            delimiter = Candidates[i];
            best = First.Of[i];
        }
    }
    return delimiter;
}

// Reads the first two lines for the delimiter, then all lines again from the start.
// OpenLines gives a reader at the beginning of the bytes each time it is called.
int ReadLines(RecordTable& Table, const std::function<LegacyLineReader()>& OpenLines) {
    std::string_view line;
    char delimiter;
    {
        LegacyLineReader lines = OpenLines();
        if (!lines.Next(line)) return 0;
        CandidateCounts first(line);
        CandidateCounts second(lines.Next(line) ? line : std::string_view());
        delimiter = DelimiterOf(first, second);
    }

    // Reports the new size once, also when reading fails part way.
    struct Notify {
        RecordTable& Table;
        ~Notify() { Table.NotifyStructureChanged(); }
    } notify{Table};

    LegacyLineReader lines = OpenLines();
    FieldCollector fields;
    int row = 0;
    for (; lines.Next(line); ++row) {
        if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
        StoreLine(Table, row, line, lines, delimiter, fields);
    }
    return row;
}


LegacyLineReader::PieceSource WholeText(std::string_view Text) {
    return [Text, given = false]() mutable -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
    };
}

}  // namespace

char DetectDelimiter(std::string_view Text) {
    LegacyLineReader lines(WholeText(Text));
    std::string_view line;
    if (!lines.Next(line)) return '\0';
    CandidateCounts first(line);
    CandidateCounts second(lines.Next(line) ? line : std::string_view());
    return DelimiterOf(first, second);
}

int ReadTableText(RecordTable& Table, std::string_view Text) {
    return ReadLines(Table, [&] { return LegacyLineReader(WholeText(Text)); });
}

// A cell holding a comma goes between double quotes, its CRs before an LF dropped; an empty cell is
// two quotes; every other cell is written as it stands.
std::string TableFileText(const RecordTable& Table) {
    std::string bytes;
    for (int row = 0; row < Table.RowCount(); ++row) {
        for (int col = 0; col < Table.ColCount(); ++col) {
            if (col > 0) bytes += ',';
            const std::string_view text = Table.Cell(col, row);
            if (text.empty()) {
                bytes += "\"\"";
            } else if (text.find(',') == std::string_view::npos) {
                bytes += text;
            } else {
                bytes += Quote;
                for (std::size_t i = 0; i < text.size(); ++i)
                    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) bytes += text[i];
                bytes += Quote;
            }
        }
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace vorn::legacy
