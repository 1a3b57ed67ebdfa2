#pragma once
// The functions of one and of two arguments that the calculator registers, in their order.
#include <span>
#include <string_view>

#include "OperationRecord.h"

namespace vorn::calc {

struct FunctionEntry {
    std::string_view name;
    OperationRoutine routine;
};

std::span<const FunctionEntry> OneArgumentFunctions();  // "TAN" to "RANDOM"
std::span<const FunctionEntry> TwoArgumentFunctions();  // "MAX" to "ARG"

}  // namespace vorn::calc
