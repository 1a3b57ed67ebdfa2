// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "documents/FileAttributes.h"
#include "documents/InPlaceWrite.h"

namespace vorn {
namespace {

constexpr std::size_t BufferSize = 1 << 16;
// As many links in a row as the system itself follows.
constexpr int MostLinksFollowed = 40;

std::string FolderOf(const std::string& Path) {
    std::size_t slash = Path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return Path.substr(0, slash);
}

[[noreturn]] void Fail(EFileError::Action What, const std::string& ShownPath, int Error) {
    throw EFileError(What, ShownPath, Error);
}

// The file a chain of symbolic links leads to; it need not exist yet (a link to a file still to be
// made). The links themselves are never replaced.
std::string FollowLinks(const std::string& Path, const std::string& ShownPath) {
    std::string current = Path;
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) Fail(EFileError::Action::Create, ShownPath, errno);
        const std::string next(target, static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
    }
    Fail(EFileError::Action::Create, ShownPath, ELOOP);
}

// Writes every byte or raises the system's error.
void WriteAll(int Fd, std::string_view Bytes, const std::string& ShownPath) {
    while (!Bytes.empty()) {
        const ssize_t written = ::write(Fd, Bytes.data(), Bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(EFileError::Action::Write, ShownPath, errno);
        }
        Bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Hands Write's bytes to the file in large pieces.
void WriteBuffered(int Fd, const SaveWriter& Write, const std::string& ShownPath) {
    std::string buffer;
    buffer.reserve(BufferSize);
    Write([&](std::string_view Bytes) {
        if (buffer.size() + Bytes.size() > BufferSize) {
            WriteAll(Fd, buffer, ShownPath);
            buffer.clear();
            if (Bytes.size() >= BufferSize) {
                WriteAll(Fd, Bytes, ShownPath);
                return;
            }
        }
        buffer.append(Bytes);
    });
    WriteAll(Fd, buffer, ShownPath);
}

std::string TemporaryName(const std::string& Stem, std::random_device& Random) {
    return Stem + ".~" + std::to_string(Random() % 1000000000u) + ".tmp";
}

// Linking an unnamed file into a folder goes through its /proc entry.
bool ProcFdAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

// A folder for a staged copy when none can be made beside the file.
std::string StagingFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

bool RefusedByFolder(int Error) { return Error == EACCES || Error == EPERM; }

// The new content while it is written. Where the file system allows it, the file has no name until
// it is complete, so a killed save leaves nothing behind; elsewhere it is a named file beside the
// target, removed on every failure. A staged copy (Target empty) never gets a name that lasts.
class TemporaryFile {
public:
    TemporaryFile(const std::string& Folder, const std::string& Target, const std::string& ShownPath)
        : target_(Target), shownPath_(ShownPath) {
        if (ProcFdAvailable()) {
            fd_ = ::open(Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
            if (fd_ >= 0) return;
            // Only a file system without unnamed files falls back to a named one.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                Fail(EFileError::Action::Create, shownPath_, errno);
        }
        const std::string stem = Target.empty() ? Folder + "/vorn-save" : Target;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = TemporaryName(stem, random_);
            fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) {
            path_.clear();
            Fail(EFileError::Action::Create, shownPath_, errno);
        }
        if (Target.empty()) {
            ::unlink(path_.c_str());
            path_.clear();
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty() && !committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }

    // Renames the complete file over the target. False, with the content still open in Fd(), when
    // the folder refuses the rename (a sticky folder and another user's file).
    bool ReplaceTarget() {
        if (::fsync(fd_) != 0) Fail(EFileError::Action::Write, shownPath_, errno);
        if (path_.empty()) GiveName();
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) Fail(EFileError::Action::Write, shownPath_, errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            const int error = errno;
            if (RefusedByFolder(error)) {
                fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd_ >= 0) return false;
            }
            Fail(EFileError::Action::Create, shownPath_, error);
        }
        committed_ = true;
        // The rename itself reaches the disk with the folder.
        const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }

private:
    // The complete file gets a name of its own beside the target, an instant before the rename.
    void GiveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = TemporaryName(target_, random_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                path_ = name;
                return;
            }
            if (errno != EEXIST) break;
        }
        Fail(EFileError::Action::Create, shownPath_, errno);
    }

    std::string target_;
    std::string shownPath_;
    std::random_device random_;
    std::string path_;  // empty while the file has no name
    int fd_ = -1;
    bool committed_ = false;
};

// A rename keeps the file only when it is the file's one name and the new file can be given what
// the old one is; otherwise the save goes into the file itself, from a complete staged copy.
void ReplaceAtomically(const std::string& Target, const std::string& ShownPath, const SaveWriter& Write) {
    struct stat old;
    const bool exists = ::stat(Target.c_str(), &old) == 0;
    bool inPlace = exists && old.st_nlink > 1;
    std::optional<TemporaryFile> file;
    try {
        file.emplace(FolderOf(Target), Target, ShownPath);
    } catch (const EFileError& error) {
        // A folder the user may not write, holding a file the user may: the file is saved in place.
        if (!exists || !RefusedByFolder(error.ErrorCode())) throw;
        file.emplace(StagingFolder(), std::string(), ShownPath);
        inPlace = true;
    }
    WriteBuffered(file->Fd(), Write, ShownPath);
    if (!inPlace && exists && !CopyFileAttributes(Target, file->Fd())) inPlace = true;
    if (!inPlace && file->ReplaceTarget()) return;
    WriteInPlace(file->Fd(), Target, ShownPath);
}

void WriteStraightInto(const std::string& Target, const std::string& ShownPath, const SaveWriter& Write) {
    const int fd = ::open(Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail(EFileError::Action::Create, ShownPath, errno);
    try {
        WriteBuffered(fd, Write, ShownPath);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail(EFileError::Action::Write, ShownPath, errno);
}

enum class NotRegularFiles { Refuse, WriteInto };

void Save(const std::string& Path, const SaveWriter& Write, NotRegularFiles Others) {
    // What the name leads to, as the system itself follows the links: /dev/stdout leads to a pipe
    // that no path names.
    struct stat info;
    if (::stat(Path.c_str(), &info) != 0) {
        if (errno != ENOENT) Fail(EFileError::Action::Create, Path, errno);
        ReplaceAtomically(FollowLinks(Path, Path), Path, Write);
        return;
    }
    if (S_ISDIR(info.st_mode)) Fail(EFileError::Action::Create, Path, EISDIR);
    if (!S_ISREG(info.st_mode)) {
        if (Others == NotRegularFiles::Refuse) Fail(EFileError::Action::Create, Path, ENOTSUP);
        WriteStraightInto(Path, Path, Write);
        return;
    }
    const std::string target = FollowLinks(Path, Path);
    // A rename would replace a file the user may not write; the system's own answer decides.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(EFileError::Action::Create, Path, errno);
    ReplaceAtomically(target, Path, Write);
}

}  // namespace

void SaveFileAtomically(const std::string& Path, const SaveWriter& Write) { Save(Path, Write, NotRegularFiles::Refuse); }

void SaveOutputFile(const std::string& Path, const SaveWriter& Write) { Save(Path, Write, NotRegularFiles::WriteInto); }

}  // namespace vorn
