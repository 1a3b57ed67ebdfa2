#pragma once
// The routines of the operation kinds 0 to 13, and the evaluation of a compiled list.

#include "Arithmetic.h"
#include "ExactDouble.h"
#include "OperationRecord.h"

namespace vorn::calc {

// The routine bound to a record of kind 0 to 13 after a successful compilation.
OperationRoutine RoutineOfKind(std::uint8_t kind);

// a * a: the square kind, also the function SQR.
void SquareRoutine(const OperationRecord& Operation);

// Runs every record once, in list order; the value is the last record's result cell.
// The four basic kinds run inline, in double arithmetic when that gives the same double as the
// extended step, the others through their routine.
inline Extended Evaluate(const OperationRecord* first, const OperationRecord* last,
                         const double* result) {
    for (; first != last; ++first) {
        const OperationRecord& op = *first;
        double fast;
        switch (op.Kind) {
            case kindSum:
                if (TrySum(*op.Operand1, *op.Operand2, fast)) [[likely]] {
                    *op.Result = fast;
                    break;
                }
                StoreResult(op.Result, Extended(*op.Operand1) + Extended(*op.Operand2), op.Operand1,
                            op.Operand2);
                break;
            case kindDifference:
                if (TrySum(*op.Operand1, -*op.Operand2, fast)) [[likely]] {
                    *op.Result = fast;
                    break;
                }
                StoreResult(op.Result, Extended(*op.Operand1) - Extended(*op.Operand2), op.Operand1,
                            op.Operand2);
                break;
            case kindProduct:
                if (TryProduct(*op.Operand1, *op.Operand2, fast)) [[likely]] {
                    *op.Result = fast;
                    break;
                }
                StoreResult(op.Result, Extended(*op.Operand1) * Extended(*op.Operand2), op.Operand1,
                            op.Operand2);
                break;
            case kindQuotient:
                if (TryQuotient(*op.Operand1, *op.Operand2, fast)) [[likely]] {
                    *op.Result = fast;
                    break;
                }
                StoreResult(op.Result, Divide(*op.Operand1, *op.Operand2), op.Operand1, op.Operand2);
                break;
            case kindNegation:
                *op.Result = -*op.Operand1;  // exact, and no value makes it fail
                break;
            case kindSquare:
                if (TryProduct(*op.Operand1, *op.Operand1, fast)) [[likely]] {
                    *op.Result = fast;
                    break;
                }
                op.Routine(op);
                break;
            case kindVariable:
            case kindNumber:
                break;
            default:
                op.Routine(op);
        }
    }
    return *result;
}

}  // namespace vorn::calc
