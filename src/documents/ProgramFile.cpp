// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProgramFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "documents/AtomicFile.h"

namespace vorn {

// Turns text into editor lines and back. Reading gathers the file's bytes in one string and then
// splits them; writing hands each line and its CR LF to the atomic save in turn, without building
// the joined text. A CR directly followed by LF counts as one break, so "a\r\n\nb" gives "a", an
// empty line and "b".
std::vector<std::string> SplitProgramText(std::string_view Bytes) {
    std::size_t nul = Bytes.find('\0');
    if (nul != std::string_view::npos) Bytes = Bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < Bytes.size()) {
        std::size_t end = Bytes.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            lines.emplace_back(Bytes.substr(begin));
            break;
        }
        lines.emplace_back(Bytes.substr(begin, end - begin));
        begin = end + 1;
        if (Bytes[end] == '\r' && begin < Bytes.size() && Bytes[begin] == '\n') ++begin;
    }
    return lines;
}

std::string JoinProgramLines(const std::vector<std::string>& Lines) {
    std::size_t total = 0;
    // Two bytes more per line for its CR LF, so the appends below stay within the reserved room.
    for (const std::string& line : Lines) total += line.size() + 2;
    std::string text;
    text.reserve(total);
    for (const std::string& line : Lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

std::vector<std::string> ReadProgramFile(const std::string& Path) {
    int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFileError(EFileError::Action::Open, Path, errno);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal came before any byte was read, so the read is simply repeated.
            if (errno == EINTR) continue;
            // close may change errno, so the error of read is kept before it.
            int error = errno;
            ::close(fd);
            throw EFileError(EFileError::Action::Read, Path, error);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return SplitProgramText(bytes);
}

void WriteProgramFile(const std::string& Path, const std::vector<std::string>& Lines) {
    SaveFileAtomically(Path, [&](const std::function<void(std::string_view)>& Sink) {
        for (const std::string& line : Lines) {
            Sink(line);
            Sink("\r\n");
        }
    });
}

}  // namespace vorn
