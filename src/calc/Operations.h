#pragma once
// The routines of the operation kinds 0 to 13, and the evaluation of a compiled list.
#include <span>

#include "Arithmetic.h"
#include "OperationRecord.h"

namespace vorn::calc {

// The routine bound to a record of kind 0 to 13 after a successful compilation.
OperationRoutine RoutineOfKind(std::uint8_t kind);

// a * a: the square kind, also the function SQR.
void SquareRoutine(const OperationRecord& Operation);

// Runs every record once, in list order; the value is the last record's result cell.
// The common arithmetic kinds run inline, the others through their routine.
inline Extended Evaluate(std::span<const OperationRecord> operations) {
    for (const OperationRecord& op : operations) {
        switch (op.Kind) {
            case kindSum: {
                const double a = *op.Operand1, b = *op.Operand2;
                Store(op.Result, Extended(a) + Extended(b), a, b);
                break;
            }
            case kindDifference: {
                const double a = *op.Operand1, b = *op.Operand2;
                Store(op.Result, Extended(a) - Extended(b), a, b);
                break;
            }
            case kindProduct: {
                const double a = *op.Operand1, b = *op.Operand2;
                Store(op.Result, Extended(a) * Extended(b), a, b);
                break;
            }
            case kindQuotient: {
                const double a = *op.Operand1, b = *op.Operand2;
                Store(op.Result, Divide(a, b), a, b);
                break;
            }
            case kindVariable:
            case kindNumber:
                break;
            default:
                op.Routine(op);
        }
    }
    return operations.back().Result[0];
}

}  // namespace vorn::calc
