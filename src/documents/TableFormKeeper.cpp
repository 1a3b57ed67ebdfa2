// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFormKeeper.h"

#include <algorithm>
#include <array>

#include "documents/TableFields.h"

namespace vorn {
namespace {

constexpr std::size_t OutputPiece = 1 << 16;
constexpr std::string_view ByteOrderMarkBytes = "\xEF\xBB\xBF";

// What ends a run of bytes outside quotes in Vorn's own form.
constexpr std::array<bool, 256> FieldStops = [] {
    std::array<bool, 256> stops{};
    stops[','] = stops['\r'] = stops['\n'] = true;
    return stops;
}();

// Splits a record of the file, setting each field beside the batch's cell of its column: whether it
// reads as that cell (line breaks from inside quotes as CR LF, as Vorn's reader stores them), and
// the bytes the field has in the record.
struct FieldsBeside {
    const std::vector<std::string_view>& cells;
    std::size_t cellCount;
    std::vector<std::string_view>& fields;
    std::vector<char>& same;
    std::string_view record;
    std::size_t count = 0;
    std::size_t at = 0;  // how far the field has matched its cell
    bool equal = true;
    const char* fieldStart = record.data();
    const char* fieldEnd = record.data();

    bool quoted = false;  // whether the field was read between quotes

    std::string_view Cell() const { return count < cellCount ? cells[count] : std::string_view(); }
    void Take(std::string_view Piece) {
        const std::string_view cell = Cell();
        if (equal && at + Piece.size() <= cell.size() && cell.compare(at, Piece.size(), Piece) == 0)
            at += Piece.size();
        else
            equal = false;
    }
    void Plain(std::string_view Text) {
        Take(Text);
        fieldEnd = Text.data() + Text.size();  // the part after any quotes, up to the delimiter
    }
    void Quoted(std::string_view Text) {
        quoted = true;
        AppendWithLineBreaksAsCrLf(Text, [this](std::string_view Bytes) { Take(Bytes); });
    }
    void Quote() { Take("\""); }
    void EndField() {
        if (count == fields.size()) {
            fields.emplace_back();
            same.push_back(0);
        }
        fields[count] = std::string_view(fieldStart, static_cast<std::size_t>(fieldEnd - fieldStart));
        // A field that opens a quote it never closes reads so only while no quote follows in the
        // text: its bytes are not kept, since a changed cell after it may bring one.
        const bool openQuote = !quoted && !fields[count].empty() && fields[count].front() == '"';
        same[count] = equal && at == Cell().size() && !openQuote;
        quoted = false;
        fieldStart = fieldEnd + 1;
        ++count;
        at = 0;
        equal = true;
    }
};

}  // namespace

TableFormKeeper::TableFormKeeper(TableLineReader::PieceSource Originals, TableExtent Extent, bool HeaderInOutput,
                                 ByteSink Sink)
    : originals_(std::move(Originals), Extent), sink_(std::move(Sink)), skipHeader_(!HeaderInOutput) {}

TableFormKeeper::TableFormKeeper(TableLineReader::PieceSource Originals, char Delimiter, const TableFileForm& Form,
                                 long FirstIndex, bool HeaderInOutput, ByteSink Sink)
    : originals_(std::move(Originals), Delimiter),
      sink_(std::move(Sink)),
      skipHeader_(!HeaderInOutput && FirstIndex == 0),
      started_(true),
      delimiter_(Delimiter),
      form_(Form),
      read_(FirstIndex),
      watching_(false) {
    // The form is known: no record is held to tell it.
    if (skipHeader_) {
        std::string_view header;
        ReadOriginal(header);
        skipHeader_ = false;
    }
}

TableFileForm DetectTableFileForm(TableLineReader::PieceSource Source, char Delimiter) {
    TableLineReader records(std::move(Source), Delimiter);
    TableFormWatch watch(Delimiter);
    std::string_view record;
    for (int read = 0; read <= TableFormWatch::SampleRecords && records.Next(record); ++read)
        watch.Add(record, records.EndedBy());
    records.Next(record);  // the LF after the last one's CR
    return watch.Form(records.SawCrLf());
}

// Reads the next record of the file into Record (valid until the next read). A record that ended
// with a CR has its LF, if any, found by the read after it: written after it when it went out.
bool TableFormKeeper::ReadOriginal(std::string_view& Record) {
    if (originalsEnded_) return false;
    const bool more = originals_.Next(Record);
    if (lastEnd_ == '\r' && originals_.CrBeforeTookLineFeed()) {
        sawCrLf_ = true;
        if (!ahead_.empty() && ahead_.back().index == read_ - 1)
            ahead_.back().lineEnd = "\r\n";
        else if (crWritten_)
            Emit("\n");
    }
    crWritten_ = false;
    if (!more) {
        originalsEnded_ = true;
        lastEnd_ = '\0';
        return false;
    }
    lastEnd_ = originals_.EndedBy();
    ++read_;
    if (watching_) watch_.Add(Record, lastEnd_);
    return true;
}

// The next record of the file. The form is told from the file's first records, held until then,
// before the first of them is written.
bool TableFormKeeper::NextOriginal(OriginalView& Out) {
    if (!started_) {
        started_ = true;
        delimiter_ = originals_.Delimiter();
        watch_ = TableFormWatch(delimiter_);
        std::string_view record;
        while (read_ <= TableFormWatch::SampleRecords && ReadOriginal(record)) {
            Original original;
            original.bytes.assign(record);
            original.lineEnd = lastEnd_ == '\r' ? "\r" : lastEnd_ == '\n' ? "\n" : "";
            original.index = read_ - 1;
            ahead_.push_back(std::move(original));
        }
        form_ = watch_.Form(sawCrLf_);
        watching_ = false;
        if (skipHeader_ && !ahead_.empty()) ahead_.pop_front();
        skipHeader_ = false;
    }
    if (!ahead_.empty()) {
        held_ = std::move(ahead_.front());
        ahead_.pop_front();
        Out = {held_.bytes, held_.lineEnd, held_.index};
        // The last one held may still learn the LF after its CR.
        Out.lineEndOpen = ahead_.empty() && held_.lineEnd == "\r" && held_.index == read_ - 1;
        return true;
    }
    std::string_view record;
    if (!ReadOriginal(record)) return false;
    Out = {record, lastEnd_ == '\r' ? "\r" : lastEnd_ == '\n' ? "\n" : "", read_ - 1};
    Out.lineEndOpen = lastEnd_ == '\r';
    return true;
}

void TableFormKeeper::EndField() {
    if (cellCount_ == cells_.size()) cells_.emplace_back();
    cells_[cellCount_++].swap(cell_);
    cell_.clear();
}

void TableFormKeeper::EndRecord() {
    EndField();
    const std::size_t outputCells = cellCount_;
    cellCount_ = 0;
    OriginalView original;
    if (!NextOriginal(original)) return;  // a row of the table's smallest shape, not of the file

    if (!records_) records_.emplace(delimiter_, form_);
    records_->Append(out_, original.bytes, original.lineEnd, original.index, outputCells,
                     [this](std::size_t i) { return std::string_view(cells_[i]); });
    crWritten_ = original.lineEndOpen;
}

void RecordInFileForm::AppendCells(std::string& Out, std::string_view Record, std::string_view LineEnd, long Index,
                                   std::size_t Count) {
    // A byte-order mark is the first cell's first bytes to the batch, as to this split.
    FieldsBeside beside{cells_, Count, fields_, same_, Record};
    SplitFields(Record, delimiter_, beside);
    const std::size_t readCells = beside.count;
    bool same = true;
    for (std::size_t i = 0; same && i < readCells; ++i) same = same_[i] != 0;
    for (std::size_t i = readCells; same && i < Count; ++i) same = cells_[i].empty();
    if (same) {
        Out.append(Record);
        Out.append(LineEnd);
        return;
    }
    // Cells left empty beyond the record's own fields are only the table's width.
    std::size_t count = Count;
    while (count > std::max<std::size_t>(readCells, 1) && cells_[count - 1].empty()) --count;
    TableFileForm form = form_;
    // Columns added to a one-field file: its fields may hold commas, and are written anew.
    const bool keepFields = !(form.Delimiter == '\0' && count > 1);
    if (!keepFields) form.Delimiter = ',';
    // A record the delimiter's detection reads gets no new candidate outside quotes.
    const bool sampled = Index <= TableFormWatch::SampleRecords;
    const std::size_t start = Out.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) Out.push_back(form.Delimiter);
        // A field as read keeps its bytes; a changed cell is written in the file's form.
        if (keepFields && i < readCells && same_[i]) {
            Out.append(fields_[i]);
            continue;
        }
        std::string_view cell = cells_[i];
        if (Index == 0 && i == 0 && form.ByteOrderMark) {
            Out.append(ByteOrderMarkBytes);
            if (cell.starts_with(ByteOrderMarkBytes)) cell.remove_prefix(ByteOrderMarkBytes.size());
        }
        AppendCellInFileForm(Out, cell, form, sampled);
    }
    // A last record of nothing would not be read back at all.
    if (Out.size() == start && LineEnd.empty()) Out.append("\"\"");
    Out.append(LineEnd);
}

// Vorn's own form: a field that begins with a quote runs to its closing quote, a doubled quote
// inside it one quote; a record ends at CR LF outside quotes.
void TableFormKeeper::Write(std::string_view Bytes) {
    const char* const bytes = Bytes.data();
    const std::size_t size = Bytes.size();
    for (std::size_t pos = 0; pos < size;) {
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (bytes[pos] == '\n') {
                ++pos;
                continue;
            }
        }
        switch (at_) {
            case At::Quoted: {
                const std::size_t quote = Bytes.find('"', pos);
                if (quote == std::string_view::npos) {
                    cell_.append(bytes + pos, size - pos);
                    pos = size;
                } else {
                    cell_.append(bytes + pos, quote - pos);
                    at_ = At::QuoteSeen;
                    pos = quote + 1;
                }
                continue;
            }
            case At::QuoteSeen:
                if (bytes[pos] == '"') {
                    cell_.push_back('"');
                    at_ = At::Quoted;
                    ++pos;
                    continue;
                }
                at_ = At::Bare;
                break;
            case At::FieldStart:
                if (bytes[pos] == '"') {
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
        while (stop < size && !FieldStops[static_cast<unsigned char>(bytes[stop])]) ++stop;
        cell_.append(bytes + pos, stop - pos);
        pos = stop;
        if (pos == size) break;
        at_ = At::FieldStart;
        if (bytes[pos] == ',') {
            EndField();
        } else {
            skipLineFeed_ = bytes[pos] == '\r';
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
    // The LF after the last CR written, if the file has one there.
    if (crWritten_) {
        std::string_view record;
        ReadOriginal(record);
    }
    Flush();
}

void TableFormKeeper::Emit(std::string_view Bytes) { out_.append(Bytes); }

void TableFormKeeper::Flush() {
    if (!out_.empty()) sink_(out_);
    out_.clear();
}

}  // namespace vorn
