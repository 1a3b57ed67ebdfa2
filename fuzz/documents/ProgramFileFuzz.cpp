// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a program file: the lines hold no line-end or NUL byte, they carry every other byte
// of the text in order, and saving them gives a file that reads back as the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ProgramFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    const std::vector<std::string> lines = vorn::SplitProgramText(bytes);

    std::string kept;
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) __builtin_trap();
        kept += line;
    }
    std::string expected;
    for (char c : bytes.substr(0, bytes.find('\0')))
        if (c != '\r' && c != '\n') expected += c;
    if (kept != expected) __builtin_trap();

    const std::string saved = vorn::JoinProgramLines(lines);
    if (vorn::SplitProgramText(saved) != lines) __builtin_trap();
    return 0;
}
