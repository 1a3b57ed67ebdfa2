// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailedRecords.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "CheckedOutput.h"
#include "Diagnostics.h"
#include "documents/FileError.h"

namespace vornc {

namespace {
void ReportFileError(vorn::EFileError::Action action, const std::string& path, int error) {
    const vorn::EFileError failure(action, path, error);
    std::fprintf(stderr, "vornc: %s\n", PrintableText(failure.what()).c_str());
}
}  // namespace

// With an empty path fd_ stays -1 and opened_ stays true, so counting alone is no failure to open.
FailedRecords::FailedRecords(const std::string& path, bool writesHeader) : path_(path), writesHeader_(writesHeader) {
    if (path_.empty()) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        opened_ = false;
        ReportFileError(vorn::EFileError::Action::Create, path_, errno);
    }
}

FailedRecords::~FailedRecords() {
    // Finish sets fd_ to -1, so this closes a file that Finish never reached.
    if (fd_ >= 0) ::close(fd_);
}

void FailedRecords::Header(std::string_view row) {
    if (!headerOut_ && header_.empty()) header_.assign(row);
}

void FailedRecords::Add(std::string_view rows, long count) {
    // Counted before the file is looked at, so the total is right without a file and after a
    // failed write too.
    count_ += count;
    if (fd_ < 0 || rows.empty()) return;
    // The header waits for the first failed rows. headerOut_ is set even when no header is wanted,
    // so this step is passed once.
    if (!headerOut_) {
        headerOut_ = true;
        if (writesHeader_) Write(header_);
    }
    Write(rows);
}

void FailedRecords::Write(std::string_view bytes) {
    // A write may take fewer bytes than asked: of 10 bytes with 4 taken, the other 6 go in the
    // next round. Once error_ is set, later calls write nothing.
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool FailedRecords::Finish(long records) {
    FlushOutput();
    bool good = true;
    if (fd_ >= 0) {
        // A batch without failures leaves a table of the header line alone.
        Add({}, 0);
        if (!headerOut_ && writesHeader_) Write(header_);
        headerOut_ = true;
        // A close can report a write that failed late; an earlier error is kept, as it came first.
        if (::close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        if (error_ != 0) {
            ReportFileError(vorn::EFileError::Action::Write, path_, error_);
            good = false;
        }
    }
    std::fprintf(stderr, "%ld of %ld records failed\n", count_, records);
    return good;
}

}  // namespace vornc
