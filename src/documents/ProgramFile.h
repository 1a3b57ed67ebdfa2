// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program files: plain text, one editor line per text line, CR LF after every line, bytes as they stand.
#include <string>
#include <string_view>
#include <vector>

#include "documents/FileError.h"

namespace vorn {

// Reads the whole file. Lines end at CR LF, a CR alone or an LF alone; a NUL ends the text; a line
// end at the very end adds no line; an empty file gives no lines. Raises EFileError.
std::vector<std::string> ReadProgramFile(const std::string& Path);
// Creates or replaces the file: every line, the last one included, followed by CR LF. Written to a
// temporary file in the same folder that replaces the old one only when complete; on any failure the
// old file stays as it was. Raises EFileError.
void WriteProgramFile(const std::string& Path, const std::vector<std::string>& Lines);

// The same rules over bytes held in memory.
std::vector<std::string> SplitProgramText(std::string_view Bytes);
std::string JoinProgramLines(const std::vector<std::string>& Lines);

}  // namespace vorn
