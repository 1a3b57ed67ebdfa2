// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckedOutput.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace vornc {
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
    return false;
}

}  // namespace

bool WriteOutput(std::string_view bytes) {
    if (firstError != 0) return false;
    // Only the main thread writes stdout, so the stream needs no lock of its own.
    if (fwrite_unlocked(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return Remember(errno);
    return true;
}

bool FlushOutput() {
    if (firstError != 0) return false;
    if (std::fflush(stdout) != 0) return Remember(errno);
    return true;
}

bool OutputFailed() { return firstError != 0; }

int FinishOutput(int exitCode) {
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
