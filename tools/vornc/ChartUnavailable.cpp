// vornc --chart in a build without Qt Charts.
#include <cstdio>

#include "ChartCommand.h"

int vornc::ChartCommand(const std::string&, const std::string&) {
    std::fputs("vornc: --chart needs vornc built with Qt Charts (Debian: qt6-charts-dev qt6-svg-dev)\n", stderr);
    return 2;
}
