// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableWindow.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

#include "ThreadGroup.h"
#include "documents/FileError.h"
#include "documents/TableLineReader.h"
#include "documents/TableSplit.h"

namespace vornc {
namespace {
// Each thread reads and counts a run of this many stretches, and scans as many pieces.
constexpr std::size_t kStretchesPerThread = 8;
// The largest window: a record start is offsets of 32 bits into it.
constexpr std::size_t kLargestWindow = std::size_t{1} << 31;
}  // namespace

TableWindow::TableWindow(int fd, std::string name, std::size_t capacity, std::size_t threads)
    : fd_(fd), name_(std::move(name)), capacity_(std::clamp<std::size_t>(capacity, 1, kLargestWindow)),
      threads_(std::max<std::size_t>(threads, 1)) {}

bool TableWindow::Grow() {
    if (capacity_ >= kLargestWindow) return false;
    capacity_ = std::min(capacity_ * 2, kLargestWindow);
    bytes_.reset();
    return true;
}

// The bytes at Offset, by every thread a stretch; short of the capacity only at the file's end.
std::size_t TableWindow::ReadBytes(off_t offset) {
    if (!bytes_) bytes_.reset(new char[capacity_]);
    const std::size_t stretch = (capacity_ + threads_ - 1) / threads_;
    std::vector<std::size_t> got(threads_, 0);
    std::atomic<int> failure{0};
    {
        ThreadGroup group(threads_);
        for (std::size_t t = 0; t < threads_; ++t)
            group.Start(t, [&](std::size_t thread) {
                const std::size_t from = std::min(capacity_, thread * stretch);
                const std::size_t to = std::min(capacity_, from + stretch);
                for (std::size_t at = from; at < to;) {
                    const ssize_t count = ::pread(fd_, bytes_.get() + at, to - at, offset + static_cast<off_t>(at));
                    if (count > 0) {
                        at += static_cast<std::size_t>(count);
                    } else if (count == 0) {
                        break;
                    } else if (errno != EINTR) {
                        failure = errno;
                        break;
                    }
                    got[thread] = at - from;
                }
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    if (failure != 0) throw vorn::EFileError(vorn::EFileError::Action::Read, name_, failure);
    // The bytes up to the first stretch that came short: a file that changed while read is taken
    // as far as it was read whole.
    std::size_t size = 0;
    for (std::size_t t = 0; t < threads_; ++t) {
        size += got[t];
        if (got[t] < std::min(capacity_, (t + 1) * stretch) - std::min(capacity_, t * stretch)) {
            atFileEnd_ = true;
            break;
        }
    }
    return size;
}

bool TableWindow::Read(off_t offset, char delimiter) {
    atFileEnd_ = false;
    lines_.clear();
    size_ = ReadBytes(offset);
    end_ = 0;
    const std::string_view text = Text();
    if (text.find(vorn::TableTextEnd) != std::string_view::npos) return false;

    // The pieces, cut at record starts by the quotes before each stretch.
    const std::size_t stretches = threads_ * kStretchesPerThread;
    std::vector<std::size_t> quotes(stretches);
    const auto stretchStart = [&](std::size_t k) { return k >= stretches ? size_ : size_ / stretches * k; };
    {
        ThreadGroup group(threads_);
        for (std::size_t t = 0; t < threads_; ++t)
            group.Start(t, [&](std::size_t thread) {
                for (std::size_t k = thread * kStretchesPerThread; k < (thread + 1) * kStretchesPerThread; ++k)
                    quotes[k] = vorn::CountQuotes(text.substr(stretchStart(k), stretchStart(k + 1) - stretchStart(k)));
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    std::vector<std::size_t> cuts{0};
    std::size_t quotesBefore = 0;
    for (std::size_t k = 1; k < stretches; ++k) {
        quotesBefore += quotes[k - 1];
        const std::size_t from = stretchStart(k);
        if (from < cuts.back()) continue;
        const std::size_t cut = vorn::RecordStartFrom(text, from, quotesBefore);
        if (cut > cuts.back() && cut < size_) cuts.push_back(cut);
    }
    // Past the last cut, a window the file goes on after may end inside a record.
    if (atFileEnd_) cuts.push_back(size_);
    // No record ends in the window: none is found, for the caller to read a larger one.
    if (cuts.size() < 2) return true;
    end_ = cuts.back();

    const std::size_t pieces = cuts.size() - 1;
    std::vector<std::vector<Line>> found(pieces);
    std::atomic<bool> unfit{false};
    std::atomic<std::size_t> next{0};
    {
        ThreadGroup group(threads_);
        for (std::size_t t = 0; t < threads_; ++t)
            group.Start(t, [&](std::size_t) {
                for (std::size_t i = next++; i < pieces && !unfit; i = next++) {
                    const std::string_view piece = text.substr(cuts[i], cuts[i + 1] - cuts[i]);
                    vorn::RecordScanner scanner(piece, delimiter);
                    std::string_view record;
                    int fields = 0;
                    while (scanner.Next(record, fields))
                        found[i].push_back({static_cast<std::uint32_t>(record.data() - text.data()), fields});
                    if (scanner.Unfit()) unfit = true;
                }
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    if (unfit) return false;
    std::size_t total = 0;
    for (const auto& piece : found) total += piece.size();
    lines_.reserve(total);
    for (const auto& piece : found) lines_.insert(lines_.end(), piece.begin(), piece.end());
    return true;
}

}  // namespace vornc
