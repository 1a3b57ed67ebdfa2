// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cutting a table file's bytes into blocks of whole records, so that blocks can be read side by side.
// Where a record ends depends on the quotes before it, from the file's first byte on. In a file whose
// every quote opens a field (at a record's start or right after the delimiter), closes one, or stands
// doubled inside one, a byte lies inside quotes exactly when an odd number of quotes precedes it: a
// line end after an even number of them ends a record, and blocks can be cut there from a count of the
// quotes alone. A block then checks that it is such bytes while it reads them (RecordScanner, in
// TableLineReader.h); any other quote (an ordinary byte of an unquoted field, or a field that is still
// open at the block's end) makes the cut unsound, and the caller reads the file in one pass instead.
// A Ctrl+Z, which ends the text, is for the caller to rule out too.
#include <cstddef>
#include <string_view>

#include "documents/TableLineReader.h"

namespace vorn {

// The quotes among the bytes.
std::size_t CountQuotes(std::string_view Bytes);

// Where a block may begin, searching from At on: just after the first line end (a CR LF taken whole)
// that an even number of quotes precedes; QuotesBefore counts the quotes before At. Text.size() when
// there is none.
std::size_t RecordStartFrom(std::string_view Text, std::size_t At, std::size_t QuotesBefore);

}  // namespace vorn
