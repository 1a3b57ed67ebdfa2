// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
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
    Emit("\"");
    for (std::size_t quote = Text.find(Quote); quote != std::string_view::npos; quote = Text.find(Quote)) {
        Emit(Text.substr(0, quote + 1));
        Emit("\"");
        Text.remove_prefix(quote + 1);
    }
    Emit(Text);
    Emit("\"");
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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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
    CellRow row = Cells.Finish();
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
    for (;;) {
        if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
        cols = std::max(cols, StoreRecord(Table, row++, record, records, delimiter, cells, taken));
        taken = true;
        if (!records.Next(record)) break;
        watch.Add(record, records.EndedBy());
    }
    TableFileForm form = watch.Form(records.SawCrLf());
    Table.SetFileForm(std::move(form));
    Table.NoteFileExtent(cols, row);
    return row;
}

// Finds the delimiter (OpenPieces may be called several times), then reads every record from the
// bytes OpenReading gives.
int ReadRecords(RecordTable& Table, const std::function<TableLineReader::PieceSource()>& OpenPieces,
                const std::function<TableLineReader::PieceSource()>& OpenReading) {
    const char delimiter = DetectTableDelimiter(OpenPieces);
    return ReadRecordsWith(Table, OpenReading(), delimiter);
}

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

// Writes the table in the form of the file it was read from: a record whose cells are as read gets
// the bytes it was read from whenever the file is as regular as its producer writes it.
void WriteTableInFileForm(const RecordTable& Table, const ByteSink& Sink) {
    TableFileForm form = Table.FileForm();
    const int cols = Table.WrittenColCount();
    const int rows = cols == 0 ? 0 : Table.WrittenRowCount();
    if (form.Delimiter == '\0' && cols > 1) form.Delimiter = ',';  // columns added to a one-field file
    BufferedSink out(Sink);
    const auto emit = [&out](std::string_view Bytes) { out.Append(Bytes); };
    if (form.ByteOrderMark) out.Append(ByteOrderMark);
    // A row of a few columns is read at once, its index decoded once.
    constexpr int kFewColumns = 16;
    std::array<std::string_view, kFewColumns> cells;
    for (int row = 0; row < rows; ++row) {
        if (row > 0) out.Append(form.LineEnd);
        if (cols <= kFewColumns) Table.RowCells(row, cols, cells.data());
        for (int col = 0; col < cols; ++col) {
            if (col > 0) out.Append(form.Delimiter);
            EncodeCellInFileForm(cols <= kFewColumns ? cells[static_cast<std::size_t>(col)] : Table.Cell(col, row),
                                 form, emit);
        }
    }
    if (rows > 0 && form.FinalLineEnd) out.Append(form.LineEnd);
    out.Append(Table.FileTail());
    out.Flush();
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

// Whether Text, read as the window reads a file, gives the table's cells over what it writes.
bool ReadsBackAs(std::string_view Text, const RecordTable& Table) {
    RecordTable back;
    back.KeepFileExtent();
    ReadTableText(back, Text);
    const int cols = Table.WrittenColCount();
    const int rows = cols == 0 ? 0 : Table.WrittenRowCount();
    if (back.WrittenColCount() != cols || (cols > 0 && back.WrittenRowCount() != rows)) return false;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (back.Cell(col, row) != Table.Cell(col, row)) return false;
    return true;
}

}  // namespace

void WriteTable(const RecordTable& Table, const ByteSink& Sink) {
    if (Table.FileForm().Kept) {
        // The file's own form, where it holds the cells: a cell the form cannot hold as it is (one
        // with a semicolon in a file of one field, which would then read as two) sends the whole
        // table Vorn's own way, which reads back to the same cells, rather than lose it.
        std::string text;
        WriteTableInFileForm(Table, [&text](std::string_view Bytes) { text.append(Bytes); });
        if (ReadsBackAs(text, Table)) {
            Sink(text);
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
