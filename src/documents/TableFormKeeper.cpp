// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFormKeeper.h"

#include <algorithm>

#include "documents/TableFields.h"

namespace vorn {
namespace {

constexpr std::size_t OutputPiece = 1 << 16;

// A record's cells as Vorn's reader stores them (line breaks from inside quotes become CR LF), and
// the bytes each field has in the record.
struct CellTexts {
    std::vector<std::string>& cells;
    std::vector<std::string_view>& fields;
    std::string_view record;
    std::size_t count = 0;
    const char* fieldStart = record.data();
    const char* fieldEnd = record.data();
    void Field() {
        if (count == cells.size()) cells.emplace_back();
    }
    void Plain(std::string_view Text) {
        Field();
        cells[count].append(Text);
        fieldEnd = Text.data() + Text.size();  // the part after the quotes, up to the delimiter
    }
    void Quoted(std::string_view Text) {
        Field();
        AppendWithLineBreaksAsCrLf(Text, [this](std::string_view Bytes) { cells[count].append(Bytes); });
    }
    void Quote() {
        Field();
        cells[count].push_back('"');
    }
    void EndField() {
        Field();
        if (count == fields.size()) fields.emplace_back();
        fields[count] = std::string_view(fieldStart, static_cast<std::size_t>(fieldEnd - fieldStart));
        fieldStart = fieldEnd + 1;
        ++count;
        if (count < cells.size()) cells[count].clear();
    }
};

}  // namespace

TableFormKeeper::TableFormKeeper(TableLineReader::PieceSource Originals, TableExtent Extent, bool HeaderInOutput,
                                 ByteSink Sink)
    : originals_(std::move(Originals), Extent), sink_(std::move(Sink)), skipHeader_(!HeaderInOutput) {}

// Reads one more record of the file; the line end of the one before is then known.
bool TableFormKeeper::ReadOriginal() {
    if (originalsEnded_) return false;
    std::string_view record;
    const bool more = originals_.Next(record);
    if (!ahead_.empty() && ahead_.back().lineEnd == "\r" && originals_.CrBeforeTookLineFeed()) {
        ahead_.back().lineEnd = "\r\n";
        sawCrLf_ = true;
    }
    if (!more) {
        originalsEnded_ = true;
        return false;
    }
    Original original;
    original.bytes.assign(record);
    const char end = originals_.EndedBy();
    original.lineEnd = end == '\r' ? "\r" : end == '\n' ? "\n" : "";
    original.index = read_++;
    watch_.Add(record, end);
    ahead_.push_back(std::move(original));
    return true;
}

// The next record of the file, with its whole line end: one record is read ahead. The form is told
// from the file's first records before the first of them is written.
bool TableFormKeeper::NextOriginal(Original& Out) {
    if (!started_) {
        started_ = true;
        delimiter_ = originals_.Delimiter();
        watch_ = TableFormWatch(delimiter_);
        while (read_ <= TableFormWatch::SampleRecords && ReadOriginal()) {
        }
        form_ = watch_.Form(sawCrLf_);
        if (skipHeader_ && !ahead_.empty()) ahead_.pop_front();
    }
    if (ahead_.size() < 2) ReadOriginal();
    if (ahead_.empty()) return false;
    Out = std::move(ahead_.front());
    ahead_.pop_front();
    return true;
}

void TableFormKeeper::EndField() {
    if (cellCount_ == cells_.size()) cells_.emplace_back();
    cells_[cellCount_++].swap(cell_);
    cell_.clear();
}

void TableFormKeeper::EndRecord() {
    EndField();
    Original original;
    const std::size_t outputCells = cellCount_;
    cellCount_ = 0;
    if (!NextOriginal(original)) return;  // a row of the table's smallest shape, not of the file

    // A byte-order mark is the first cell's first bytes to the batch, as to this split.
    const std::string_view asRead = original.bytes;
    CellTexts texts{asRead_, fields_, asRead};
    if (!asRead_.empty()) asRead_[0].clear();
    SplitFields(asRead, delimiter_, texts);
    const std::size_t readCells = texts.count;
    static const std::string none;
    const auto cellAt = [](const std::vector<std::string>& cells, std::size_t count, std::size_t i) -> const std::string& {
        return i < count ? cells[i] : none;
    };
    bool same = true;
    for (std::size_t i = 0; same && i < std::max(outputCells, readCells); ++i)
        same = cellAt(cells_, outputCells, i) == cellAt(asRead_, readCells, i);
    if (same) {
        Emit(original.bytes);
        Emit(original.lineEnd);
        return;
    }
    // Cells left empty beyond the record's own fields are only the table's width.
    std::size_t count = outputCells;
    while (count > std::max<std::size_t>(readCells, 1) && cells_[count - 1].empty()) --count;
    TableFileForm form = form_;
    // Columns added to a one-field file: its fields may hold commas, and are written anew.
    const bool keepFields = !(form.Delimiter == '\0' && count > 1);
    if (!keepFields) form.Delimiter = ',';
    // A record the delimiter's detection reads gets no new candidate outside quotes.
    const bool sampled = original.index <= TableFormWatch::SampleRecords;
    std::string record;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) record.push_back(form.Delimiter);
        // A cell as read keeps its bytes; a changed one is written in the file's form.
        if (keepFields && i < readCells && cells_[i] == asRead_[i]) {
            record.append(fields_[i]);
            continue;
        }
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (original.index == 0 && i == 0 && form.ByteOrderMark) {
            record.append(mark);
            if (std::string_view(cells_[0]).starts_with(mark)) cells_[0].erase(0, mark.size());
        }
        AppendCellInFileForm(record, cells_[i], form, sampled);
    }
    // A last record of nothing would not be read back at all.
    if (record.empty() && original.lineEnd.empty()) record = "\"\"";
    Emit(record);
    Emit(original.lineEnd);
}

// Vorn's own form: a field that begins with a quote runs to its closing quote, a doubled quote
// inside it one quote; a record ends at CR LF outside quotes.
void TableFormKeeper::Write(std::string_view Bytes) {
    for (std::size_t pos = 0; pos < Bytes.size();) {
        const char byte = Bytes[pos];
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (byte == '\n') {
                ++pos;
                continue;
            }
        }
        switch (at_) {
            case At::Quoted: {
                const std::size_t quote = Bytes.find('"', pos);
                if (quote == std::string_view::npos) {
                    cell_.append(Bytes.substr(pos));
                    pos = Bytes.size();
                } else {
                    cell_.append(Bytes.substr(pos, quote - pos));
                    at_ = At::QuoteSeen;
                    pos = quote + 1;
                }
                continue;
            }
            case At::QuoteSeen:
                if (byte == '"') {
                    cell_.push_back('"');
                    at_ = At::Quoted;
                    ++pos;
                    continue;
                }
                at_ = At::Bare;
                break;
            case At::FieldStart:
                if (byte == '"') {
                    at_ = At::Quoted;
                    ++pos;
                    continue;
                }
                at_ = At::Bare;
                break;
            case At::Bare:
                break;
        }
        // Outside quotes.
        std::size_t stop = pos;
        while (stop < Bytes.size() && Bytes[stop] != ',' && Bytes[stop] != '\r' && Bytes[stop] != '\n') ++stop;
        cell_.append(Bytes.substr(pos, stop - pos));
        pos = stop;
        if (pos == Bytes.size()) break;
        at_ = At::FieldStart;
        if (Bytes[pos] == ',') {
            EndField();
        } else {
            skipLineFeed_ = Bytes[pos] == '\r';
            EndRecord();
        }
        ++pos;
    }
    if (out_.size() >= OutputPiece) Flush();
}

void TableFormKeeper::Finish() {
    if (at_ != At::FieldStart || !cell_.empty() || cellCount_ > 0) {
        at_ = At::FieldStart;
        EndRecord();
    }
    Flush();
}

void TableFormKeeper::Emit(std::string_view Bytes) { out_.append(Bytes); }

void TableFormKeeper::Flush() {
    if (!out_.empty()) sink_(out_);
    out_.clear();
}

}  // namespace vorn
