// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputLineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "Interrupts.h"

namespace vornc {

// Cuts a descriptor's bytes into lines, waiting in poll so that a signal can end the wait. Bytes
// read beyond one line stay between begin_ and end_ for the next ReadLine, so one reader must
// serve the descriptor throughout.
InputLineReader::InputLineReader(int Fd, int InterruptFd, std::size_t LongestLine)
    : fd_(Fd), interruptFd_(InterruptFd), longest_(LongestLine) {}

bool InputLineReader::WaitForInput() {
    for (;;) {
        // A signal caught before poll starts ends the wait here; one that comes just after this
        // test makes interruptFd_ readable, so poll still returns.
        if (InterruptSignal() != 0) return false;
        struct pollfd waits[2] = {{fd_, POLLIN, 0}, {interruptFd_, POLLIN, 0}};
        const int ready = ::poll(waits, interruptFd_ >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno != EINTR) return true;  // the read reports what is wrong
        if (InterruptSignal() != 0) return false;
        // Any event counts, a hang-up too: the read then finds the end of input.
        if (ready > 0 && waits[0].revents != 0) return true;
    }
}

InputLineReader::Outcome InputLineReader::ReadLine(std::string& Line) {
    Line.clear();
    bool any = false;
    bool tooLong = false;
    // One character beyond the longest line, and a CR that may stand before the LF.
    const std::size_t kept = longest_ + 2;
    for (;;) {
        if (begin_ == end_) {
            if (!WaitForInput()) return Outcome::Interrupted;
            const ssize_t count = ::read(fd_, buffer_, sizeof buffer_);
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (count <= 0) break;
            begin_ = 0;
            end_ = static_cast<std::size_t>(count);
        }
        any = true;
        const char* start = buffer_ + begin_;
        const void* newline = std::memchr(start, '\n', end_ - begin_);
        const std::size_t length = newline ? static_cast<const char*>(newline) - start : end_ - begin_;
        if (!tooLong) {
            // With longest_ 255, kept is 257: 255 characters and a CR fit and lose the CR, while
            // 256 characters stay too long. The rest of an overlong line is skipped, not stored.
            Line.append(start, std::min(length, kept - Line.size()));
            if (Line.size() >= kept) tooLong = true;
        }
        begin_ += length;
        if (newline) {
            ++begin_;
            break;
        }
    }
    // An empty line has set any through its LF, so it is not mistaken for the end.
    if (!any) return Outcome::EndOfInput;
    if (!Line.empty() && Line.back() == '\r' && !tooLong) Line.pop_back();
    if (tooLong || Line.size() > longest_) {
        Line.clear();
        return Outcome::TooLong;
    }
    return Outcome::Line;
}

}  // namespace vornc
