#include "documents/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace vorn {
namespace {

constexpr std::size_t BufferSize = 1 << 16;

std::string FolderOf(const std::string& Path) {
    std::size_t slash = Path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return Path.substr(0, slash);
}

// A symbolic link stays a link: the file it points to is the one replaced.
std::string ResolveLink(const std::string& Path) {
    struct stat info;
    if (lstat(Path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Path;
    char resolved[PATH_MAX];
    if (realpath(Path.c_str(), resolved) == nullptr) return Path;
    return resolved;
}

class TemporaryFile {
public:
    // Created beside Target with the usual permissions (0666 less the umask).
    TemporaryFile(const std::string& Target, const std::string& ShownPath) : shownPath_(ShownPath) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = Target + ".~" + std::to_string(random() % 1000000000u) + ".tmp";
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) throw EFileError(EFileError::Action::Create, shownPath_, errno);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::string_view Bytes) {
        while (!Bytes.empty()) {
            ssize_t written = ::write(fd_, Bytes.data(), Bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                Fail(EFileError::Action::Write);
            }
            Bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void CommitOver(const std::string& Target) {
        struct stat old;
        if (::stat(Target.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
        if (::fsync(fd_) != 0) Fail(EFileError::Action::Write);
        int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) Fail(EFileError::Action::Write);
        if (::rename(path_.c_str(), Target.c_str()) != 0) Fail(EFileError::Action::Create);
        committed_ = true;
        // The rename itself reaches the disk with the folder.
        int folder = ::open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    [[noreturn]] void Fail(EFileError::Action What) { throw EFileError(What, shownPath_, errno); }

    std::string shownPath_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace

void SaveFileAtomically(const std::string& Path,
                        const std::function<void(const std::function<void(std::string_view)>& Sink)>& Write) {
    const std::string target = ResolveLink(Path);
    TemporaryFile file(target, Path);
    std::string buffer;
    buffer.reserve(BufferSize);
    Write([&](std::string_view Bytes) {
        if (buffer.size() + Bytes.size() > BufferSize) {
            file.Write(buffer);
            buffer.clear();
            if (Bytes.size() >= BufferSize) {
                file.Write(Bytes);
                return;
            }
        }
        buffer.append(Bytes);
    });
    file.Write(buffer);
    file.CommitOver(target);
}

}  // namespace vorn
