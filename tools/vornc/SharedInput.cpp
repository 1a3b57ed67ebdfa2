// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedInput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "documents/FileError.h"

namespace vornc {
namespace {
constexpr std::size_t kPieceSize = 1 << 16;
}

// The source holds a bare pointer to this object, which must outlive it.
vorn::TableLineReader::PieceSource SharedInput::Reader(int which) {
    return [this, which] { return Next(which); };
}

std::string_view SharedInput::Next(int which) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The piece this reader was given last has served it; the other's last one still serves it.
    const std::size_t other = next_[1 - which];
    // With next_ at 5 for this reader and 3 for the other, done is min(5, 2) = 2: pieces 0 and 1
    // go, while piece 2, the other's last, stays. While the other is at 0 it has yet to get piece
    // 0, so nothing goes.
    const std::size_t done = std::min(next_[which], other == 0 ? 0 : other - 1);
    while (first_ < done && !pieces_.empty()) {
        pieces_.pop_front();
        ++first_;
    }
    const std::size_t index = next_[which] - first_;
    if (index < pieces_.size()) {
        ++next_[which];
        return pieces_[index];
    }
    if (ended_) return {};
    std::string piece(kPieceSize, '\0');
    for (;;) {
        const ssize_t got = ::read(fd_, piece.data(), piece.size());
        if (got == 0) {
            ended_ = true;
            return {};
        }
        if (got > 0) {
            piece.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != EINTR) throw vorn::EFileError(vorn::EFileError::Action::Read, name_, errno);
    }
    // Adding at the back or dropping at the front of a deque moves no other element, so the view
    // the other reader holds stays valid.
    pieces_.push_back(std::move(piece));
    ++next_[which];
    return pieces_.back();
}

}  // namespace vornc
