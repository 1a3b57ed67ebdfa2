// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "documents/AtomicFile.h"
#include "documents/TableDelimiter.h"
#include "documents/TableFields.h"
#include "documents/TableFormWatch.h"
#include "documents/TableLineReader.h"

namespace vorn {
namespace {

constexpr char Quote = '"';
constexpr std::size_t WriteBufferSize = 1 << 16;
constexpr std::size_t ReadPieceSize = 1 << 20;

// Collects the written bytes and hands them on in large pieces.
class BufferedSink {
public:
    explicit BufferedSink(const ByteSink& Sink) : sink_(Sink) { buffer_.reserve(WriteBufferSize); }
    void Append(std::string_view Bytes) {
        if (buffer_.size() + Bytes.size() > WriteBufferSize) Flush();
        if (Bytes.size() >= WriteBufferSize)
            sink_(Bytes);
        else
            buffer_.append(Bytes);
    }
    void Append(char Byte) {
        if (buffer_.size() == WriteBufferSize) Flush();
        buffer_.push_back(Byte);
    }
    void Flush() {
        if (!buffer_.empty()) sink_(buffer_);
        buffer_.clear();
    }

private:
    const ByteSink& sink_;
    std::string buffer_;
};

constexpr std::array<bool, 256> ByteSet(std::string_view Bytes) {
    std::array<bool, 256> set{};
    for (char byte : Bytes) set[static_cast<unsigned char>(byte)] = true;
    return set;
}

// The bytes that make the writer quote a cell: what the reader would otherwise split or end at.
constexpr std::array<bool, 256> QuotedFor = ByteSet(",\r\n");
// In the careful form, the other delimiters too.
constexpr std::array<bool, 256> CarefullyQuotedFor = ByteSet(",\r\n;#\t|");

bool HoldsAny(std::string_view Text, const std::array<bool, 256>& Set) {
    for (char byte : Text)
        if (Set[static_cast<unsigned char>(byte)]) return true;
    return false;
}

// How cells are written. The plain form is the one Vorn has always written, a cell quoted only when it
// must be. The careful form also quotes every cell holding another delimiter, for the tables whose
// plain file the reader would find another delimiter in.
enum class Form { Plain, Careful };

// A cell between quotes, its quotes doubled.
template <typename Emitter>
void EncodeQuoted(std::string_view Text, const Emitter& Emit) {
    Emit("\"");
    for (std::size_t quote = Text.find(Quote); quote != std::string_view::npos; quote = Text.find(Quote)) {
        Emit(Text.substr(0, quote + 1));
        Emit("\"");
        Text.remove_prefix(quote + 1);
    }
    Emit(Text);
    Emit("\"");
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Whether the first cell of a table that keeps its file's extent must go between quotes: its bytes
// begin as a byte-order mark does, which the reader would otherwise take for the file's.
bool FirstCellNeedsQuotes(std::string_view Text, bool MarkWritten) {
    return !MarkWritten && Text.starts_with(ByteOrderMark);
}

// One cell's bytes handed to Emit. An empty cell is two quotes. A cell holding a comma, a CR or an LF,
// beginning with a quote, or in the last column ending with one, goes between quotes, its quotes
// doubled and its line breaks as they are. Every other cell is written unchanged.
template <typename Emitter>
void EncodeCell(std::string_view Text, bool LastColumn, Form How, const Emitter& Emit) {
    if (Text.empty()) {
        Emit("\"\"");
        return;
    }
    const bool quoted = Text.front() == Quote || (LastColumn && Text.back() == Quote) ||
                        HoldsAny(Text, How == Form::Careful ? CarefullyQuotedFor : QuotedFor);
    if (!quoted) {
        Emit(Text);
        return;
    }
    EncodeQuoted(Text, Emit);
}

// The bytes of the table's file, handed out a few rows at a time (a long row in pieces), for the
// detection that decides the form.
class FilePieces {
public:
    FilePieces(const RecordTable& Table, Form How)
        : table_(Table), how_(How), cols_(Table.WrittenColCount()), rows_(Table.WrittenRowCount()) {}
    std::string_view operator()() {
        bytes_.clear();
        const auto emit = [this](std::string_view Bytes) { bytes_.append(Bytes); };
        while (row_ < rows_ && cols_ > 0 && bytes_.size() < WriteBufferSize) {
            if (col_ > 0) bytes_.push_back(',');
            EncodeCell(table_.Cell(col_, row_), col_ == cols_ - 1, how_, emit);
            if (++col_ == cols_) {
                bytes_.append("\r\n");
                col_ = 0;
                ++row_;
            }
        }
        return bytes_;
    }

private:
    const RecordTable& table_;
    Form how_;
    int cols_;
    int rows_;
    int row_ = 0;
    int col_ = 0;
    std::string bytes_;
};

// The plain form when the reader finds the comma in it (or, in a single column, no delimiter), which
// it does for every table that has always read back; else the careful form, in which it always does.
Form FormOfPlain(const std::function<TableLineReader::PieceSource()>& OpenPlain, int ColCount) {
    const char delimiter = DetectTableDelimiter(OpenPlain);
    return delimiter == (ColCount == 1 ? '\0' : ',') ? Form::Plain : Form::Careful;
}

Form FormOf(const RecordTable& Table) {
    return FormOfPlain([&] { return TableLineReader::PieceSource(FilePieces(Table, Form::Plain)); }, Table.ColCount());
}

// Writes a record's field texts into the row's block; line breaks from inside quotes become CR LF.
class FieldWriter {
public:
    FieldWriter(CellRow::Builder& Cells, bool Breaks) : cells_(Cells), breaks_(Breaks) {}
    void Plain(std::string_view Text) { cells_.Append(Text); }
    void Quoted(std::string_view Text) {
        if (!breaks_) {
            cells_.Append(Text);
            return;
        }
        AppendWithLineBreaksAsCrLf(Text, [this](std::string_view Bytes) { cells_.Append(Bytes); });
    }
    void Quote() { cells_.Append(vorn::Quote); }
    void EndField() { cells_.EndCell(); }

private:
    CellRow::Builder& cells_;
    bool breaks_;
};


// One cell in the form of the file the table was read from: between quotes when the form quotes every
// field, or when the cell holds the delimiter, a quote, a CR or an LF (a quote doubled inside), an
// empty cell as "" unless the file writes it as nothing. A line break inside the cell is the file's.
// With QuoteCandidates, a cell holding any delimiter candidate is quoted too, which reads back the same
// and leaves the delimiter's detection nothing new to count.
template <typename Emitter>
void EncodeCellInFileForm(std::string_view Text, const TableFileForm& Form, const Emitter& Emit,
                          bool QuoteCandidates = false) {
    if (Text.empty()) {
        if (Form.QuoteAll || !Form.EmptyAsNothing) Emit("\"\"");
        return;
    }
    bool quoted = Form.QuoteAll;
    for (char byte : Text)
        if (byte == Quote || byte == '\r' || byte == '\n' || (byte == Form.Delimiter && byte != '\0') ||
            ((QuoteCandidates || Form.QuoteCandidates) && CarefullyQuotedFor[static_cast<unsigned char>(byte)])) {
            quoted = true;
            break;
        }
    if (!quoted) {
        Emit(Text);
        return;
    }
    Emit("\"");
    std::size_t from = 0;
    for (std::size_t at = 0; at < Text.size(); ++at) {
        if (Text[at] == Quote) {
            Emit(Text.substr(from, at + 1 - from));
            Emit("\"");
            from = at + 1;
        } else if (Text[at] == '\r' && at + 1 < Text.size() && Text[at + 1] == '\n' && Form.LineEnd != "\r\n") {
            Emit(Text.substr(from, at - from));
            Emit(Form.LineEnd);
            from = ++at + 1;
        }
    }
    Emit(Text.substr(from));
    Emit("\"");
}

// Row Row's first Cols cells as a record of the file's form, its line end not included.
void AppendRecordInFileForm(std::string& Out, const RecordTable& Table, int Row, int Cols, const TableFileForm& Form) {
    const auto emit = [&Out](std::string_view Bytes) { Out.append(Bytes); };
    // A row of a few columns is read at once, its index decoded once.
    constexpr int kFewColumns = 16;
    std::array<std::string_view, kFewColumns> cells;
    if (Cols <= kFewColumns) Table.RowCells(Row, Cols, cells.data());
    for (int col = 0; col < Cols; ++col) {
        if (col > 0) Out.push_back(Form.Delimiter);
        EncodeCellInFileForm(Cols <= kFewColumns ? cells[static_cast<std::size_t>(col)] : Table.Cell(col, Row), Form,
                             emit);
    }
}

// The cells a record reads as, line breaks inside quotes as CR LF, as the reader stores them.
CellRow FieldsOf(std::string_view Record, char Delimiter, CellRow::Builder& Cells) {
    std::size_t breaks = 0;
    if (Record.find(Quote) != std::string_view::npos)
        breaks = static_cast<std::size_t>(std::count(Record.begin(), Record.end(), '\r') +
                                          std::count(Record.begin(), Record.end(), '\n'));
    const std::size_t fields =
        Delimiter == '\0' ? 1 : 1 + static_cast<std::size_t>(std::count(Record.begin(), Record.end(), Delimiter));
    Cells.Start(fields, Record.size() + breaks);
    FieldWriter writer(Cells, breaks > 0);
    SplitFields(Record, Delimiter, writer);
    return Cells.Finish();
}

// Whether Back holds row Row's first Cols cells and no further field, the fields it lacks empty.
bool HoldsRow(const CellRow& Back, const RecordTable& Table, int Row, int Cols) {
    if (Back.Size() > Cols) return false;
    for (int col = 0; col < Cols; ++col)
        if ((col < Back.Size() ? Back.Cell(col) : std::string_view()) != Table.Cell(col, Row)) return false;
    return true;
}

// Keeps a record's bytes where the file's form would write its row otherwise: a record with fewer
// fields than the header is written with all of them, so it is laid out with at least as many.
void KeepIfIrregular(RecordTable& Table, int Row, int Fields, std::string_view Record, const TableFileForm& Form,
                     std::string& Scratch) {
    Scratch.clear();
    AppendRecordInFileForm(Scratch, Table, Row, Fields, Form);
    if (Scratch != Record) Table.KeepRecordBytes(Row, Record);
}

// Whether one of row Row's first Fields cells is empty.
bool HoldsEmptyCell(const RecordTable& Table, int Row, int Fields) {
    constexpr int kFewColumns = 16;
    if (Fields <= kFewColumns) {
        std::array<std::string_view, kFewColumns> cells;
        Table.RowCells(Row, Fields, cells.data());
        return std::any_of(cells.begin(), cells.begin() + Fields, [](std::string_view Text) { return Text.empty(); });
    }
    for (int col = 0; col < Fields; ++col)
        if (Table.Cell(col, Row).empty()) return true;
    return false;
}

// One record into row Row, giving the number of its fields; cells to the right of them keep their
// texts. A record that the
// reader held in a block of its own (one longer than a read piece, say) becomes the row's block: its
// fields are written over its bytes, which never get ahead of the reading, since a field's text is
// never longer than its bytes in the file unless it holds a line break (which turns into CR LF).
int StoreRecord(RecordTable& Table, int Row, std::string_view Record, TableLineReader& Records, char Delimiter,
                CellRow::Builder& Cells, bool MayTake = true) {
    std::size_t breaks = 0;  // line breaks lie only inside quotes
    if (Record.find(Quote) != std::string_view::npos)
        breaks = static_cast<std::size_t>(std::count(Record.begin(), Record.end(), '\r') +
                                          std::count(Record.begin(), Record.end(), '\n'));
    const std::size_t fields =
        Delimiter == '\0' ? 1 : 1 + static_cast<std::size_t>(std::count(Record.begin(), Record.end(), Delimiter));
    HeapBytes held;
    if (breaks == 0 && MayTake) held = Records.TakeLine();
    if (held)
        Record = Cells.StartOver(std::move(held), Record.size(), fields);
    else
        Cells.Start(fields, Record.size() + breaks);
    FieldWriter writer(Cells, breaks > 0);
    SplitFields(Record, Delimiter, writer);
    CellRow row = Cells.Finish(Table.ReadingArena());
    const int count = row.Size();
    Table.StoreRow(Row, std::move(row));
    return count;
}

// Reads every record from the bytes Reading gives, split with Delimiter.
int ReadRecordsWith(RecordTable& Table, TableLineReader::PieceSource Reading, char delimiter) {
    TableLineReader records(std::move(Reading), delimiter);
    std::string_view record;
    if (!records.Next(record)) {  // an empty text changes no cell
        Table.NoteFileExtent(0, 0);
        return 0;
    }

    // Reports the new size once, also when reading fails part way.
    struct Notify {
        RecordTable& Table;
        ~Notify() { Table.NotifyStructureChanged(); }
    } notify{Table};

    CellRow::Builder cells;
    int row = 0, cols = 0;
    if (!Table.HasFileExtent()) {
        do {
            if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
            cols = std::max(cols, StoreRecord(Table, row++, record, records, delimiter, cells));
        } while (records.Next(record));
        Table.NoteFileExtent(cols, row);
        return row;
    }

    // A table that keeps its file's extent keeps its form as well: the byte-order mark, the line end
    // of the first record, whether the last one has one, and the quoting of the first records.
    TableFormWatch watch(delimiter);
    bool taken = true;
    if (const std::string_view rest = watch.Add(record, records.EndedBy()); rest.size() != record.size()) {
        record = rest;
        taken = false;  // the record no longer starts its block
    }
    TableFileForm form;  // told by the watch from its sample on
    // A record keeps its bytes where the form would lay its row out otherwise. In its own number of
    // fields only a record with a quote or an empty field can be laid out otherwise: one with a quote
    // is compared with its row laid out, from its bytes as read; one without quotes is its cells
    // joined by the delimiter, so its bytes are known from its row. The first records, which tell
    // the form, are checked once it is known. A record of fewer fields than the table is laid out
    // with all of them: one regular in its own number keeps its bytes once the width is known.
    struct Held {
        int Row;
        int Fields;
        std::string Bytes;  // a record with a quote only
    };
    std::vector<Held> sample;
    int headerFields = 0;
    std::string scratch, joined;
    const auto decideForm = [&] { form = watch.Form(records.SawCrLf()); };
    const auto checkUnquoted = [&](int Row, int Fields) {
        if (!form.QuoteAll && (form.EmptyAsNothing || !HoldsEmptyCell(Table, Row, Fields))) return;
        joined.clear();
        for (int col = 0; col < Fields; ++col) {
            if (col > 0) joined.push_back(delimiter);
            joined.append(Table.Cell(col, Row));
        }
        KeepIfIrregular(Table, Row, std::max(Fields, headerFields), joined, form, scratch);
    };
    const auto checkSample = [&] {
        for (const Held& held : sample)
            if (held.Bytes.empty())
                checkUnquoted(held.Row, held.Fields);
            else
                KeepIfIrregular(Table, held.Row, std::max(held.Fields, headerFields), held.Bytes, form, scratch);
        sample = {};
    };
    std::vector<std::pair<int, int>> unlike;  // rows of another number of fields than the header's
    do {
        if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
        if (row > 0) watch.Add(record, records.EndedBy());
        const bool quoted = std::memchr(record.data(), Quote, record.size()) != nullptr;
        int fields;
        if (row < TableFormWatch::SampleRecords) {
            sample.push_back(Held{row, 0, quoted ? std::string(record) : std::string()});
            fields = StoreRecord(Table, row, record, records, delimiter, cells, taken);
            sample.back().Fields = fields;
            if (row == 0) headerFields = fields;
        } else {
            if (row == TableFormWatch::SampleRecords) {
                decideForm();
                checkSample();
            }
            fields = StoreRecord(Table, row, record, records, delimiter, cells, taken && !quoted);
            if (quoted)
                KeepIfIrregular(Table, row, std::max(fields, headerFields), record, form, scratch);
            else
                checkUnquoted(row, fields);
        }
        if (fields != headerFields || fields == 0) unlike.emplace_back(row, fields);
        cols = std::max(cols, fields);
        ++row;
        taken = true;
    } while (records.Next(record));
    decideForm();
    if (row <= TableFormWatch::SampleRecords) checkSample();
    for (const auto& [at, fields] : unlike)
        if (fields < cols && Table.RecordBytes(at) == nullptr) {
            scratch.clear();
            AppendRecordInFileForm(scratch, Table, at, fields, form);
            Table.KeepRecordBytes(at, scratch);
        }
    Table.SetFileForm(std::move(form));
    Table.NoteFileExtent(cols, row);
    Table.ReleaseSpareRows();
    return row;
}

// Finds the delimiter (OpenPieces may be called several times), then reads every record from the
// bytes OpenReading gives.
int ReadRecords(RecordTable& Table, const std::function<TableLineReader::PieceSource()>& OpenPieces,
                const std::function<TableLineReader::PieceSource()>& OpenReading) {
    const char delimiter = DetectTableDelimiter(OpenPieces);
    return ReadRecordsWith(Table, OpenReading(), delimiter);
}

// The bytes of a table in the form of the file it was read from, a few rows at a time (a long row
// in pieces): a record that kept the bytes it was read from gets them while they read as its row's
// cells, any other is laid out in the form, which gives a regular record its bytes as read.
class FileFormPieces {
public:
    explicit FileFormPieces(const RecordTable& Table) : state_(std::make_shared<State>(Table)) {}
    std::string_view operator()() { return state_->Next(); }

private:
    struct State {
        explicit State(const RecordTable& Table)
            : table(Table),
              form(Table.FileForm()),
              cols(Table.WrittenColCount()),
              rows(cols == 0 ? 0 : Table.WrittenRowCount()) {
            if (form.Delimiter == '\0' && cols > 1) form.Delimiter = ',';  // columns added to a one-field file
        }
        std::string_view Next() {
            bytes.clear();
            if (!started) {
                started = true;
                if (form.ByteOrderMark) bytes.append(ByteOrderMark);
            }
            const auto emit = [this](std::string_view Bytes) { bytes.append(Bytes); };
            while (row < rows && bytes.size() < WriteBufferSize) {
                if (col == 0) {
                    if (row > 0) bytes.append(form.LineEnd);
                    const std::string* kept = table.RecordBytes(row);
                    if (kept != nullptr && HoldsRow(FieldsOf(*kept, form.Delimiter, builder), table, row, cols)) {
                        bytes.append(*kept);
                        EndRow();
                        continue;
                    }
                    if (cols <= FewColumns) table.RowCells(row, cols, few.data());
                }
                // A long row is laid out in pieces, a few cells at a time.
                for (; col < cols && bytes.size() < WriteBufferSize; ++col) {
                    if (col > 0) bytes.push_back(form.Delimiter);
                    const std::string_view text =
                        cols <= FewColumns ? few[static_cast<std::size_t>(col)] : table.Cell(col, row);
                    if (row == 0 && col == 0 && FirstCellNeedsQuotes(text, form.ByteOrderMark))
                        EncodeQuoted(text, emit);
                    else
                        EncodeCellInFileForm(text, form, emit);
                }
                if (col == cols) EndRow();
            }
            if (row == rows && !ended && bytes.size() < WriteBufferSize) {
                ended = true;
                bytes.append(table.FileTail());
            }
            return bytes;
        }
        void EndRow() {
            col = 0;
            if (++row == rows && form.FinalLineEnd) bytes.append(form.LineEnd);
        }
        // A row of a few columns is read at once, its index decoded once.
        static constexpr int FewColumns = 16;
        const RecordTable& table;
        TableFileForm form;
        int cols;
        int rows;
        int row = 0;
        int col = 0;
        bool started = false;
        bool ended = false;
        std::string bytes;
        CellRow::Builder builder;
        std::array<std::string_view, FewColumns> few;
    };
    std::shared_ptr<State> state_;
};

// Writes the table in the form of the file it was read from.
void WriteTableInFileForm(const RecordTable& Table, const ByteSink& Sink) {
    FileFormPieces pieces(Table);
    for (std::string_view piece = pieces(); !piece.empty(); piece = pieces()) Sink(piece);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int Fd) : fd_(Fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::size_t FindLoneChar(char Ch, std::string_view S) {
    const std::size_t n = S.size();
    for (std::size_t i = S.find(Ch); i != std::string_view::npos; i = S.find(Ch, i + 1)) {
        if (i + 1 == n) return i + 1;
        if (i > 0 && S[i - 1] != Ch && S[i + 1] != Ch) return i + 1;
    }
    return 0;
}

std::size_t CountLoneChars(char Ch, std::string_view S) {
    std::size_t count = 0;
    for (std::size_t at = FindLoneChar(Ch, S); at > 0; at = FindLoneChar(Ch, S)) {
        S.remove_prefix(at);
        ++count;
    }
    return count;
}

std::string CollapseQuoteRuns(std::string_view S) {
    std::string result;
    result.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        result.push_back(S[i]);
        if (S[i] == Quote)
            while (i + 1 < S.size() && S[i + 1] == Quote) ++i;
    }
    return result;
}

char DetectDelimiter(std::string_view Text) {
    return DetectTableDelimiter([Text] { return WholeTextSource(Text); });
}

void AppendCellInFileForm(std::string& Out, std::string_view Text, const TableFileForm& Form, bool QuoteCandidates) {
    EncodeCellInFileForm(
        Text, Form, [&Out](std::string_view Bytes) { Out.append(Bytes); }, QuoteCandidates);
}

void AppendTableCell(std::string& Out, std::string_view Text, bool LastColumn, bool Careful) {
    EncodeCell(Text, LastColumn, Careful ? Form::Careful : Form::Plain,
               [&Out](std::string_view Bytes) { Out.append(Bytes); });
}

bool WritesCarefully(const std::function<std::function<std::string_view()>()>& OpenPlain, int ColCount) {
    return FormOfPlain(OpenPlain, ColCount) == Form::Careful;
}

bool WritesTableCarefully(const RecordTable& Table) { return FormOf(Table) == Form::Careful; }

namespace {

// Whether the table's bytes in its file's form, read as the window reads a file, give its cells over
// what it writes. The bytes are laid out and read back a few rows at a time, never held whole.
bool FileFormReadsBack(const RecordTable& Table) {
    const int cols = Table.WrittenColCount();
    if (cols == 0) return true;  // no row is written
    const int rows = Table.WrittenRowCount();
    const auto open = [&Table] { return TableLineReader::PieceSource(FileFormPieces(Table)); };
    const char delimiter = DetectTableDelimiter(open);
    TableLineReader records(open(), delimiter);
    CellRow::Builder cells;
    int row = 0, fields = 0;
    for (std::string_view record; records.Next(record); ++row) {
        if (row == 0 && record.starts_with(ByteOrderMark)) record.remove_prefix(ByteOrderMark.size());
        if (row >= rows) return false;
        const CellRow back = FieldsOf(record, delimiter, cells);
        fields = std::max(fields, back.Size());
        if (!HoldsRow(back, Table, row, cols)) return false;
    }
    return row == rows && fields == cols;
}

}  // namespace

void WriteTable(const RecordTable& Table, const ByteSink& Sink) {
    if (Table.FileForm().Kept) {
        // The file's own form, where it holds the cells: a cell the form cannot hold as it is (one
        // with a semicolon in a file of one field, which would then read as two) sends the whole
        // table Vorn's own way, which reads back to the same cells, rather than lose it.
        if (FileFormReadsBack(Table)) {
            WriteTableInFileForm(Table, Sink);
            return;
        }
    }
    WriteTableInForm(Table, WritesTableCarefully(Table), Sink);
}

void WriteTableInForm(const RecordTable& Table, bool Careful, const ByteSink& Sink) {
    const Form how = Careful ? Form::Careful : Form::Plain;
    BufferedSink out(Sink);
    const auto emit = [&out](std::string_view Bytes) { out.Append(Bytes); };
    const int last = Table.WrittenColCount() - 1;
    const int rows = last < 0 ? 0 : Table.WrittenRowCount();
    // A row of a few columns is read at once, its index decoded once.
    constexpr int kFewColumns = 16;
    std::array<std::string_view, kFewColumns> cells;
    for (int row = 0; row < rows; ++row) {
        if (last < kFewColumns) Table.RowCells(row, last + 1, cells.data());
        for (int col = 0; col <= last; ++col) {
            if (col > 0) out.Append(',');
            const std::string_view text =
                last < kFewColumns ? cells[static_cast<std::size_t>(col)] : Table.Cell(col, row);
            // Only the window's reader takes a leading mark for the file's; others keep its bytes.
            if (row == 0 && col == 0 && Table.HasFileExtent() && FirstCellNeedsQuotes(text, false))
                EncodeQuoted(text, emit);
            else
                EncodeCell(text, col == last, how, emit);
        }
        out.Append("\r\n");
    }
    out.Append(Table.FileTail());
    out.Flush();
}

std::string TableFileText(const RecordTable& Table) {
    std::string text;
    WriteTable(Table, [&](std::string_view Bytes) { text.append(Bytes); });
    return text;
}

void WriteTableFile(const RecordTable& Table, const std::string& Path) {
    SaveFileAtomically(Path, [&](const ByteSink& Sink) { WriteTable(Table, Sink); });
}

int ReadTableText(RecordTable& Table, std::string_view Text) {
    const int lines = ReadRecords(
        Table, [Text] { return WholeTextSource(Text); }, [Text] { return WholeTextSource(Text); });
    if (const std::size_t end = Text.find(TableTextEnd); end != std::string_view::npos)
        Table.SetFileTail(std::string(Text.substr(end)));
    return lines;
}

int ReadTablePieces(RecordTable& Table, const std::function<BytePieces()>& OpenPieces) {
    HeldPrefix bytes(OpenPieces());
    return ReadRecords(
        Table, [&] { return bytes.FromStart(); }, [&] { return bytes.Rest(); });
}

int ReadTablePiecesWith(RecordTable& Table, const BytePieces& Pieces, char Delimiter) {
    return ReadRecordsWith(Table, Pieces, Delimiter);
}

int ReadTableFile(RecordTable& Table, const std::string& Path) {
    FileDescriptor file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) throw EFileError(EFileError::Action::Open, Path, errno);
    std::unique_ptr<char[]> buffer(new char[ReadPieceSize]);
    auto readPiece = [&]() -> std::string_view {
        for (;;) {
            ssize_t count = ::read(file.Get(), buffer.get(), ReadPieceSize);
            if (count >= 0) return std::string_view(buffer.get(), static_cast<std::size_t>(count));
            if (errno != EINTR) throw EFileError(EFileError::Action::Read, Path, errno);
        }
    };
    if (::lseek(file.Get(), 0, SEEK_CUR) < 0) {
        // A pipe cannot be read twice: the bytes the detection reads are held for the reading.
        HeldPrefix bytes(readPiece);
        return ReadRecords(
            Table, [&] { return bytes.FromStart(); }, [&] { return bytes.Rest(); });
    }
    // Where the first Ctrl+Z stands in the file, for a table that keeps the bytes after it.
    off_t textEnd = -1;
    auto fromStart = [&] {
        if (::lseek(file.Get(), 0, SEEK_SET) < 0) throw EFileError(EFileError::Action::Read, Path, errno);
        return TableLineReader::PieceSource([&, at = off_t(0)]() mutable {
            const std::string_view piece = readPiece();
            if (textEnd < 0 && Table.HasFileExtent())
                if (const std::size_t end = piece.find(TableTextEnd); end != std::string_view::npos)
                    textEnd = at + static_cast<off_t>(end);
            at += static_cast<off_t>(piece.size());
            return piece;
        });
    };
    const int lines = ReadRecords(Table, fromStart, fromStart);
    if (textEnd >= 0 && Table.HasFileExtent()) {
        if (::lseek(file.Get(), textEnd, SEEK_SET) < 0) throw EFileError(EFileError::Action::Read, Path, errno);
        std::string tail;
        for (std::string_view piece = readPiece(); !piece.empty(); piece = readPiece()) tail.append(piece);
        Table.SetFileTail(std::move(tail));
    }
    return lines;
}

}  // namespace vorn
