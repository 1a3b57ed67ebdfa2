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

// The extended step of a record of the four basic kinds, out of line: the rare case where
// the double arithmetic is not known to give the same double, or an error.
double ExtendedBasicStep(const OperationRecord& Operation, double a, double b);

// A form that is one operation of the four basic kinds ('X+Y', 'A/2'): no loop, no dispatch
// table, the operands straight from their cells.
inline double EvaluateBasic(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    double value;
    bool exact;
    switch (op.Kind) {
        case kindSum: exact = TrySum(a, b, value); break;
        case kindDifference: exact = TrySum(a, -b, value); break;
        case kindProduct: exact = TryProduct(a, b, value); break;
        default: exact = TryQuotient(a, b, value); break;
    }
    if (!exact) [[unlikely]]
        return ExtendedBasicStep(op, a, b);
    *op.Result = value;
    return value;
}

inline bool IsBasicKind(std::uint8_t kind) { return kind >= kindSum && kind <= kindQuotient; }

// Runs every record once, in list order; the value is the last record's result cell.
// The four basic kinds run inline, in double arithmetic when that gives the same double as the
// extended step, the others through their routine.
inline Extended Evaluate(const OperationRecord* first, const OperationRecord* last,
                         const double* result) {
    // The value an operation has just stored is often an operand of the next one: it is taken
    // from a register instead of being read back from its cell.
    const double* recentCell = nullptr;
    double recent = 0;
    auto load = [&](const double* cell) { return cell == recentCell ? recent : *cell; };
    for (; first != last; ++first) {
        const OperationRecord& op = *first;
        double value;
        switch (op.Kind) {
            case kindSum: {
                const double a = load(op.Operand1), b = load(op.Operand2);
                if (TrySum(a, b, value)) [[likely]]
                    break;
                StoreResult(op.Result, Extended(a) + Extended(b), op.Operand1, op.Operand2);
                value = *op.Result;
                break;
            }
            case kindDifference: {
                const double a = load(op.Operand1), b = load(op.Operand2);
                if (TrySum(a, -b, value)) [[likely]]
                    break;
                StoreResult(op.Result, Extended(a) - Extended(b), op.Operand1, op.Operand2);
                value = *op.Result;
                break;
            }
            case kindProduct: {
                const double a = load(op.Operand1), b = load(op.Operand2);
                if (TryProduct(a, b, value)) [[likely]]
                    break;
                StoreResult(op.Result, Extended(a) * Extended(b), op.Operand1, op.Operand2);
                value = *op.Result;
                break;
            }
            case kindQuotient: {
                const double a = load(op.Operand1), b = load(op.Operand2);
                if (TryQuotient(a, b, value)) [[likely]]
                    break;
                StoreResult(op.Result, Divide(a, b), op.Operand1, op.Operand2);
                value = *op.Result;
                break;
            }
            case kindNegation:
                value = -load(op.Operand1);  // exact, and no value makes it fail
                break;
            case kindSquare: {
                const double a = load(op.Operand1);
                if (TryProduct(a, a, value)) [[likely]]
                    break;
                op.Routine(op);
                value = *op.Result;
                break;
            }
            default:
                op.Routine(op);
                value = *op.Result;
        }
        *op.Result = value;
        recentCell = op.Result;
        recent = value;
    }
    return result == recentCell ? recent : *result;
}

}  // namespace vorn::calc
