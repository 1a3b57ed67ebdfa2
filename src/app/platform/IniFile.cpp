// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "documents/AtomicFile.h"

namespace {

bool SameText(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(A[i]) != lower(B[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view Text) {
    while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ') Text.remove_prefix(1);
    while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ') Text.remove_suffix(1);
    return Text;
}

// The section a header line names, or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view Line) {
    Line = Trim(Line);
    if (Line.size() < 2 || Line.front() != '[' || Line.back() != ']') return std::nullopt;
    return Trim(Line.substr(1, Line.size() - 2));
}

// Splits "Key=Value"; the value keeps its leading blanks, which the integer reading allows.
bool SplitKey(std::string_view Line, std::string_view& Key, std::string_view& Value) {
    const std::size_t equals = Line.find('=');
    if (equals == std::string_view::npos) return false;
    Key = Trim(Line.substr(0, equals));
    Value = Line.substr(equals + 1);
    while (!Value.empty() && (Value.back() == '\r' || Value.back() == ' ' || Value.back() == '\t'))
        Value.remove_suffix(1);
    return !Key.empty() && Key.front() != ';';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

EIniFileError::EIniFileError(const std::string& Path) : std::runtime_error("Unable to write to " + Path) {}

std::optional<int> ParseIniInteger(std::string_view Text) {
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    std::size_t at = 0;
    int base = 10;
    bool negative = false;
    if (Text.substr(0, 1) == "$") {
        base = 16;
        at = 1;
    } else if (Text.substr(0, 2) == "0x" || Text.substr(0, 2) == "0X") {
        base = 16;
        at = 2;
    } else if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
        negative = Text.front() == '-';
        at = 1;
    }
    if (at >= Text.size()) return std::nullopt;
    std::uint64_t value = 0;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
    for (; at < Text.size(); ++at) {
        const int digit = DigitValue(Text[at]);
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > limit) return std::nullopt;
    }
    if (base == 16) return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
}

TIniFile::TIniFile(std::string Path) : path_(std::move(Path)) {
    // A file that cannot be read (missing, a folder, no permission) reads as empty. So does anything
    // but a regular file: a FIFO or a device would keep the window waiting for ever (O_NONBLOCK
    // keeps the open itself from waiting for a FIFO's writer).
    std::string content;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            char block[4096];
            for (;;) {
                const ssize_t count = ::read(fd, block, sizeof block);
                if (count < 0 && errno == EINTR) continue;
                if (count <= 0) break;
                content.append(block, static_cast<std::size_t>(count));
            }
        }
        ::close(fd);
    }
    SetContent(content);
}

TIniFile::TIniFile(std::string Path, std::string_view Content) : path_(std::move(Path)) { SetContent(Content); }

// Every line of the held text ends with CR LF, so a line is found by its LF alone (a lone CR
// may stand inside a line). Visit(begin, line, next) gets each line without its CR LF, with the
// offsets of its start and of the line after it; it returns false to stop.
template <class Visit>
void ForEachLine(std::string_view Text, Visit visit) {
    std::size_t begin = 0;
    while (begin < Text.size()) {
        const std::size_t end = Text.find('\n', begin);
        if (!visit(begin, Text.substr(begin, end - 1 - begin), end + 1)) return;
        begin = end + 1;
    }
}

// The file is held as one text rather than a string per line: a window-state file is a few lines,
// but a huge one of empty lines must not cost tens of bytes per byte.
void TIniFile::SetContent(std::string_view Content) {
    text_.clear();
    while (!Content.empty()) {
        const std::size_t end = Content.find('\n');
        std::string_view line = Content.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text_.append(line);
        text_.append("\r\n");
        if (end == std::string_view::npos) break;
        Content.remove_prefix(end + 1);
    }
}

std::optional<std::string> TIniFile::ReadString(std::string_view Section, std::string_view Key) const {
    bool inSection = false;
    std::optional<std::string> found;
    ForEachLine(text_, [&](std::size_t, std::string_view line, std::size_t) {
        if (const auto section = SectionOf(line)) {
            inSection = SameText(*section, Section);
            return true;
        }
        std::string_view key, value;
        if (inSection && SplitKey(line, key, value) && SameText(key, Key)) {
            found = std::string(value);
            return false;
        }
        return true;
    });
    return found;
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Key, int Default) const {
    const auto text = ReadString(Section, Key);
    if (!text) return Default;
    return ParseIniInteger(*text).value_or(Default);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, const std::string& Value) {
    const std::string entry = std::string(Key) + "=" + Value;
    bool inSection = false;
    bool found = false;
    bool replaced = false;
    std::size_t sectionEnd = text_.size();  // where a new key of the section goes
    ForEachLine(text_, [&](std::size_t begin, std::string_view line, std::size_t next) {
        if (const auto section = SectionOf(line)) {
            if (inSection) return false;
            inSection = SameText(*section, Section);
            if (inSection) {
                found = true;
                sectionEnd = next;
            }
            return true;
        }
        if (!inSection) return true;
        std::string_view key, value;
        if (SplitKey(line, key, value) && SameText(key, Key)) {
            text_.replace(begin, line.size(), entry);
            replaced = true;
            return false;
        }
        if (!Trim(line).empty()) sectionEnd = next;
        return true;
    });
    if (replaced) return;
    if (!found) {
        text_ += "[" + std::string(Section) + "]\r\n" + entry + "\r\n";
        return;
    }
    text_.insert(sectionEnd, entry + "\r\n");
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::EraseSection(std::string_view Section) {
    std::string kept;
    kept.reserve(text_.size());
    bool inSection = false;
    ForEachLine(text_, [&](std::size_t begin, std::string_view line, std::size_t next) {
        if (const auto section = SectionOf(line)) inSection = SameText(*section, Section);
        if (!inSection) kept.append(text_, begin, next - begin);
        return true;
    });
    text_ = std::move(kept);
}

void TIniFile::UpdateFile() const {
    // Saved as documents are: never over a folder, a FIFO or a device, through a link into the file
    // it leads to, and with no temporary file left behind.
    try {
        vorn::SaveFileAtomically(path_, [&](const std::function<void(std::string_view)>& Sink) { Sink(text_); });
    } catch (const std::exception&) {
        throw EIniFileError(path_);
    }
}
