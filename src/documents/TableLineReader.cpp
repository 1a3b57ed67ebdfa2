// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableLineReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vorn {
namespace {

// Cuts bytes that arrive in pieces into records. Next drives the loop: FetchPiece brings a new
// piece once the current one is spent, ScanPiece looks for the record's end in it, and
// AppendPending saves the part of a record that the next piece would take away. A record that
// begins and meets its line end in one piece is given as a view of that piece, uncopied. The scan
// state and the gathered bytes carry over, so a piece may end anywhere, even between two doubled
// quotes.
constexpr char CtrlZ = 26;
constexpr char Quote = '"';
constexpr std::size_t KeptPendingCapacity = 1 << 20;

// The bytes that stop the scan outside quotes: a line end, or a quote that may open a field.
constexpr std::array<bool, 256> OutsideStops = [] {
    std::array<bool, 256> stops{};
    stops['\r'] = stops['\n'] = stops[static_cast<unsigned char>(Quote)] = true;
    return stops;
}();

}  // namespace

bool TableLineReader::FetchPiece() {
    if (ended_) return false;
    piece_ = source_();
    pos_ = recordStart_ = 0;
    if (piece_.empty()) {
        ended_ = true;
        return false;
    }
    // A Ctrl+Z ends the text inside quotes too. When it is the piece's first byte, the piece
    // becomes empty but true is returned; Next finds it spent, and the following call stops at
    // ended_.
    if (const void* stop = std::memchr(piece_.data(), CtrlZ, piece_.size())) {
        piece_ = piece_.substr(0, static_cast<const char*>(stop) - piece_.data());
        ended_ = true;  // nothing after the Ctrl+Z is read
    }
    return true;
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

bool TableLineReader::AtFieldStart(std::size_t At) const {
    char before;
    if (At > recordStart_)
        before = piece_[At - 1];
    else if (pendingSize_ > 0)
        before = pending_.get()[pendingSize_ - 1];
    else
        return true;  // the record's first byte
    // Without the first test, a zero byte in the text would pass for a delimiter when there is
    // none.
    return delimiter_ != '\0' && before == delimiter_;
}

bool TableLineReader::ScanPiece() {
    const char* bytes = piece_.data();
    const std::size_t size = piece_.size();
    while (pos_ < size) {
        switch (scan_) {
            case Scan::Outside: {
                std::size_t at = pos_;
                while (at < size && !OutsideStops[static_cast<unsigned char>(bytes[at])]) ++at;
                pos_ = at;
                if (at == size) return false;
                if (bytes[at] != Quote) return true;  // a line end
                if (AtFieldStart(at)) {
                    scan_ = Scan::Quoted;
                    // Counted from the record's start, across pieces: with 10 bytes gathered and
                    // the quote 5 bytes further on, this is 15.
                    openQuote_ = pendingSize_ + (at - recordStart_);
                }
                ++pos_;
                break;
            }
            case Scan::Quoted: {
                const void* quote = std::memchr(bytes + pos_, Quote, size - pos_);
                if (quote == nullptr) {
                    pos_ = size;
                    return false;
                }
                pos_ = static_cast<std::size_t>(static_cast<const char*>(quote) - bytes) + 1;
                scan_ = Scan::QuoteSeen;
                break;
            }
            case Scan::QuoteSeen:
                if (bytes[pos_] == Quote) {
                    ++pos_;
                    scan_ = Scan::Quoted;
                } else {
                    // pos_ stays put, so the same byte, perhaps a line end, is judged again as one
                    // outside quotes.
                    scan_ = Scan::Outside;  // the quote closed the field
                }
                break;
        }
    }
    return false;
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
    scan_ = Scan::Outside;
    recordStart_ = pos_;
    for (;;) {
        if (pos_ == piece_.size()) {
            AppendPending(piece_.data() + recordStart_, pos_ - recordStart_);
            if (!FetchPiece()) {
                if (scan_ == Scan::Quoted) {
                    // The quote that opened the field is never closed: it is an ordinary byte, and the
                    // record is read again from just after it. Every quote after it stands in a run
                    // of even length, so no field opened in the rest stays open: this happens once.
                    replay_ = std::move(pending_);
                    piece_ = std::string_view(replay_.get(), pendingSize_);
                    // For a quote, "a", LF and "b", openQuote_ is 0 and scanning resumes at 1. The
                    // LF now ends a record, and "b" becomes the next one, read from replay_.
                    pos_ = openQuote_ + 1;
                    recordStart_ = 0;
                    pendingSize_ = pendingCapacity_ = 0;
                    scan_ = Scan::Outside;
                    continue;
                }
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
                recordStart_ = ++pos_;
                continue;
            }
        }
        if (!ScanPiece()) continue;
        const std::size_t length = pos_ - recordStart_;
        const char* start = piece_.data() + recordStart_;
        // The LF may lie in a piece not fetched yet, so only a flag is set; it is used up before
        // the next record's first byte is scanned.
        skipLineFeed_ = piece_[pos_] == '\r';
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

}  // namespace vorn
