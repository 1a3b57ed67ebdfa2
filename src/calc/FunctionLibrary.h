// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions of one and of two arguments that the calculator registers, in their order: the one
// table of the library, which the editor's completion and hints and the help are checked against.
#include <span>
#include <string_view>

#include "OperationRecord.h"

namespace vorn::calc {

struct FunctionEntry {
    std::string_view name;
    OperationRoutine routine;
    std::string_view signature;    // "SIN(x)": the name with its arguments
    std::string_view description;  // one line: "sine of x, x in radians"
};

std::span<const FunctionEntry> OneArgumentFunctions();  // "TAN" to "RANDOM"
std::span<const FunctionEntry> TwoArgumentFunctions();  // "MAX" to "ARG"

// A routine of the library whose value and error depend on its arguments alone: every one but
// RND and RANDOM, which draw. A routine the library does not hold is not known to.
bool GivesSameValueForSameArguments(OperationRoutine routine);

}  // namespace vorn::calc
