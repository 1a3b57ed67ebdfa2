// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableChunks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "documents/TableDelimiter.h"
#include "documents/TableFile.h"

namespace vornc {

namespace {
constexpr std::size_t kPieceSize = 1 << 16;
}

TableChunks::TableChunks(int fd, std::string name, vorn::TableExtent extent)
    : fd_(fd),
      name_(std::move(name)),
      extent_(extent),
      buffer_(kPieceSize, '\0'),
      held_([this] { return ReadPiece(); }) {}

std::string_view TableChunks::ReadPiece() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got >= 0) return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
        if (errno != EINTR) throw vorn::EFileError(vorn::EFileError::Action::Read, name_, errno);
    }
}

bool TableChunks::Next(vorn::RecordTable& table, int limit, int& records) {
    records = 0;
    if (started_ && ended_) return false;
    std::string_view line;
    // The text the reader sees: every line followed by CR LF, which keeps an LF that opens a line.
    std::string text;
    int lineCount = 0;
    auto add = [&](std::string_view l) {
        text.append(l);
        text.append("\r\n");
        ++lineCount;
    };
    const bool first = !started_;
    if (first) {
        started_ = true;
        // A quote opens a field after the table's own delimiter, which its first records show: the
        // lines are found with it.
        delimiter_ = vorn::DetectTableDelimiter([this] { return held_.FromStart(); }, extent_);
        lines_.emplace(held_.Rest(), delimiter_);
        if (lines_->Next(line)) {
            header_.assign(line);
            if (lines_->Next(line)) {
                second_.assign(line);
                add(header_);
                add(second_);
            } else {
                ended_ = true;
                add(header_);
            }
        } else {
            ended_ = true;
        }
    } else {
        add(header_);
        add(second_);
    }
    const int prefixLines = lineCount;
    const int wanted = first ? limit - (prefixLines == 2 ? 1 : 0) : limit;
    int taken = 0;
    while (!ended_ && taken < wanted) {
        if (!lines_->Next(line)) {
            ended_ = true;
            break;
        }
        add(line);
        ++taken;
    }
    if (!first && taken == 0) return false;

    table = vorn::RecordTable(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    // Every chunk is split with the table's delimiter: a chunk's own first lines could suggest another.
    const int read = vorn::ReadTablePiecesWith(
        table, vorn::WholeTextSource(text), delimiter_);
    if (!first) table.RemoveRowAt(1);  // the second line was there for the delimiter alone
    records = first ? std::max(read - 1, 0) : read - 2;
    // A later chunk is as wide as the widest before it.
    widest_ = std::max(widest_, table.ColCount());
    table.SetColCount(widest_);
    return true;
}

}  // namespace vornc
