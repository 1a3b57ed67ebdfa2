#include "documents/TableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "documents/AtomicFile.h"
#include "documents/TableLineReader.h"

namespace vorn {
namespace {

constexpr char Quote = '"';
constexpr std::size_t WriteBufferSize = 1 << 16;
constexpr std::size_t ReadPieceSize = 1 << 20;
constexpr char Candidates[] = {',', ';', '#', '\t', '|'};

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

// A cell holding a comma goes between double quotes, its CRs before an LF dropped.
void WriteCell(BufferedSink& Out, std::string_view Text) {
    if (Text.empty()) {
        Out.Append("\"\"");
        return;
    }
    if (Text.find(',') == std::string_view::npos) {
        Out.Append(Text);
        return;
    }
    Out.Append(Quote);
    std::size_t from = 0;
    for (std::size_t cr = Text.find("\r\n"); cr != std::string_view::npos; cr = Text.find("\r\n", from)) {
        Out.Append(Text.substr(from, cr - from));
        from = cr + 1;
    }
    Out.Append(Text.substr(from));
    Out.Append(Quote);
}

// The field texts of one line, written straight into the row's block. A line that the line reader
// held in a block of its own (one longer than a read piece, say) becomes that block: its fields are
// written over its bytes, so a huge line and its row are not held side by side.
class FieldCollector {
public:
    // Starts a line and gives it back, wherever it now lies. It holds at most one field more than
    // delimiters, and its fields at most its own bytes plus one CR for every LF (quoted texts may
    // overlap the fields after them; the block grows then). A line without LF and without two quotes
    // in a row has no field to convert.
    std::string_view Start(std::string_view Line, char Delimiter, TableLineReader& Lines) {
        const std::size_t lineFeeds = static_cast<std::size_t>(std::count(Line.begin(), Line.end(), '\n'));
        const std::size_t delimiters = static_cast<std::size_t>(std::count(Line.begin(), Line.end(), Delimiter));
        lineIsPlain_ = lineFeeds == 0 && Line.find("\"\"") == std::string_view::npos;
        // An LF grows into CR LF, so a line holding one is not written over.
        if (lineFeeds == 0)
            if (HeapBytes held = Lines.TakeLine()) return builder_.StartOver(std::move(held), Line.size(), delimiters + 1);
        builder_.Start(delimiters + 1, Line.size() + lineFeeds);
        return Line;
    }
    // Adds a field; every LF becomes CR LF, and with Collapse every run of double quotes becomes one.
    // Unread is where the line's bytes still to be read begin (Line is the one Start gave).
    void Add(std::string_view Text, bool Collapse, std::string_view Line, const char* Unread) {
        // Over the line, the text may go only where no byte still to be read lies; a quoted text that
        // runs into the fields after it may not fit.
        if (builder_.WritesOverLine() && builder_.Used() + Text.size() > static_cast<std::size_t>(Unread - Line.data()))
            builder_.StopWritingOverLine();
        const bool plain = lineIsPlain_ || (Text.find('\n') == std::string_view::npos &&
                                            (!Collapse || Text.find("\"\"") == std::string_view::npos));
        if (plain) {
            builder_.Append(Text);
        } else {
            for (std::size_t i = 0; i < Text.size(); ++i) {
                char c = Text[i];
                if (c == '\n') {
                    builder_.Append('\r');
                } else if (Collapse && c == Quote) {
                    while (i + 1 < Text.size() && Text[i + 1] == Quote) ++i;
                }
                builder_.Append(c);
            }
        }
        builder_.EndCell();
    }
    void StoreInto(RecordTable& Table, int Row) { Table.StoreRow(Row, builder_.Finish()); }

private:
    CellRow::Builder builder_;
    bool lineIsPlain_ = false;
};

// One line into row Row. Cells to the right of the line's fields keep their texts. Every field is
// found before its text is written, since the text may be written over the line.
void StoreLine(RecordTable& Table, int Row, std::string_view Line, TableLineReader& Lines, char Delimiter,
               FieldCollector& Fields) {
    Line = Fields.Start(Line, Delimiter, Lines);
    std::string_view s = Line;
    // s is only ever cut at its front, so the first delimiter found stays valid until s passes it;
    // searching again only from there keeps a line of a million fields linear.
    std::size_t consumed = 0;  // bytes cut from the front of Line
    std::size_t nextDelimiter = Line.find(Delimiter);
    auto delimiterInS = [&]() -> std::size_t {
        if (nextDelimiter != std::string_view::npos && nextDelimiter < consumed)
            nextDelimiter = Line.find(Delimiter, consumed);
        return nextDelimiter == std::string_view::npos ? std::string_view::npos : nextDelimiter - consumed;
    };
    auto cut = [&](std::size_t Count) {
        s.remove_prefix(Count);
        consumed += Count;
    };

    for (std::size_t at = delimiterInS(); at != std::string_view::npos; at = delimiterInS()) {
        std::string_view text;
        bool collapse = false;
        if (s.front() == Quote) {
            // "text" up to the first lone quote; the search ends at the next field that opens
            // with a quote, since that quote follows a delimiter and is lone. "" is an empty field.
            cut(1);
            if (s.empty() || s.front() != Quote) {
                std::size_t lone = FindLoneChar(Quote, s);
                text = s.substr(0, lone == 0 ? 0 : lone - 1);
                collapse = true;
            }
            std::size_t quote = s.find(Quote);
            if (quote != std::string_view::npos) cut(quote + 1);
        } else {
            text = s.substr(0, at);
        }
        std::size_t delimiter = delimiterInS();
        if (delimiter != std::string_view::npos) cut(delimiter + 1);
        Fields.Add(text, collapse, Line, s.data());
    }
    if (!s.empty()) {
        if (s.front() == Quote) s.remove_prefix(1);
        if (!s.empty() && s.back() == Quote) s.remove_suffix(1);
        Fields.Add(s, true, Line, Line.data() + Line.size());
    }
    Fields.StoreInto(Table, Row);
}

// The lone counts of every candidate in one line.
struct CandidateCounts {
    std::size_t Of[sizeof Candidates] = {};
    explicit CandidateCounts(std::string_view Line) {
        for (std::size_t i = 0; i < sizeof Candidates; ++i) Of[i] = CountLoneChars(Candidates[i], Line);
    }
};

// The candidate whose lone count is the same in both lines and the highest; a later candidate wins
// only with a strictly greater count. NUL when none fits, which leaves every line one field.
char DelimiterOf(const CandidateCounts& First, const CandidateCounts& Second) {
    char delimiter = '\0';
    std::size_t best = 0;
    for (std::size_t i = 0; i < sizeof Candidates; ++i) {
        if (First.Of[i] == Second.Of[i] && First.Of[i] > best) {
            delimiter = Candidates[i];
            best = First.Of[i];
        }
    }
    return delimiter;
}

// Reads the first two lines for the delimiter, then all lines again from the start.
// OpenLines gives a reader at the beginning of the bytes each time it is called.
int ReadLines(RecordTable& Table, const std::function<TableLineReader()>& OpenLines) {
    std::string_view line;
    char delimiter;
    {
        TableLineReader lines = OpenLines();
        if (!lines.Next(line)) return 0;  // an empty text changes nothing
        CandidateCounts first(line);
        CandidateCounts second(lines.Next(line) ? line : std::string_view());
        delimiter = DelimiterOf(first, second);
    }

    // Reports the new size once, also when reading fails part way.
    struct Notify {
        RecordTable& Table;
        ~Notify() { Table.NotifyStructureChanged(); }
    } notify{Table};

    TableLineReader lines = OpenLines();
    FieldCollector fields;
    int row = 0;
    for (; lines.Next(line); ++row) {
        if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
        StoreLine(Table, row, line, lines, delimiter, fields);
    }
    return row;
}

TableLineReader::PieceSource WholeText(std::string_view Text) {
    return [Text, given = false]() mutable -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
    };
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
    TableLineReader lines(WholeText(Text));
    std::string_view line;
    if (!lines.Next(line)) return '\0';
    CandidateCounts first(line);
    CandidateCounts second(lines.Next(line) ? line : std::string_view());
    return DelimiterOf(first, second);
}

void WriteTable(const RecordTable& Table, const ByteSink& Sink) {
    BufferedSink out(Sink);
    for (int row = 0; row < Table.RowCount(); ++row) {
        for (int col = 0; col < Table.ColCount(); ++col) {
            if (col > 0) out.Append(',');
            WriteCell(out, Table.Cell(col, row));
        }
        out.Append("\r\n");
    }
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
    return ReadLines(Table, [&] { return TableLineReader(WholeText(Text)); });
}

int ReadTablePieces(RecordTable& Table, const std::function<BytePieces()>& OpenPieces) {
    return ReadLines(Table, [&] { return TableLineReader(OpenPieces()); });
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
        // A pipe cannot be read twice: its bytes are held for the second pass.
        std::string bytes;
        for (std::string_view piece = readPiece(); !piece.empty(); piece = readPiece()) bytes.append(piece);
        return ReadTableText(Table, bytes);
    }
    return ReadLines(Table, [&] {
        if (::lseek(file.Get(), 0, SEEK_SET) < 0) throw EFileError(EFileError::Action::Read, Path, errno);
        return TableLineReader(readPiece);
    });
}

}  // namespace vorn
