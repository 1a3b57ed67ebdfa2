// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answer lines read from a descriptor (stdin) in bounded memory: a line that never ends (stdin from
// /dev/zero) costs no more than the longest answer, and a wait for input ends at Ctrl+C.
#include <cstddef>
#include <string>

namespace vornc {

class InputLineReader {
public:
    enum class Outcome {
        Line,         // a line, without its LF and a CR before it
        TooLong,      // a line longer than the longest answer, read to its end
        EndOfInput,   // nothing more to read (or a read error)
        Interrupted,  // a signal stopped the wait
    };

    // InterruptFd becomes readable when the wait must end; -1 for none.
    InputLineReader(int Fd, int InterruptFd, std::size_t LongestLine);

    // The last line of the input counts although no line end follows it.
    Outcome ReadLine(std::string& Line);

private:
    // Waits for bytes; false at a signal.
    bool WaitForInput();

    int fd_;
    int interruptFd_;
    std::size_t longest_;
    char buffer_[4096];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace vornc
