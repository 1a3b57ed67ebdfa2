// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace vorn::hardening {
namespace {

// Runs work in a forked child and brings its result back through a pipe. The child sends its
// memory growth as a number on the first line and the complaint after it; the parent reads to the
// end of the pipe, then collects the exit status and builds a ChildOutcome from both. Growth is
// the difference of two peak readings, so memory that stays below the earlier peak counts as 0.
long MaxResidentKb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Loops because write may take only a part of the text. An error other than EINTR ends it
// silently; if nothing got through, the parent finds no newline and does not set Finished.
void WriteAll(int Fd, const std::string& Text) {
    std::size_t done = 0;
    while (done < Text.size()) {
        const ssize_t n = ::write(Fd, Text.data() + done, Text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& Work, unsigned TimeoutSeconds) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        ::close(channel[0]);
        // A handler or an ignored SIGALRM would be inherited through fork and could keep the alarm
        // from ending the child.
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(TimeoutSeconds);
        const long start = MaxResidentKb();
        std::string complaint;
        try {
            complaint = Work();
        } catch (const std::exception& error) {
            complaint = std::string("uncaught exception: ") + error.what();
        } catch (...) {
            complaint = "uncaught exception";
        }
        WriteAll(channel[1], std::to_string(MaxResidentKb() - start) + "\n" + complaint);
        ::close(channel[1]);
        ::_exit(0);  // no exit handlers: the parent owns the test's state
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        // Gives 0 only once every write end is closed, which is why the parent closes its own copy
        // first.
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    // Waits only after reading: a report larger than the pipe holds would block the child in write
    // while the parent waited for its exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    ChildOutcome outcome;
    if (WIFSIGNALED(status)) outcome.Signal = WTERMSIG(status);
    const std::size_t newline = report.find('\n');
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && newline != std::string::npos) {
        outcome.Finished = true;
        outcome.PeakGrowthKb = std::stol(report.substr(0, newline));
        outcome.Complaint = report.substr(newline + 1);
    } else if (WIFEXITED(status)) {
        outcome.Complaint = "the child exited with status " + std::to_string(WEXITSTATUS(status));
    }
    return outcome;
}

std::string Describe(const ChildOutcome& Outcome) {
    if (!Outcome.Finished)
        return Outcome.Signal ? "the child died of signal " + std::to_string(Outcome.Signal) + " (" +
                                    strsignal(Outcome.Signal) + ")"
                              : Outcome.Complaint;
    return "grew by " + std::to_string(Outcome.PeakGrowthKb) + " KiB" +
           (Outcome.Complaint.empty() ? "" : ": " + Outcome.Complaint);
}

bool DropPrivileges() {
    if (::geteuid() != 0) return true;
    constexpr uid_t Nobody = 65534;
    // The user goes last, since without root the process could no longer change its groups.
    // Setting the real, effective and saved ids leaves none to switch back to.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(Nobody, Nobody, Nobody) == 0 &&
           ::setresuid(Nobody, Nobody, Nobody) == 0;
}

}  // namespace vorn::hardening
