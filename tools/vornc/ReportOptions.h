// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options that change what vornc reports beside a run, not the run: --chart OUT.png|OUT.svg
// writes the chart of the values the program printed, --quiet leaves out the progress bar that
// --table shows over a terminal.
#include <string>

namespace vornc {

struct ReportOptions {
    std::string chartPath;  // empty: no chart
    bool quiet = false;
};

// Takes one of these options by its long name (without "--") and its value (nullptr for one that
// takes none). Gives the usage error's text, empty when the option was taken.
std::string TakeReportOption(const std::string& name, const char* value, ReportOptions& options);

}  // namespace vornc
