// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How vornc names places and shows texts in its messages on stderr.
#include <string>
#include <string_view>

#include "documents/PrintableText.h"

namespace vornc {

// A file name as messages show it: "-" is "<stdin>".
std::string PlaceName(const std::string& path);

// The text on one line of a terminal (control characters escaped), as the window writes it too.
using vorn::PrintableText;

// Writes one line to stderr after whatever stdout holds, so that a shared terminal shows both in order.
void ReportLine(const std::string& line);

}  // namespace vornc
