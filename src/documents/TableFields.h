// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of one record of a table file (as the record scanner, TableLineReader.h, finds it), by
// the scanner's quote rules:
// - Fields are split at the delimiter ('\0': none, the record is one field). An empty record has no
//   field; a record ending in a delimiter ends in an empty field.
// - A field that begins with a double quote is quoted: its text runs to the closing quote, a doubled
//   quote inside it is one quote, and delimiters and line breaks inside it belong to the text. A quote
//   followed by anything but a second quote closes it; what follows up to the next delimiter is added
//   to the text as it stands. A field whose opening quote is never closed is not quoted: the quote is
//   text like any other byte (the record reader took it so, see TableLineReader).
// - In any other field every byte, quotes included, is text.
#include <cstddef>
#include <string_view>

namespace vorn {

// Text from inside quotes as a table stores it: every line break (CR LF, a lone CR or a lone LF)
// becomes CR LF. Out(bytes) receives the text in pieces.
template <typename Append>
void AppendWithLineBreaksAsCrLf(std::string_view Text, const Append& Out) {
    std::size_t from = 0;
    for (std::size_t at = Text.find_first_of("\r\n"); at != std::string_view::npos;
         at = Text.find_first_of("\r\n", from)) {
        Out(Text.substr(from, at - from));
        Out(std::string_view("\r\n"));
        from = at + (Text[at] == '\r' && at + 1 < Text.size() && Text[at + 1] == '\n' ? 2 : 1);
    }
    Out(Text.substr(from));
}

// Whether a quoted field whose text begins at From has its closing quote: a quote that is not the
// first of a pair.
inline bool ClosesQuote(std::string_view Record, std::size_t From) {
    for (std::size_t quote = Record.find('"', From); quote != std::string_view::npos; quote = Record.find('"', quote + 2))
        if (quote + 1 == Record.size() || Record[quote + 1] != '"') return true;
    return false;
}

// Hands a record's texts to Out: Out.Plain(text) for bytes taken as they stand, Out.Quoted(text) for
// bytes from inside quotes (which may hold line breaks), Out.Quote() for a doubled quote, and
// Out.EndField() after each field.
template <typename FieldSink>
void SplitFields(std::string_view Record, char Delimiter, FieldSink& Out) {
    constexpr char Quote = '"';
    const std::size_t size = Record.size();
    if (size == 0) return;
    auto delimiterFrom = [&](std::size_t From) {
        if (Delimiter == '\0') return size;
        const std::size_t at = Record.find(Delimiter, From);
        return at == std::string_view::npos ? size : at;
    };
    std::size_t pos = 0;
    for (;;) {
        std::size_t end;
        if (pos < size && Record[pos] == Quote && ClosesQuote(Record, pos + 1)) {
            std::size_t at = pos + 1;
            for (;;) {
                const std::size_t quote = Record.find(Quote, at);
                Out.Quoted(Record.substr(at, quote - at));
                if (quote + 1 < size && Record[quote + 1] == Quote) {
                    Out.Quote();
                    at = quote + 2;
                    continue;
                }
                at = quote + 1;
                break;
            }
            end = delimiterFrom(at);
            Out.Plain(Record.substr(at, end - at));
        } else {
            end = delimiterFrom(pos);
            Out.Plain(Record.substr(pos, end - pos));
        }
        Out.EndField();
        if (end == size) return;
        pos = end + 1;
    }
}

}  // namespace vorn
