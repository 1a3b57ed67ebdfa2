// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics.h"

#include <cstdio>

#include "CheckedOutput.h"

namespace vornc {

// Just the exact path "-" is renamed; "./-" stays as it was given.
std::string PlaceName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

void ReportLine(const std::string& line) {
    FlushOutput();
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace vornc
