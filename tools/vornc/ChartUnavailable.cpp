// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --chart in a build without Qt Charts.
#include <cstdio>

#include "ChartCommand.h"
#include "ConsoleSession.h"

int vornc::ChartCommand(const Options&) {
    std::fputs("vornc: --chart needs vornc built with Qt Charts (Debian: qt6-charts-dev qt6-svg-dev)\n", stderr);
    return kExitUsage;
}
