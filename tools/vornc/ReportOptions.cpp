// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportOptions.h"

namespace vornc {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

}  // namespace

std::string TakeReportOption(const std::string& name, const char* value, ReportOptions& options) {
    if (name == "quiet") {
        options.quiet = true;
        return {};
    }
    if (name == "chart") {
        const std::string path = value ? value : "";
        // The picture's kind follows the name, so a typing error cannot give the wrong kind.
        if (!EndsWith(path, ".png") && !EndsWith(path, ".svg")) return "--chart needs a file name ending in .png or .svg";
        options.chartPath = path;
        return {};
    }
    return "unknown option '--" + name + "'";
}

}  // namespace vornc
