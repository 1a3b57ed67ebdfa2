// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table reader and writer as Vorn had them before it read quotes across line ends: the reference that the
// differential test holds the present reader to on tables that have always read back.
// A line runs up to the next CR (an LF after it belongs to the line end, any other LF stays in the
// text); the delimiter is the candidate with the same, highest lone count in the first two lines; a
// field opening with a quote runs to the next lone quote.
#include <string>
#include <string_view>

#include "documents/RecordTable.h"

namespace vorn::legacy {

char DetectDelimiter(std::string_view Text);
int ReadTableText(RecordTable& Table, std::string_view Text);
std::string TableFileText(const RecordTable& Table);

}  // namespace vorn::legacy
