// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "ThreadGroup.h"
#include "documents/FileError.h"
#include "documents/TableSplit.h"

namespace vornc {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;

// The bytes to the end, in one pass.
std::string ReadToEnd(int fd, const std::string& name) {
    std::string bytes;
    std::size_t got = 0;
    for (;;) {
        // A full buffer is doubled before the next read: asked for zero bytes, read would give 0,
        // which the loop takes for the end.
        if (got == bytes.size()) bytes.resize(std::max<std::size_t>(bytes.size() * 2, kPieceSize));
        const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (count == 0) break;
        if (count > 0)
            got += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            throw vorn::EFileError(vorn::EFileError::Action::Read, name, errno);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

// At least one stretch and one thread, so the divisions by their numbers hold; no more threads
// than stretches, so none is without work.
TableBytes::TableBytes(int fd, const std::string& name, std::size_t stretches, std::size_t threads)
    : threads_(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(stretches, 1))),
      quotes_(std::max<std::size_t>(stretches, 1)) {
    if (ReadSideBySide(fd, name)) return;
    read_ = ReadToEnd(fd, name);
    text_ = read_;
    CountSideBySide();
}

std::size_t TableBytes::StretchStart(std::size_t k) const {
    // 10 bytes in 4 stretches start at 0, 2, 4 and 6, and the last stretch takes the remainder up
    // to 10. A text shorter than the number of stretches lies wholly in the last one.
    return k >= quotes_.size() ? text_.size() : text_.size() / quotes_.size() * k;
}

bool TableBytes::ReadSideBySide(int fd, const std::string& name) {
    struct stat status {};
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    // Where this gives false, nothing has been read and the offset has not moved, so the caller's
    // single pass starts at the right byte. A pipe fails at the lseek.
    if (start < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= start) return false;
    const std::size_t size = static_cast<std::size_t>(status.st_size - start);
    placed_.reset(new char[size]);
    // Set before the threads start and before the bytes are there, as StretchStart works from the
    // text's size.
    text_ = std::string_view(placed_.get(), size);
    std::atomic<int> failure{0};
    std::atomic<bool> changed{false}, endsEarly{false};
    {
        ThreadGroup group(threads_);
        for (std::size_t t = 0; t < threads_; ++t)
            group.Start(t, [&](std::size_t thread) {
                // 8 stretches over 3 threads give runs starting at 0, 2 and 5. The runs don't
                // overlap, so the threads fill placed_ and quotes_ without a lock.
                const std::size_t from = StretchStart(FirstOfThread(thread));
                const std::size_t to = StretchStart(FirstOfThread(thread + 1));
                for (std::size_t at = from; at < to;) {
                    // pread takes its own position and leaves the descriptor's offset alone, which
                    // the threads share.
                    const ssize_t count = ::pread(fd, placed_.get() + at, to - at, start + static_cast<off_t>(at));
                    if (count > 0) {
                        at += static_cast<std::size_t>(count);
                    } else if (count == 0) {
                        changed = true;  // the file is shorter than it was
                        return;
                    } else if (errno != EINTR) {
                        failure = errno;
                        return;
                    }
                }
                if (text_.substr(from, to - from).find(vorn::TableTextEnd) != std::string_view::npos) endsEarly = true;
                for (std::size_t i = FirstOfThread(thread); i < FirstOfThread(thread + 1); ++i)
                    quotes_[i] = vorn::CountQuotes(text_.substr(StretchStart(i), StretchStart(i + 1) - StretchStart(i)));
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    // A read error is final; only a change of size leads to the second reading.
    if (failure != 0) throw vorn::EFileError(vorn::EFileError::Action::Read, name, failure);
    char beyond;
    // One byte is asked for past the expected end: 0 means that the file has not grown.
    if (!changed && ::pread(fd, &beyond, 1, start + static_cast<off_t>(size)) == 0) {
        // The offset is left where the reading of one pass would leave it.
        ::lseek(fd, static_cast<off_t>(size), SEEK_CUR);
        endsEarly_ = endsEarly;
        return true;
    }
    // The file grew or shrank while read: it is read again in one pass, from where it began.
    placed_.reset();
    // The view pointed into the buffer just freed.
    text_ = {};
    std::fill(quotes_.begin(), quotes_.end(), 0);
    if (::lseek(fd, start, SEEK_SET) < 0) throw vorn::EFileError(vorn::EFileError::Action::Read, name, errno);
    return false;
}

void TableBytes::CountSideBySide() {
    std::atomic<bool> endsEarly{false};
    ThreadGroup group(threads_);
    for (std::size_t t = 0; t < threads_; ++t)
        group.Start(t, [&](std::size_t thread) {
            for (std::size_t i = FirstOfThread(thread); i < FirstOfThread(thread + 1); ++i) {
                const std::string_view stretch = text_.substr(StretchStart(i), StretchStart(i + 1) - StretchStart(i));
                if (stretch.find(vorn::TableTextEnd) != std::string_view::npos) endsEarly = true;
                quotes_[i] = vorn::CountQuotes(stretch);
            }
        });
    group.JoinAll();
    group.RethrowFailure();
    // Taken over only after the join, when every thread has had its say.
    endsEarly_ = endsEarly;
}

}  // namespace vornc
