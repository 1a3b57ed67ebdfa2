// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One input read by two readers, each from its first byte on: the batch, and the keeper of the
// table's form, which sets the records the batch wrote beside those it read. A pipe cannot be read
// twice, so each piece is read once and held until both readers are past it: what is held is what
// lies between the two.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "documents/TableLineReader.h"

namespace vornc {

class SharedInput {
public:
    // Reads from the file descriptor's position on; Name is for messages.
    SharedInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    SharedInput(const SharedInput&) = delete;
    SharedInput& operator=(const SharedInput&) = delete;

    // Reader 0 or 1: the pieces from the first on, each valid until that reader's next call; an
    // empty one at the end. Raises EFileError when the input cannot be read.
    vorn::TableLineReader::PieceSource Reader(int which);

private:
    std::string_view Next(int which);

    int fd_;
    std::string name_;
    std::mutex mutex_;  // the batch reads on, while its last round is written from another thread
    std::deque<std::string> pieces_;
    std::size_t first_ = 0;          // the number of the piece at the front
    std::size_t next_[2] = {0, 0};   // the number of the piece each reader gets next
    bool ended_ = false;
};

}  // namespace vornc
