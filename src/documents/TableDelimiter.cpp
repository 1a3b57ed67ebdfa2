// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableDelimiter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "documents/TableFields.h"
#include "documents/TableFile.h"

namespace vorn {
namespace {

constexpr char Candidates[] = {',', ';', '#', '\t', '|'};
constexpr std::size_t CandidateCount = sizeof Candidates;
constexpr std::size_t SampledRecords = 20;
constexpr std::size_t SampledBytes = 64 * 1024;

// Per byte: 1 + the candidate's index, LineEnd for CR and LF, QuoteMark for the double quote, 0 for
// any other byte.
constexpr unsigned char LineEnd = 0xff;
constexpr unsigned char QuoteMark = 0xfe;
constexpr std::array<unsigned char, 256> ByteClass = [] {
    std::array<unsigned char, 256> classes{};
    for (std::size_t i = 0; i < CandidateCount; ++i) classes[static_cast<unsigned char>(Candidates[i])] = static_cast<unsigned char>(i + 1);
    classes['\r'] = classes['\n'] = LineEnd;
    classes[static_cast<unsigned char>(TableQuote)] = QuoteMark;
    return classes;
}();

// The lone counts of every candidate in a line handed in pieces. A lone character is one that does
// not stand beside another of its kind and is not the line's first, or else the line's last one; this
// is the count that cutting the line after each lone character in turn gives.
class LoneCounts {
public:
    std::size_t Of[CandidateCount] = {};
    std::size_t All[CandidateCount] = {};  // every occurrence, lone or not
    bool Quoted = false;                   // whether the line holds a double quote
    std::size_t Length() const { return length_; }

    // Bytes of the line, none of them a line end.
    void Add(std::string_view Bytes) {
        const std::size_t size = Bytes.size();
        if (size == 0) return;
        if (waiting_ != 0) {
            Settle(Bytes[0]);
            waiting_ = 0;
        }
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned char kind = ByteClass[static_cast<unsigned char>(Bytes[i])];
            if (kind == 0) continue;
            if (kind == QuoteMark) {
                Quoted = true;
                continue;
            }
            ++All[kind - 1];
            const bool first = length_ + i == 0;
            const char before = i > 0 ? Bytes[i - 1] : last_;
            if (i + 1 == size) {  // its next byte is still to come
                waiting_ = kind;
                waitingFirst_ = first;
                waitingBefore_ = before;
                break;
            }
            if (!first && before != Bytes[i] && Bytes[i + 1] != Bytes[i]) ++Of[kind - 1];
        }
        last_ = Bytes[size - 1];
        length_ += size;
    }
    // The line's last character always counts.
    void EndLine() {
        if (waiting_ != 0) ++Of[waiting_ - 1];
        waiting_ = 0;
    }

private:
    void Settle(char Next) {
        const char self = Candidates[waiting_ - 1];
        if (!waitingFirst_ && waitingBefore_ != self && Next != self) ++Of[waiting_ - 1];
    }

    std::size_t length_ = 0;
    char last_ = 0;
    unsigned char waiting_ = 0;  // 1 + the index of a candidate in the last place so far
    bool waitingFirst_ = false;
    char waitingBefore_ = 0;
};

// Counts the first two lines of the bytes, split at every CR, LF and CR LF whatever the quotes; the
// text ends at a Ctrl+Z. False for an empty text.
bool CountFirstTwoLines(TableLineReader::PieceSource Source, LoneCounts& First, LoneCounts& Second) {
    LoneCounts* line = &First;
    bool begun = false, afterCr = false, ended = false;
    for (std::string_view piece = Source(); !ended && !piece.empty(); piece = Source()) {
        piece = UpToTextEnd(piece, ended);
        std::size_t from = 0;
        if (afterCr && !piece.empty() && piece[0] == '\n') from = 1;
        afterCr = false;
        while (from < piece.size()) {
            std::size_t end = from;
            while (end < piece.size() && piece[end] != '\r' && piece[end] != '\n') ++end;
            begun = true;
            line->Add(piece.substr(from, end - from));
            if (end == piece.size()) break;
            line->EndLine();
            if (line == &Second) return true;
            line = &Second;
            from = end + 1;
            if (piece[end] == '\r') {
                if (from == piece.size()) afterCr = true;
                else if (piece[from] == '\n') ++from;
            }
        }
    }
    line->EndLine();
    return begun;
}

// The candidate whose lone count is the same in both lines and the highest; a later candidate wins
// only with a strictly greater count. '\0' when none fits.
std::size_t TwoLineChoice(const LoneCounts& First, const LoneCounts& Second) {
    std::size_t choice = CandidateCount;
    std::size_t best = 0;
    for (std::size_t i = 0; i < CandidateCount; ++i)
        if (First.Of[i] == Second.Of[i] && First.Of[i] > best) {
            choice = i;
            best = First.Of[i];
        }
    return choice;
}

// Notes in Outside which candidates stand in Text, in one pass.
void NoteCandidates(std::string_view Text, bool* Outside) {
    for (const char byte : Text) {
        const unsigned char kind = ByteClass[static_cast<unsigned char>(byte)];
        if (kind != 0 && kind <= CandidateCount) Outside[kind - 1] = true;
    }
}

// Counts a record's fields and notes which candidates stand outside quotes.
struct FieldCounter {
    std::size_t Fields = 0;
    bool* Outside = nullptr;  // per candidate; nullptr when not asked
    void Plain(std::string_view Text) {
        if (Outside != nullptr) NoteCandidates(Text, Outside);
    }
    void Quoted(std::string_view) {}
    void Quote() {}
    void EndField() { ++Fields; }
};

std::size_t FieldCount(std::string_view Record, char Delimiter, bool* Outside) {
    if (Record.empty()) return 0;
    if (Record.find(TableQuote) == std::string_view::npos) {
        // Without a quote every byte stands outside quotes.
        if (Outside != nullptr) NoteCandidates(Record, Outside);
        return 1 + static_cast<std::size_t>(std::count(Record.begin(), Record.end(), Delimiter));
    }
    FieldCounter counter;
    counter.Outside = Outside;
    SplitFields(Record, Delimiter, counter);
    return counter.Fields;
}

// How one candidate splits the first records (up to SampledRecords, or as far as SampledBytes reach).
struct Split {
    std::size_t Usual = 0;              // records sharing the most frequent field count above one
    std::size_t AsHeader = 0;           // records, the first included, with the first's count above one
    std::size_t Records = 0;            // records read
    bool Outside[CandidateCount] = {};  // the candidates outside quotes in this reading
};

// The first SampledBytes of the bytes: a record longer than that (a line of a million fields) is
// sampled as far as they reach, and not held whole.
TableLineReader::PieceSource SampledPart(TableLineReader::PieceSource Source) {
    return [Source = std::move(Source), left = SampledBytes]() mutable -> std::string_view {
        if (left == 0) return {};
        const std::string_view piece = Source().substr(0, left);
        left -= piece.size();
        return piece;
    };
}

Split SplitOf(char Delimiter, TableLineReader::PieceSource Source, bool NoteOutside) {
    TableLineReader records(SampledPart(std::move(Source)), Delimiter);
    std::map<std::size_t, std::size_t> counts;
    Split split;
    std::size_t header = 0;
    std::string_view record;
    for (std::size_t i = 0; i < SampledRecords && records.Next(record); ++i) {
        ++split.Records;
        const std::size_t fields = FieldCount(record, Delimiter, NoteOutside ? split.Outside : nullptr);
        if (i == 0) header = fields;
        if (fields >= 2) split.Usual = std::max(split.Usual, ++counts[fields]);
        if (fields >= 2 && fields == header) ++split.AsHeader;
    }
    return split;
}

}  // namespace

HeldPrefix::HeldPrefix(TableLineReader::PieceSource Source) : source_(std::move(Source)) {}

TableLineReader::PieceSource HeldPrefix::FromStart() {
    return [this, at = std::size_t(0)]() mutable -> std::string_view {
        if (at == bytes_.size()) {
            if (ended_) return {};
            const std::string_view more = source_();
            if (more.empty()) {
                ended_ = true;
                return {};
            }
            bytes_.append(more);
        }
        const std::string_view piece = std::string_view(bytes_).substr(at);
        at += piece.size();
        return piece;
    };
}

TableLineReader::PieceSource HeldPrefix::Rest() {
    return [this, at = std::size_t(0)]() mutable -> std::string_view {
        if (at < bytes_.size()) {
            const std::string_view piece = std::string_view(bytes_).substr(at);
            at = bytes_.size();
            return piece;
        }
        std::string().swap(bytes_);
        if (ended_) return {};
        const std::string_view more = source_();
        if (more.empty()) ended_ = true;
        return more;
    };
}

char FirstTwoLinesDelimiter(TableLineReader::PieceSource Source) {
    LoneCounts first, second;
    if (!CountFirstTwoLines(std::move(Source), first, second)) return '\0';
    const std::size_t choice = TwoLineChoice(first, second);
    return choice < CandidateCount ? Candidates[choice] : '\0';
}

namespace {

// Each candidate reads the first records, quotes heeded and delimiters side by side taken as empty
// fields between them: the one that splits the most of them into the same number of fields (two or
// more) wins, the earlier one on a tie, and the two-line rule's choice wherever it is among the best.
// The comma counts the records of its most frequent field count, so that ragged rows and a single
// line still find it. Any other candidate counts the records split as the first one is, and only
// when they are two or more, at least half of those read, and it stands outside quotes where the
// comma reads them: a single column
// that Vorn once wrote may hold one unquoted here and there, its writer now quotes every one where it
// could win (see TableFile.h), and a single line holding one stays one cell.
char WholeTableDelimiter(const std::function<TableLineReader::PieceSource()>& OpenPieces) {
    LoneCounts first, second;
    if (!CountFirstTwoLines(OpenPieces(), first, second)) return '\0';  // an empty text
    const std::size_t twoLine = TwoLineChoice(first, second);
    const Split comma = SplitOf(',', OpenPieces(), true);
    std::size_t agreeing[CandidateCount] = {comma.Usual};
    for (std::size_t i = 1; i < CandidateCount; ++i) {
        if (!comma.Outside[i]) continue;
        const Split split = SplitOf(Candidates[i], OpenPieces(), false);
        if (split.AsHeader >= 2 && 2 * split.AsHeader >= split.Records) agreeing[i] = split.AsHeader;
    }
    std::size_t choice = CandidateCount, best = 0;
    for (std::size_t i = 0; i < CandidateCount; ++i)
        if (agreeing[i] > best) {
            choice = i;
            best = agreeing[i];
        }
    if (twoLine < CandidateCount && best > 0 && agreeing[twoLine] == best) return Candidates[twoLine];
    return choice == CandidateCount ? '\0' : Candidates[choice];
}

// The piece's first record is not the table's second line: one that begins with an empty field, say,
// gives other counts in the two-line rule than the table's own second line did.
char PieceDelimiter(const std::function<TableLineReader::PieceSource()>& OpenPieces) {
    const char found = WholeTableDelimiter(OpenPieces);
    if (found != '\0') return found;
    std::size_t choice = CandidateCount;
    std::size_t agreeing = 0;
    for (std::size_t i = 0; i < CandidateCount; ++i) {
        TableLineReader records(OpenPieces(), Candidates[i]);
        std::string_view record;
        if (!records.Next(record)) return '\0';
        const std::string header(record);
        std::size_t sampled = 0, agree = 0;
        for (; sampled < SampledRecords && records.Next(record); ++sampled) {
            const std::string lines = header + "\r\n" + std::string(record) + "\r\n";
            if (WholeTableDelimiter([&lines] { return WholeTextSource(lines); }) == Candidates[i]) ++agree;
        }
        if (agree > agreeing && 2 * agree >= sampled) {
            choice = i;
            agreeing = agree;
        }
    }
    return choice == CandidateCount ? '\0' : Candidates[choice];
}

}  // namespace

char DetectTableDelimiter(const std::function<TableLineReader::PieceSource()>& OpenPieces, TableExtent Extent) {
    return Extent == TableExtent::Piece ? PieceDelimiter(OpenPieces) : WholeTableDelimiter(OpenPieces);
}

}  // namespace vorn
