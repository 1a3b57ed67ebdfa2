// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for the file fault tests, open to an unprivileged user so that a child that
// drops root still reaches it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorn::hardening {

class FaultFolder {
public:
    explicit FaultFolder(const std::string& Name)
        : path_(std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        ::chmod(path_.c_str(), 0755);
    }
    ~FaultFolder() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(path_, ignored);
    }
    FaultFolder(const FaultFolder&) = delete;
    FaultFolder& operator=(const FaultFolder&) = delete;

    std::string PathOf(const std::string& Name) const { return (path_ / Name).string(); }
    std::string Path() const { return path_.string(); }

    std::string Write(const std::string& Name, const std::string& Bytes) const {
        const std::string path = PathOf(Name);
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }
    // Everything the folder holds, by name; a temporary file left behind shows here.
    std::string Listing() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names += entry.path().filename().string() + " ";
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace vorn::hardening
