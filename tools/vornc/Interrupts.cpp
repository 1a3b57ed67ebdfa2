// SPDX-License-Identifier: GPL-3.0-or-later
#include "Interrupts.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace vornc {
namespace {

// Written by the handler and read by every worker's thread: lock-free atomics, which a signal
// handler may touch, rather than sig_atomic_t, which only orders accesses within one thread.
std::atomic<int> requested{0};
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler writes the flags");
int wakeRead = -1;
int wakeWrite = -1;

extern "C" void OnInterrupt(int signal) {
    const int savedErrno = errno;
    requested.store(1, std::memory_order_relaxed);
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, &byte, 1);
    }
    errno = savedErrno;
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for a line returns at the signal.
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchInterrupts() {
    if (wakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = ends[0];
            wakeWrite = ends[1];
        }
    }
    requested.store(0, std::memory_order_relaxed);
    Install(SIGINT, OnInterrupt);
    Install(SIGTERM, OnInterrupt);
}

void RestoreInterrupts() {
    Install(SIGINT, SIG_DFL);
    Install(SIGTERM, SIG_DFL);
}

bool TakeInterruptRequest() { return requested.exchange(0, std::memory_order_relaxed) != 0; }

int InterruptSignal() { return caughtSignal.load(std::memory_order_relaxed); }

int InterruptDescriptor() { return wakeRead; }

int ExitCodeAfterInterrupt(int Code) {
    const int signal = caughtSignal.load(std::memory_order_relaxed);
    return signal != 0 ? 128 + signal : Code;
}

}  // namespace vornc
