// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+C (SIGINT) and SIGTERM stop a run instead of killing the process: the first one asks the run
// to stop, and the process then ends with its status and the exit code of that signal (130, 143).
// A second one takes the default way out. Blocking reads are not restarted after the signal, and a
// descriptor becomes readable, so a read that waits for input can wait for the signal as well.
namespace vornc {

void CatchInterrupts();
void RestoreInterrupts();

// Takes the request: true once after each signal.
bool TakeInterruptRequest();
// The first signal caught, or 0.
int InterruptSignal();
// Readable once a signal has been caught.
int InterruptDescriptor();

// 128 + the signal when one was caught, else Code.
int ExitCodeAfterInterrupt(int Code);

}  // namespace vornc
