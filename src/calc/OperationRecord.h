// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One compiled operation of an expression, and the kinds of operation.
#include <cstdint>

namespace vorn::calc {

class RandomGenerator;
struct OperationRecord;

// Computes one operation: reads the operand cells, writes the result cell, raises on error.
using OperationRoutine = void (*)(const OperationRecord& Operation);

enum OperationKind : std::uint8_t {
    kindVariable = 0,
    kindNumber = 1,
    kindNegation = 2,
    kindSum = 3,
    kindDifference = 4,
    kindProduct = 5,
    kindQuotient = 6,
    kindRemainder = 7,
    kindIntegerQuotient = 8,
    kindIntegerPower = 9,
    kindGeneralPower = 10,
    kindSquare = 11,
    kindCube = 12,
    kindFourthPower = 13,
    kindFunction1 = 14,
    kindFunction2 = 15,
};
inline constexpr int operationKindCount = 16;

// Operand cells belong to the calculator (variables) or to the compiled form (constants and
// the results of deeper operations); the result cell belongs to the compiled form.
struct OperationRecord {
    const double* Operand1 = nullptr;
    const double* Operand2 = nullptr;
    double* Result = nullptr;
    OperationRoutine Routine = nullptr;
    RandomGenerator* Random = nullptr;  // the calculator's generator, for RND and RANDOM
    std::uint8_t Kind = kindVariable;
};

}  // namespace vorn::calc
