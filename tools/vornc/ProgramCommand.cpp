#include <cstdio>
#include "Commands.h"
int vornc::ProgramCommand(const std::string&) {
    std::fputs("vornc: programs are not run yet\n", stderr);
    return 2;
}
