// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPart.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>

// POSIX leaves this declaration to the program; it hands vornc's own environment on to the child.
extern char** environ;

namespace vornc {

namespace {

constexpr const char* kPartName = "vornc-chart";

std::string ExecutableFolder() {
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string folder(path, static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

// Beside vornc (the build tree, a copy of both) or in the installation's libexec folder.
std::string PartPath() {
    const std::string folder = ExecutableFolder();
    if (folder.empty()) return {};
    // The macro is a string literal joined to the slashes around it, a path relative to the
    // executable's folder. The first candidate that may be executed wins, so a copy beside vornc
    // goes before the installed one.
    for (const std::string& candidate :
         {folder + "/" + kPartName, folder + "/" VORN_CHART_PART_FROM_BIN "/" + kPartName})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return {};
}

// The values as shortest round-trip decimal text with a full stop, whatever the locale.
std::string ValueLines(const std::vector<double>& values) {
    std::string text;
    text.reserve(values.size() * 12);
    // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308, so
    // the conversion always fits.
    char number[32];
    for (const double value : values) {
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        text.append(number, end);
        text += '\n';
    }
    return text;
}

// A pipe may take only part of the text per call, so writing resumes after the bytes already
// taken; an interrupted call is repeated.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool DrawChart(const std::vector<double>& values, const std::string& chartPath) {
    const std::string part = PartPath();
    if (part.empty()) {
        std::fprintf(stderr, "vornc: cannot write the chart %s: %s is not installed beside vornc\n", chartPath.c_str(),
                     kPartName);
        return false;
    }
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the write end, which would keep its stdin from
    // ever ending. The copy made by dup2 loses the flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "vornc: cannot write the chart %s: %s\n", chartPath.c_str(), std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    char* const argv[] = {const_cast<char*>(kPartName), const_cast<char*>(chartPath.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, part.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0) {
        ::close(pipeFds[1]);
        std::fprintf(stderr, "vornc: cannot write the chart %s: %s: %s\n", chartPath.c_str(), part.c_str(),
                     std::strerror(spawned));
        return false;
    }
    // A part that ended early leaves a broken pipe, not a killed vornc.
    struct sigaction ignore {}, previous {};
    // Set only after the spawn, since an ignored signal stays ignored across exec and the child
    // would inherit it.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // The read end here is already closed, so a child that has gone makes the write fail instead
    // of blocking. Closing the write end afterwards ends the child's input; waiting before that
    // could hang both.
    const bool sent = WriteAll(pipeFds[1], ValueLines(values));
    ::close(pipeFds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit code of 0 is not enough: the values must also have been written in full.
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vornc
