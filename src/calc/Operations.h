// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The routines of the operation kinds 0 to 13, and the extended steps of the fast paths.

#include "Arithmetic.h"
#include "ExactDouble.h"
#include "OperationRecord.h"

namespace vorn::calc {

// The routine bound to a record of kind 0 to 13 after a successful compilation.
OperationRoutine RoutineOfKind(std::uint8_t kind);

// a * a: the square kind, also the function SQR.
void SquareRoutine(const OperationRecord& Operation);

// The extended step of a record of the four basic kinds, out of line: the rare case where
// the double arithmetic is not known to give the same double, or an error.
double ExtendedBasicStep(const OperationRecord& Operation, double a, double b);

// The same for a square whose double product is not known to be the extended step's.
double ExtendedSquareStep(const OperationRecord& Operation, double a);

inline bool IsBasicKind(std::uint8_t kind) { return kind >= kindSum && kind <= kindQuotient; }

}  // namespace vorn::calc
