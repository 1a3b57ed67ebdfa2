// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableSplit.h"

#include <array>
#include <cstring>

namespace vorn {
namespace {

// Walks a block of bytes record by record, and finds places where such a block may begin. The
// scanner follows each quoted field to its closing quote and gives up for good at a quote that
// does not fit, while RecordStartFrom relies on nothing but whether the number of quotes so far is
// odd or even. The two share no state.
constexpr char Quote = '"';

}  // namespace

RecordScanner::RecordScanner(std::string_view Bytes, char Delimiter) : bytes_(Bytes), delimiter_(Delimiter) {
    stops_['\r'] = stops_['\n'] = stops_[static_cast<unsigned char>(Quote)] = true;
    if (Delimiter != '\0') stops_[static_cast<unsigned char>(Delimiter)] = true;
}

bool RecordScanner::Next(std::string_view& Record, int& Fields) {
    if (unfit_ || pos_ >= bytes_.size()) return false;  // a line end just before the end starts no record
    const char* bytes = bytes_.data();
    const std::size_t size = bytes_.size();
    const std::size_t start = pos_;
    const std::array<bool, 256>& stops = stops_;
    std::size_t at = start;
    std::size_t delimiters = 0;
    bool fieldStart = true;
    for (;;) {
        while (at < size && !stops[static_cast<unsigned char>(bytes[at])]) {
            ++at;
            fieldStart = false;
        }
        if (at == size) {
            pos_ = size;
            break;
        }
        const char byte = bytes[at];
        if (byte == '\r' || byte == '\n') {
            pos_ = at + 1;
            if (byte == '\r' && pos_ < size && bytes[pos_] == '\n') ++pos_;
            break;
        }
        if (byte != Quote) {  // the delimiter
            ++delimiters;
            ++at;
            fieldStart = true;
            continue;
        }
        // fieldStart holds only at the record's first byte or right after a delimiter, so a quote
        // after plain bytes or after a closing quote ends up here.
        if (!fieldStart) {
            unfit_ = true;  // an ordinary quote: the quote count no longer tells inside from outside
            return false;
        }
        // A quoted field: to its closing quote, a quote not followed by another.
        for (++at;;) {
            const void* quote = std::memchr(bytes + at, Quote, size - at);
            if (quote == nullptr) {
                unfit_ = true;  // still open at the end of the bytes
                return false;
            }
            // Delimiters and line ends inside the quotes are jumped over and never counted:
            // a,"b,c",d has two counted delimiters and so three fields.
            at = static_cast<std::size_t>(static_cast<const char*>(quote) - bytes) + 1;
            if (at < size && bytes[at] == Quote) {
                ++at;
                continue;
            }
            break;
        }
        fieldStart = false;
    }
    const std::size_t end = at;
    Record = bytes_.substr(start, end - start);
    Fields = Record.empty() ? 0 : static_cast<int>(delimiters) + 1;
    return true;
}

std::size_t RecordStartFrom(std::string_view Text, std::size_t At, std::size_t QuotesBefore) {
    // A doubled quote flips this twice and changes nothing. In a,"x LF y" LF b, starting at the x
    // (offset 3) with one quote before it, the LF at 4 is skipped, the quote at 6 closes, and the
    // LF at 7 gives 8.
    bool inside = QuotesBefore % 2 != 0;
    for (std::size_t i = At; i < Text.size(); ++i) {
        const char byte = Text[i];
        if (byte == Quote) {
            inside = !inside;
        } else if (!inside && (byte == '\r' || byte == '\n')) {
            if (byte == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
            return i + 1;
        }
    }
    return Text.size();
}

}  // namespace vorn
