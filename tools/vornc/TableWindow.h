// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bounded window of a regular table file, read from a record's start on, so that a table of any
// size is cut and run side by side a window at a time. Its bytes are read and their quotes counted
// by a number of threads, each taking a run of equal stretches; the window is cut into pieces at
// record starts by the count (TableSplit.h), and each piece's records are found by the record
// scanner on its own thread. When the file goes on past the window, the piece after the last cut
// may end inside a record: it is left for the next window.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornc {

class TableWindow {
public:
    // The records found in the window, in order.
    struct Line {
        std::uint32_t start;  // where it begins in the window
        std::int32_t fields;  // its number of fields
    };

    // Name is for messages; Capacity, the most bytes read at once.
    TableWindow(int fd, std::string name, std::size_t capacity, std::size_t threads);

    // Reads the window at Offset (a record's start) with the table's delimiter: no lines when no
    // record ends in it. False when its records cannot be found by a count of quotes (a quote of
    // another kind, a Ctrl+Z). Raises EFileError when the file cannot be read.
    bool Read(off_t offset, char delimiter);
    // The window twice as large, for records too long for it (false at the largest).
    bool Grow();

    std::string_view Text() const { return std::string_view(bytes_.get(), size_); }
    const std::vector<Line>& Lines() const { return lines_; }
    // Where the records found end: the end of the file, or the last cut.
    std::size_t End() const { return end_; }
    // The file ends within the window.
    bool AtFileEnd() const { return atFileEnd_; }

private:
    std::size_t ReadBytes(off_t offset);

    int fd_;
    std::string name_;
    std::size_t capacity_;
    std::size_t threads_;
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t end_ = 0;
    bool atFileEnd_ = false;
    std::vector<Line> lines_;
};

}  // namespace vornc
