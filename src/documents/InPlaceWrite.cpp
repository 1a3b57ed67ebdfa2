// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/InPlaceWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "documents/FileError.h"

namespace vorn {
namespace {

// Overwrites an existing file with the bytes of a staged one, so the target keeps its inode.
// WriteInPlace checks the target and reserves room if it must grow, CopyAll then moves the bytes,
// and the length is cut, synced and closed last. Failures leave through Fail as exceptions; one
// raised after copying has begun can leave the target partly overwritten.
constexpr std::size_t PieceSize = 1 << 16;

[[noreturn]] void Fail(EFileError::Action What, const std::string& ShownPath, int Error) {
    throw EFileError(What, ShownPath, Error);
}

// Closes the descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(int Fd) : fd_(Fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }
    // The descriptor is forgotten even when close fails, so the destructor cannot close a number
    // that has since been reused.
    int Close() {
        const int closed = ::close(fd_);
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

// Explicit offsets make the position of either descriptor irrelevant. A Size of 150000 normally
// takes pieces of 65536, 65536 and 18928 bytes.
void CopyAll(int From, int To, off_t Size, const std::string& ShownPath) {
    std::vector<char> piece(PieceSize);
    for (off_t at = 0; at < Size;) {
        const ssize_t got = ::pread(From, piece.data(), piece.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(EFileError::Action::Write, ShownPath, errno);
        if (got == 0) Fail(EFileError::Action::Write, ShownPath, EIO);  // the staged copy shrank
        // A write may take only part of the piece: after 4096 of 65536 bytes, the next starts 4096
        // further on in both.
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::pwrite(To, piece.data() + done, static_cast<std::size_t>(got - done), at + done);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) Fail(EFileError::Action::Write, ShownPath, errno);
            done += written;
        }
        at += got;
    }
}

}  // namespace

void WriteInPlace(int Staged, const std::string& Target, const std::string& ShownPath) {
    struct stat staged;
    if (::fstat(Staged, &staged) != 0) Fail(EFileError::Action::Write, ShownPath, errno);
    // Without O_TRUNC the old bytes survive the checks below; without O_CREAT a missing target is
    // an error.
    OpenFile target(::open(Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (target.Fd() < 0) Fail(EFileError::Action::Create, ShownPath, errno);
    struct stat info;
    if (::fstat(target.Fd(), &info) != 0) Fail(EFileError::Action::Write, ShownPath, errno);
    if (!S_ISREG(info.st_mode)) Fail(EFileError::Action::Create, ShownPath, ENOTSUP);
    // The room first: a full disk is found before any old byte is overwritten. A file system that
    // cannot reserve room finds it during the writes instead.
    if (staged.st_size > info.st_size && ::fallocate(target.Fd(), 0, 0, staged.st_size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINTR)
        Fail(EFileError::Action::Write, ShownPath, errno);
    CopyAll(Staged, target.Fd(), staged.st_size, ShownPath);
    // New content of 300 bytes over 1000 would otherwise keep 700 old ones at its end.
    if (::ftruncate(target.Fd(), staged.st_size) != 0) Fail(EFileError::Action::Write, ShownPath, errno);
    if (::fsync(target.Fd()) != 0) Fail(EFileError::Action::Write, ShownPath, errno);
    // Closed here because the destructor drops the result.
    if (target.Close() != 0) Fail(EFileError::Action::Write, ShownPath, errno);
}

}  // namespace vorn
