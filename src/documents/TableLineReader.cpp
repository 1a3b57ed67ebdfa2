// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableLineReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vorn {
namespace {

constexpr std::size_t KeptPendingCapacity = 1 << 20;

// What ends a run of plain bytes outside quotes where the delimiter is not counted: a line end, or a
// quote that may open a field.
constexpr std::array<bool, 256> LineEndsAndQuotes = [] {
    std::array<bool, 256> stops{};
    stops['\r'] = stops['\n'] = stops[static_cast<unsigned char>(TableQuote)] = true;
    return stops;
}();

// The first byte from At on that is a CR, an LF or a quote, Size when there is none; eight bytes at a
// time, since such a run mostly reaches far (a field of the cut blocks' scan, which also stops at the
// delimiter, is too short for it). A byte equal to one of them becomes zero in the word's exclusive
// or with it, and the lowest zero byte is the lowest whose high bit stays set in (x - 0x01..) & ~x
// (a borrow reaches only bytes above it).
[[gnu::always_inline]] inline std::size_t LineEndOrQuoteFrom(const char* Bytes, std::size_t At, std::size_t Size) {
    constexpr std::uint64_t ones = 0x0101010101010101u, high = 0x8080808080808080u;
    const auto zeroIn = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    for (; At + 8 <= Size; At += 8) {
        std::uint64_t word;
        std::memcpy(&word, Bytes + At, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // the first byte lowest
        const std::uint64_t found = zeroIn(word ^ (ones * '\r')) | zeroIn(word ^ (ones * '\n')) |
                                    zeroIn(word ^ (ones * static_cast<unsigned char>(TableQuote)));
        if (found != 0) return At + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
    while (At < Size && !LineEndsAndQuotes[static_cast<unsigned char>(Bytes[At])]) ++At;
    return At;
}

}  // namespace

RecordScan::RecordScan(char Delimiter, bool Fit) : delimiter_(Delimiter) {
    stops_['\r'] = stops_['\n'] = stops_[static_cast<unsigned char>(TableQuote)] = true;
    if (Fit && Delimiter != '\0') stops_[static_cast<unsigned char>(Delimiter)] = true;
}

// Inlined into each of its few callers, where a record of a few bytes spends more on the call than
// on the scan; the progress is kept in locals while the bytes are scanned.
template <bool Fit>
[[gnu::always_inline]] inline RecordScan::Stop RecordScan::Scan(const char* Bytes, std::size_t Size, std::size_t& Pos,
                                                                Progress& At) const {
    using In = Progress::In;
    const std::array<bool, 256>& stops = stops_;
    const char delimiter = delimiter_;
    std::size_t pos = Pos, delimiters = At.delimiters, openedAt = At.openedAt;
    bool fieldStart = At.fieldStart, opened = false;
    In state = At.in;
    Stop stop = Stop::PieceEnd;
    while (pos < Size) {
        if (state == In::Outside) {
            std::size_t at = pos;
            if (Fit)
                while (at < Size && !stops[static_cast<unsigned char>(Bytes[at])]) ++at;
            else
                at = LineEndOrQuoteFrom(Bytes, at, Size);
            // Without the delimiter among the stops, the byte before tells whether a field begins;
            // it is asked only where it matters, at a quote or at the end of the piece.
            const bool ran = at > pos;
            pos = at;
            if (at == Size) {
                if (ran) fieldStart = delimiter != '\0' && Bytes[at - 1] == delimiter;
                break;
            }
            const char byte = Bytes[at];
            if (Fit && byte == delimiter) {  // a stop only when counted
                ++delimiters;
                fieldStart = true;
                ++pos;
                continue;
            }
            if (byte != TableQuote) {
                stop = Stop::LineEnd;
                break;
            }
            if (ran) fieldStart = delimiter != '\0' && Bytes[at - 1] == delimiter;
            if (fieldStart) {
                state = In::Quoted;
                opened = true;
                openedAt = at;
            } else if (Fit) {
                stop = Stop::OrdinaryQuote;
                break;
            }
            fieldStart = false;
            ++pos;
        } else if (state == In::Quoted) {
            const void* quote = std::memchr(Bytes + pos, TableQuote, Size - pos);
            if (quote == nullptr) {
                pos = Size;
                break;
            }
            pos = static_cast<std::size_t>(static_cast<const char*>(quote) - Bytes) + 1;
            state = In::QuoteSeen;
        } else if (Bytes[pos] == TableQuote) {  // a doubled quote inside the field
            ++pos;
            state = In::Quoted;
        } else {
            state = In::Outside;  // the quote closed the field
        }
    }
    Pos = pos;
    At.delimiters = delimiters;
    At.fieldStart = fieldStart;
    At.in = state;
    At.opened = opened;
    At.openedAt = openedAt;
    return stop;
}

bool TableLineReader::FetchPiece() {
    if (ended_) return false;
    piece_ = source_();
    pos_ = recordStart_ = 0;
    if (piece_.empty()) {
        ended_ = true;
        return false;
    }
    bool textEnds = false;
    const std::string_view whole = piece_;
    piece_ = UpToTextEnd(piece_, textEnds);
    if (textEnds) {
        ended_ = textEnded_ = true;  // nothing after the Ctrl+Z is read
        textTail_ = whole.substr(piece_.size());
    }
    return true;
}

void TableLineReader::CopyTextTail(const std::function<void(std::string_view)>& Sink) {
    if (!textEnded_) return;
    Sink(textTail_);
    textTail_ = {};
    // The source has not yet said its bytes are exhausted, so it may be asked again.
    for (std::string_view piece = source_(); !piece.empty(); piece = source_()) Sink(piece);
    textEnded_ = false;
}

void TableLineReader::AppendPending(const char* Bytes, std::size_t Count) {
    if (Count == 0) return;
    // Subtracting keeps the test from overflowing. With 200 of 256 bytes used and 400 to add, the
    // new capacity is the largest of 512, 600 and 256: 600.
    if (Count > pendingCapacity_ - pendingSize_) {
        const std::size_t capacity = std::max({pendingCapacity_ * 2, pendingSize_ + Count, std::size_t(256)});
        void* grown = std::realloc(pending_.get(), capacity);
        // After a failed realloc the old block is still valid and still owned by pending_. After
        // success the old pointer is dead, so it is released, not freed.
        if (grown == nullptr) throw std::bad_alloc();
        (void)pending_.release();
        pending_.reset(static_cast<char*>(grown));
        pendingCapacity_ = capacity;
    }
    std::memcpy(pending_.get() + pendingSize_, Bytes, Count);
    pendingSize_ += Count;
}

HeapBytes TableLineReader::TakeLine() {
    if (!pendingGiven_) return {};
    pendingGiven_ = false;
    // Next zeroes the size only while pendingGiven_ is set, so it must happen here, or the next
    // record would be appended behind bytes already handed over.
    pendingSize_ = pendingCapacity_ = 0;
    return std::move(pending_);
}

bool TableLineReader::Next(std::string_view& Line) {
    if (pendingGiven_) {
        pendingSize_ = 0;
        pendingGiven_ = false;
        if (pendingCapacity_ > KeptPendingCapacity) {
            pending_.reset();
            pendingCapacity_ = 0;
        }
    }
    progress_ = RecordScan::Progress();
    recordStart_ = pos_;
    crTookLineFeed_ = false;
    for (;;) {
        if (pos_ == piece_.size()) {
            AppendPending(piece_.data() + recordStart_, pos_ - recordStart_);
            if (!FetchPiece()) {
                if (progress_.InQuotes()) {
                    // The quote that opened the field is never closed: it is an ordinary byte, and the
                    // record is read again from just after it. Every quote after it stands in a run
                    // of even length, so no field opened in the rest stays open: this happens once.
                    replay_ = std::move(pending_);
                    piece_ = std::string_view(replay_.get(), pendingSize_);
                    pos_ = openQuote_ + 1;
                    recordStart_ = 0;
                    pendingSize_ = pendingCapacity_ = 0;
                    progress_.ResumeAfterOrdinaryQuote();
                    continue;
                }
                if (pendingSize_ == 0) return false;
                endedBy_ = '\0';
                Line = std::string_view(pending_.get(), pendingSize_);
                pendingGiven_ = true;
                return true;
            }
            continue;
        }
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (piece_[pos_] == '\n') {
                sawCrLf_ = crTookLineFeed_ = true;
                recordStart_ = ++pos_;
                continue;
            }
        }
        const RecordScan::Stop stop = scan_.Scan<false>(piece_.data(), piece_.size(), pos_, progress_);
        if (progress_.opened) openQuote_ = pendingSize_ + (progress_.openedAt - recordStart_);
        if (stop != RecordScan::Stop::LineEnd) continue;
        const std::size_t length = pos_ - recordStart_;
        const char* start = piece_.data() + recordStart_;
        endedBy_ = piece_[pos_];
        skipLineFeed_ = endedBy_ == '\r';
        ++pos_;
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

TableLineReader::PieceSource WholeTextSource(std::string_view Text) {
    return [Text, given = false]() mutable -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
    };
}

TableLineReader::PieceSource TextInPieces(std::string_view Text, std::size_t PieceSize) {
    return [Text, PieceSize, at = std::size_t(0)]() mutable -> std::string_view {
        const std::string_view piece = Text.substr(at, PieceSize);
        at += piece.size();
        return piece;
    };
}

template <bool Fit>
bool RecordScanner::NextRecord(std::string_view& Record) {
    if (unfit_ || pos_ >= bytes_.size()) return false;  // a line end just before the end starts no record
    const std::size_t start = pos_;
    std::size_t at = start;
    RecordScan::Progress progress;
    for (;;) {
        const RecordScan::Stop stop = scan_.Scan<Fit>(bytes_.data(), bytes_.size(), at, progress);
        if (stop == RecordScan::Stop::LineEnd) {
            pos_ = at + LineEndLength(bytes_, at);
            break;
        }
        if (stop == RecordScan::Stop::PieceEnd && !progress.InQuotes()) {
            pos_ = at;
            break;
        }
        if (Fit) {
            // Any other quote, or a field still open at the end of the bytes: the quote count no
            // longer tells inside from outside.
            unfit_ = true;
            return false;
        }
        // The quote that opened the field still open is an ordinary byte: the scan goes on after it.
        at = progress.openedAt + 1;
        progress.ResumeAfterOrdinaryQuote();
    }
    Record = bytes_.substr(start, at - start);
    delimiters_ = progress.delimiters;
    return true;
}

bool RecordScanner::Next(std::string_view& Record) {
    return any_ ? NextRecord<false>(Record) : NextRecord<true>(Record);
}

bool RecordScanner::Next(std::string_view& Record, int& Fields) {
    if (!NextRecord<true>(Record)) return false;
    Fields = Record.empty() ? 0 : static_cast<int>(delimiters_) + 1;
    return true;
}

}  // namespace vorn
