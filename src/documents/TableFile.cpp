#include "documents/TableFile.h"

#include <fcntl.h>
#include <unistd.h>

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

// The field texts of one line, back to back, with the end of each.
class FieldCollector {
public:
    void Clear() {
        bytes_.clear();
        ends_.clear();
    }
    // Adds a field; every LF becomes CR LF, and with Collapse every run of double quotes becomes one.
    void Add(std::string_view Text, bool Collapse) {
        for (std::size_t i = 0; i < Text.size(); ++i) {
            char c = Text[i];
            if (c == '\n') {
                bytes_.push_back('\r');
            } else if (Collapse && c == Quote) {
                while (i + 1 < Text.size() && Text[i + 1] == Quote) ++i;
            }
            bytes_.push_back(c);
        }
        ends_.push_back(bytes_.size());
    }
    void AddEmpty() { ends_.push_back(bytes_.size()); }
    const std::vector<std::string_view>& Views() {
        views_.clear();
        std::size_t begin = 0;
        for (std::size_t end : ends_) {
            views_.emplace_back(bytes_.data() + begin, end - begin);
            begin = end;
        }
        return views_;
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
    std::vector<std::string_view> views_;
};

// One line into row Row. Cells to the right of the line's fields keep their texts.
void StoreLine(RecordTable& Table, int Row, std::string_view Line, char Delimiter, FieldCollector& Fields) {
    Fields.Clear();
    std::string_view s = Line;
    // s is only ever cut at its front, so the first delimiter found stays valid until s passes it.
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
        if (s.front() == Quote) {
            cut(1);
            if (!s.empty() && s.front() == Quote) {
                Fields.AddEmpty();
            } else {
                std::size_t lone = FindLoneChar(Quote, s);
                Fields.Add(s.substr(0, lone == 0 ? 0 : lone - 1), true);
            }
            std::size_t quote = s.find(Quote);
            if (quote != std::string_view::npos) cut(quote + 1);
        } else {
            Fields.Add(s.substr(0, at), false);
        }
        std::size_t delimiter = delimiterInS();
        if (delimiter != std::string_view::npos) cut(delimiter + 1);
    }
    if (!s.empty()) {
        if (s.front() == Quote) s.remove_prefix(1);
        if (!s.empty() && s.back() == Quote) s.remove_suffix(1);
        Fields.Add(s, true);
    }
    Table.StoreRow(Row, Fields.Views());
}

// The candidate whose lone count is the same in both lines and the highest; a later candidate wins
// only with a strictly greater count. NUL when none fits, which leaves every line one field.
char DelimiterOf(std::string_view First, std::string_view Second) {
    char delimiter = '\0';
    std::size_t best = 0;
    for (char candidate : Candidates) {
        std::size_t count = CountLoneChars(candidate, First);
        if (count == CountLoneChars(candidate, Second) && count > best) {
            delimiter = candidate;
            best = count;
        }
    }
    return delimiter;
}

// Reads every line of Lines into Table, the delimiter detected from the first two.
void ReadLines(RecordTable& Table, TableLineReader& Lines) {
    // Reports the new size once, also when reading fails part way.
    struct Notify {
        RecordTable& Table;
        ~Notify() { Table.NotifyStructureChanged(); }
    } notify{Table};

    std::string_view line;
    bool hasFirst = Lines.Next(line);
    if (!hasFirst) return;
    std::string first(line);
    bool hasSecond = Lines.Next(line);
    std::string second = hasSecond ? std::string(line) : std::string();

    const char delimiter = DelimiterOf(first, second);

    FieldCollector fields;
    StoreLine(Table, 0, first, delimiter, fields);
    first = std::string();
    if (!hasSecond) return;
    StoreLine(Table, 1, second, delimiter, fields);
    second = std::string();
    for (int row = 2; Lines.Next(line); ++row) {
        if (row == INT_MAX) throw std::length_error("a table is limited to " + std::to_string(INT_MAX) + " rows");
        StoreLine(Table, row, line, delimiter, fields);
    }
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
    for (std::size_t i = 0; i < n; ++i) {
        if (S[i] != Ch) continue;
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
    bool given = false;
    TableLineReader lines([&]() -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
    });
    std::string_view line;
    std::string first = lines.Next(line) ? std::string(line) : std::string();
    std::string second = lines.Next(line) ? std::string(line) : std::string();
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

void ReadTableText(RecordTable& Table, std::string_view Text) {
    bool given = false;
    TableLineReader lines([&]() -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
    });
    ReadLines(Table, lines);
}

void ReadTableFile(RecordTable& Table, const std::string& Path) {
    FileDescriptor file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) throw EFileError(EFileError::Action::Open, Path, errno);
    std::unique_ptr<char[]> buffer(new char[ReadPieceSize]);
    TableLineReader lines([&]() -> std::string_view {
        for (;;) {
            ssize_t count = ::read(file.Get(), buffer.get(), ReadPieceSize);
            if (count >= 0) return std::string_view(buffer.get(), static_cast<std::size_t>(count));
            if (errno != EINTR) throw EFileError(EFileError::Action::Read, Path, errno);
        }
    });
    ReadLines(Table, lines);
}

}  // namespace vorn
