// SPDX-License-Identifier: GPL-3.0-or-later
// The function library as the calculator registers it.
#include "calc/FunctionLibrary.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

std::vector<FunctionInfo> Functions() {
    std::vector<FunctionInfo> functions;
    // The argument count is not read from the entry but follows from the list it stands in. Names
    // and texts are copied into strings, so the result does not depend on the library's tables.
    // Functions of one argument come first.
    auto add = [&](std::span<const calc::FunctionEntry> entries, int arguments) {
        for (const calc::FunctionEntry& entry : entries)
            functions.push_back({std::string(entry.name), arguments, std::string(entry.signature),
                                 std::string(entry.description)});
    };
    add(calc::OneArgumentFunctions(), 1);
    add(calc::TwoArgumentFunctions(), 2);
    return functions;
}

}  // namespace vorn::api
