// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of vornc --chart is drawn by vornc-chart, a program of its own: vornc links no GUI
// library and starts as quickly as a small tool, and only a run with --chart loads Qt. vornc-chart
// lies beside vornc in the build tree and in libexec/vorn of an installation.
#include <string>
#include <vector>

namespace vornc {

// Runs vornc-chart OUT with the values on its stdin, one a line, and waits for it. It reports its
// own errors on stderr ("vornc: cannot write the chart OUT: ..."); false when it could not be
// started or did not write the picture.
bool DrawChart(const std::vector<double>& values, const std::string& chartPath);

}  // namespace vornc
