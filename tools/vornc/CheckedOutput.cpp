// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckedOutput.h"

#include "documents/ShortBytes.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace vornc {

namespace detail {
GatheredRoom gatheredRoom = {nullptr, 0};
}  // namespace detail

namespace {

int firstError = 0;

bool Remember(int error) {
    // A reader that has gone wants no more: end as the default SIGPIPE would, without a word.
    if (error == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
        ::_exit(128 + SIGPIPE);
    }
    if (firstError == 0) firstError = error != 0 ? error : EIO;
    detail::gatheredRoom.room = 0;  // every later write takes the full path, which refuses it
    return false;
}

// Only the main thread writes stdout, straight to the descriptor: a signal that interrupts a write
// blocked on a slow reader (Ctrl+C, which stops the run and then ends the process) must not lose
// the bytes, so the write is taken up again where it stopped, which the stream cannot do.
bool PassToDescriptor(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Remember(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Short writes (a PRINT line is a few bytes) are gathered here and passed on to stdout a
// block at a time: a system call costs more than the bytes. A terminal gets every
// write at once, so that its lines show as they are printed.
class GatheredBytes {
public:
    GatheredBytes() { detail::gatheredRoom = {bytes_, 0}; }
    bool Takes(std::size_t size) {
        if (passesThrough_ < 0) {
            passesThrough_ = isatty(STDOUT_FILENO) ? 1 : 0;
            Refresh();
        }
        return passesThrough_ == 0 && size <= sizeof bytes_ - Used();
    }
    void Append(std::string_view text) {
        vorn::CopyShortBytes(detail::gatheredRoom.end, text);
        detail::gatheredRoom.end += text.size();
        Refresh();
    }
    // A line and its line end.
    void AppendLine(std::string_view text) {
        vorn::CopyShortBytes(detail::gatheredRoom.end, text);
        detail::gatheredRoom.end[text.size()] = '\n';
        detail::gatheredRoom.end += text.size() + 1;
        Refresh();
    }
    std::string_view Taken() {
        const std::string_view taken(bytes_, Used());
        detail::gatheredRoom.end = bytes_;
        Refresh();
        return taken;
    }

private:
    std::size_t Used() const { return static_cast<std::size_t>(detail::gatheredRoom.end - bytes_); }
    // The room the inline path may use: none before stdout is looked at, for a terminal and
    // after a failure.
    void Refresh() const {
        detail::gatheredRoom.room = passesThrough_ == 0 && firstError == 0 ? sizeof bytes_ - Used() : 0;
    }

    int passesThrough_ = -1;  // not yet known
    char bytes_[1 << 16];
};

GatheredBytes gathered;

bool PassGathered() {
    const std::string_view taken = gathered.Taken();
    return taken.empty() || PassToDescriptor(taken);
}

}  // namespace

bool WriteOutput(std::string_view bytes) {
    if (firstError != 0) return false;
    if (gathered.Takes(bytes.size())) {
        gathered.Append(bytes);
        return true;
    }
    if (!PassGathered()) return false;
    if (gathered.Takes(bytes.size())) {
        gathered.Append(bytes);
        return true;
    }
    return PassToDescriptor(bytes);
}

bool detail::WriteOutputLineFully(std::string_view text) {
    if (firstError == 0 && gathered.Takes(text.size() + 1)) {
        gathered.AppendLine(text);
        return true;
    }
    return WriteOutput(text) && WriteOutput("\n");
}

bool FlushOutput() {
    if (firstError != 0) return false;
    if (!PassGathered()) return false;
    if (std::fflush(stdout) != 0) return Remember(errno);
    return true;
}

bool OutputFailed() { return firstError != 0; }

int FinishOutput(int exitCode) {
    if (firstError == 0) PassGathered();
    // A write that failed out of sight (a flush of the stream's own) leaves its error mark.
    if (firstError == 0 && std::ferror(stdout)) Remember(EIO);
    if (firstError == 0) {
        errno = 0;
        const bool flushed = std::fflush(stdout) == 0;
        const int flushError = errno;
        errno = 0;
        const bool closed = std::fclose(stdout) == 0;
        if (!flushed) Remember(flushError);
        else if (!closed) Remember(errno);
    }
    if (firstError == 0) return exitCode;
    std::fprintf(stderr, "vornc: write error: %s\n", std::strerror(firstError));
    return 2;
}

}  // namespace vornc
