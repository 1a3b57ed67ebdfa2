#include "documents/TableDelimiter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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
constexpr char CtrlZ = 26;

// The first two lines of the bytes, split at every CR, LF and CR LF; the text ends at a Ctrl+Z.
class RawLines {
public:
    explicit RawLines(TableLineReader::PieceSource Source) : source_(std::move(Source)) {}
    bool Next(std::string& Line) {
        Line.clear();
        bool begun = false;
        for (;;) {
            if (pos_ == piece_.size()) {
                if (!ended_) piece_ = source_();
                pos_ = 0;
                if (ended_ || piece_.empty()) {
                    piece_ = {};
                    ended_ = true;
                    return begun;
                }
                if (const void* stop = std::memchr(piece_.data(), CtrlZ, piece_.size())) {
                    piece_ = piece_.substr(0, static_cast<const char*>(stop) - piece_.data());
                    ended_ = true;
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
            const std::size_t end = piece_.find_first_of("\r\n", pos_);
            const std::size_t stop = end == std::string_view::npos ? piece_.size() : end;
            Line.append(piece_.substr(pos_, stop - pos_));
            begun = true;
            pos_ = stop;
            if (end != std::string_view::npos) {
                skipLineFeed_ = piece_[end] == '\r';
                ++pos_;
                return true;
            }
        }
    }

private:
    TableLineReader::PieceSource source_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    bool skipLineFeed_ = false;
    bool ended_ = false;
};

struct LoneCounts {
    std::size_t Of[CandidateCount] = {};
    explicit LoneCounts(std::string_view Line) {
        for (std::size_t i = 0; i < CandidateCount; ++i) Of[i] = CountLoneChars(Candidates[i], Line);
    }
};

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

// Counts a record's fields and notes which candidates stand outside quotes.
struct FieldCounter {
    std::size_t Fields = 0;
    bool* Outside = nullptr;  // per candidate; nullptr when not asked
    void Plain(std::string_view Text) {
        if (Outside == nullptr) return;
        for (std::size_t i = 0; i < CandidateCount; ++i)
            if (!Outside[i] && Text.find(Candidates[i]) != std::string_view::npos) Outside[i] = true;
    }
    void Quoted(std::string_view) {}
    void Quote() {}
    void EndField() { ++Fields; }
};

std::size_t FieldCount(std::string_view Record, char Delimiter, bool* Outside) {
    if (Record.empty()) return 0;
    if (Outside == nullptr && Record.find('"') == std::string_view::npos)
        return Delimiter == '\0' ? 1 : 1 + static_cast<std::size_t>(std::count(Record.begin(), Record.end(), Delimiter));
    FieldCounter counter;
    counter.Outside = Outside;
    SplitFields(Record, Delimiter, counter);
    return counter.Fields;
}

// How one candidate splits the first records.
struct Split {
    std::size_t FirstTwo[2] = {0, 0};  // the field counts of records 1 and 2 (0 when missing or empty)
    std::size_t Usual = 0;             // the most frequent field count of two or more (the larger on a tie)
    std::size_t Agreeing = 0;          // the records with that count
    // Which candidates stand outside quotes in records 1 and 2.
    bool OutsideInFirstTwo[CandidateCount] = {};
};

Split SplitOf(char Delimiter, TableLineReader::PieceSource Source) {
    TableLineReader records(std::move(Source), Delimiter);
    std::map<std::size_t, std::size_t> counts;
    Split split;
    std::string_view record;
    for (std::size_t i = 0; i < SampledRecords && records.Next(record); ++i) {
        const std::size_t fields = FieldCount(record, Delimiter, i < 2 ? split.OutsideInFirstTwo : nullptr);
        if (i < 2) split.FirstTwo[i] = fields;
        if (fields >= 2) ++counts[fields];
    }
    for (const auto& [fields, records] : counts)
        if (records >= split.Agreeing) {
            split.Usual = fields;
            split.Agreeing = records;
        }
    return split;
}

bool SplitsFirstTwoAlike(const Split& Of) { return Of.FirstTwo[0] >= 2 && Of.FirstTwo[0] == Of.FirstTwo[1]; }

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

char DetectTableDelimiter(const std::function<TableLineReader::PieceSource()>& OpenPieces) {
    std::size_t twoLine;
    bool fitsTwoLines[CandidateCount] = {};  // whether each candidate fits the two-line rule by itself
    {
        RawLines lines(OpenPieces());
        std::string line;
        if (!lines.Next(line)) return '\0';  // an empty text
        const LoneCounts first(line);
        if (!lines.Next(line)) line.clear();
        const LoneCounts second(line);
        twoLine = TwoLineChoice(first, second);
        for (std::size_t i = 0; i < CandidateCount; ++i)
            fitsTwoLines[i] = first.Of[i] > 0 && first.Of[i] == second.Of[i];
    }

    Split splits[CandidateCount];
    for (std::size_t i = 0; i < CandidateCount; ++i) splits[i] = SplitOf(Candidates[i], OpenPieces());
    // A candidate other than the comma counts only where the comma's reading of the first two records
    // leaves it outside quotes too: where the writer quoted it, it is text.
    const auto fitsAlone = [&](std::size_t I) {
        return SplitsFirstTwoAlike(splits[I]) && (I == 0 || splits[0].OutsideInFirstTwo[I]);
    };
    if (twoLine < CandidateCount && fitsAlone(twoLine)) return Candidates[twoLine];

    std::size_t choice = CandidateCount;
    for (std::size_t i = 0; i < CandidateCount; ++i) {
        const Split& split = splits[i];
        const bool takesPart = i == 0 ? split.Agreeing > 0 : fitsTwoLines[i] && fitsAlone(i);
        if (!takesPart) continue;
        if (choice == CandidateCount || split.Agreeing > splits[choice].Agreeing ||
            (split.Agreeing == splits[choice].Agreeing && split.Usual > splits[choice].Usual))
            choice = i;
    }
    return choice == CandidateCount ? '\0' : Candidates[choice];
}

}  // namespace vorn
