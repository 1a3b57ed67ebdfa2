// SPDX-License-Identifier: GPL-3.0-or-later
#include "Interrupts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vornc {
namespace {

// Signal state shared by the handler and the run: the handler sets two flags and writes a byte to
// a pipe, which wakes a poll on the read end. requested can be taken and cleared, while
// caughtSignal keeps the first signal for the exit code.
volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t caughtSignal = 0;
int wakeRead = -1;
int wakeWrite = -1;

extern "C" void OnInterrupt(int signal) {
    // The write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    requested = 1;
    if (caughtSignal == 0) caughtSignal = signal;
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, &byte, 1);
    }
    errno = savedErrno;
}

// SA_RESETHAND restores the default action per signal: a SIGTERM after a SIGINT is still caught
// once.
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
    // The pipe is made before the handlers are installed and kept for later calls; if it fails,
    // the descriptor stays -1. Being non-blocking, a full pipe cannot hang the handler.
    if (wakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = ends[0];
            wakeWrite = ends[1];
        }
    }
    requested = 0;
    Install(SIGINT, OnInterrupt);
    Install(SIGTERM, OnInterrupt);
}

void RestoreInterrupts() {
    Install(SIGINT, SIG_DFL);
    Install(SIGTERM, SIG_DFL);
}

bool TakeInterruptRequest() {
    if (!requested) return false;
    requested = 0;
    return true;
}

int InterruptSignal() { return caughtSignal; }

int InterruptDescriptor() { return wakeRead; }

int ExitCodeAfterInterrupt(int Code) { return caughtSignal != 0 ? 128 + caughtSignal : Code; }

}  // namespace vornc
