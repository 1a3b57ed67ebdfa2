// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chunk of a table's records read into a table of its own: by the table reader's own rules, with
// the delimiter the table decided once, as a table of the header line, the table's second line and
// the chunk's lines; the second line's copy is then dropped from all chunks but the first.
#include <string>
#include <string_view>

#include "documents/RecordTable.h"

namespace vornc {

// Reads a chunk into a fresh table: Prefix (the header and second lines of the table, each followed
// by CR LF; empty for the chunk that begins with them itself), then Lines, split with the table's
// delimiter (a chunk's own first lines could suggest another). The prefix's second line counts
// towards the chunk's width and is then dropped. Gives the chunk's records.
int ReadChunk(vorn::RecordTable& table, std::string_view prefix, std::string_view lines, char delimiter);

}  // namespace vornc
