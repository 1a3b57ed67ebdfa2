// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --check PROGRAM...: the lines the line-kind rules run otherwise than they read, in the
// form compilers use, so that editors and CI read them.
#include <string>

#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "Diagnostics.h"
#include "interpreter/ProgramCheck.h"

namespace vornc {

std::string WarningLine(const std::string& path, const vorn::ProgramWarning& warning) {
    return PrintableText(PlaceName(path)) + ":" + std::to_string(warning.line + 1) + ":" +
           std::to_string(warning.column) + ": warning: " + PrintableText(warning.text) + " [" +
           std::string(vorn::WarningKindName(warning.kind)) + "]";
}

bool LoadProgram(const Options& options, std::string& text) {
    if (!LoadProgram(options.programPath, text)) return false;
    if (options.warnings)
        for (const vorn::ProgramWarning& warning : vorn::CheckProgram(text))
            ReportLine(WarningLine(options.programPath, warning));
    return true;
}

int CheckCommand(const Options& options) {
    bool warned = false, unreadable = false;
    for (const std::string& path : options.checkPaths) {
        std::string text;
        if (!LoadProgram(path, text)) {
            unreadable = true;
            continue;
        }
        for (const vorn::ProgramWarning& warning : vorn::CheckProgram(text)) {
            WriteOutput(WarningLine(path, warning) + "\n");
            warned = true;
        }
    }
    if (unreadable) return kExitUsage;
    return warned ? kExitFailed : kExitReady;
}

}  // namespace vornc
