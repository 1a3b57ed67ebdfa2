// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// stdout, checked: output that did not arrive is never reported as success. The first failed write
// is remembered; the end of the process flushes and closes stdout and reports any failure as
// "vornc: write error: TEXT" with exit code 2. A reader that went away (a closed pipe, as with
// "| head -1") ends the process quietly, as SIGPIPE does.
#include <cstddef>
#include <string_view>

#include "documents/ShortBytes.h"

namespace vornc {

// Gives false once any write to stdout has failed.
bool WriteOutput(std::string_view bytes);
// The text and a line end "\n".
inline bool WriteOutputLine(std::string_view text);
bool FlushOutput();
bool OutputFailed();

// Flushes and closes stdout; gives exitCode, or 2 after the message when output was lost.
int FinishOutput(int exitCode);

namespace detail {

// The free end of the block that gathers short writes, and the room left in it. There is no room
// while stdout is not yet looked at, is a terminal (which gets every write at once) or has failed:
// every write then takes the full path.
struct GatheredRoom {
    char* end;
    std::size_t room;
};
extern GatheredRoom gatheredRoom;

bool WriteOutputLineFully(std::string_view text);

}  // namespace detail

// A PRINT line of 4 to 16 bytes into the block in two moves of a fixed size that overlap, with no
// call; anything else by the full path.
inline bool WriteOutputLine(std::string_view text) {
    detail::GatheredRoom& gathered = detail::gatheredRoom;
    const std::size_t n = text.size();
    if (n >= 4 && n <= 16 && n < gathered.room) {
        char* to = gathered.end;
        vorn::CopyShortBytes(to, text);
        to[n] = '\n';
        gathered.end += n + 1;
        gathered.room -= n + 1;
        return true;
    }
    return detail::WriteOutputLineFully(text);
}

}  // namespace vornc
