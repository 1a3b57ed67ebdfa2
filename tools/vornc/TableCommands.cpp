#include <cstdio>
#include "Commands.h"
int vornc::RecordCommand(const std::string&, long, const std::string&) {
    std::fputs("vornc: --record is not built yet\n", stderr);
    return 2;
}
int vornc::TableCommand(const std::string&, const std::string&, const std::string&) {
    std::fputs("vornc: --table is not built yet\n", stderr);
    return 2;
}
