#include <cstdio>
#include "Commands.h"
int vornc::EvalCommand(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {
    std::fputs("vornc: --eval is not built yet\n", stderr);
    return 2;
}
