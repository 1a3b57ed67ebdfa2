// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vornc --chart OUT.png|OUT.svg PROGRAM.kcp: runs the program as vornc PROGRAM.kcp does and then
// writes the chart of the values it printed, as the Chart page draws them against their index,
// without a display.
#include "Options.h"

namespace vornc {

int ChartCommand(const Options& options);

}  // namespace vornc
