// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole table file's bytes held in memory for the workers to cut into blocks, with the number of
// quotes in each of a number of equal stretches and whether a Ctrl+Z (which ends the text early)
// lies among them. A regular file is read into place by a number of threads side by side, each
// reading and counting a run of stretches; anything else (a pipe, a device), or a file that changes its size while
// it is read, is read in one pass and counted after.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornc {

class TableBytes {
public:
    // Reads from the file descriptor's position on; Name is for messages. Raises EFileError when
    // the file cannot be read.
    TableBytes(int fd, const std::string& name, std::size_t stretches, std::size_t threads);

    std::string_view Text() const { return text_; }
    std::size_t Stretches() const { return quotes_.size(); }
    // Where stretch K begins; for K equal to Stretches(), the end of the text.
    std::size_t StretchStart(std::size_t k) const;
    std::size_t QuotesIn(std::size_t k) const { return quotes_[k]; }
    bool EndsEarly() const { return endsEarly_; }

private:
    bool ReadSideBySide(int fd, const std::string& name);
    void CountSideBySide();
    // Stretches of thread I's run.
    std::size_t FirstOfThread(std::size_t i) const { return quotes_.size() * i / threads_; }

    std::size_t threads_;
    std::unique_ptr<char[]> placed_;  // a regular file's bytes, read into place
    std::string read_;                // the bytes of one pass
    std::string_view text_;
    std::vector<std::size_t> quotes_;
    bool endsEarly_ = false;
};

}  // namespace vornc
