// SPDX-License-Identifier: GPL-3.0-or-later
#include "Operations.h"

#include <array>
#include <limits>

namespace vorn::calc {
namespace {

// Fills the places of kinds 0 and 1, a variable and a number, which have nothing to compute, so
// that the table in RoutineOfKind can be indexed by the kind itself.
void DoNothing(const OperationRecord&) {}

void Negate(const OperationRecord& op) {
    const double a = *op.Operand1;
    Store(op.Result, -Extended(a), a);
}

// Both operands are widened before the sum, so the arithmetic runs in Extended; Store receives the
// result together with the operands it came from.
void Add(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, Extended(a) + Extended(b), a, b);
}

void Subtract(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, Extended(a) - Extended(b), a, b);
}

void Multiply(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, Extended(a) * Extended(b), a, b);
}

void DivideRoutine(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, Divide(a, b), a, b);
}

// The 64-bit quotient and remainder truncate toward zero. The one quotient beyond the 64-bit
// range, -2^63 DIV -1, gives its true value 2^63 instead of a processor fault.
void IntegerRemainder(const OperationRecord& op) {
    const std::int64_t ta = TruncToInt64(*op.Operand1), tb = TruncToInt64(*op.Operand2);
    // The test is on the truncated divisor, so 0.5 raises just as 0 does. A divisor of -1 is then
    // answered with 0 without dividing, since the lowest 64-bit value % -1 overflows.
    if (tb == 0) RaiseDivByZero();
    *op.Result = tb == -1 ? 0.0 : static_cast<double>(ta % tb);
}

void IntegerQuotient(const OperationRecord& op) {
    const std::int64_t ta = TruncToInt64(*op.Operand1), tb = TruncToInt64(*op.Operand2);
    // The division below relies on this call not returning.
    if (tb == 0) RaiseDivByZero();
    if (tb == -1 && ta == std::numeric_limits<std::int64_t>::min()) {
        *op.Result = 0x1.0p63;
        return;
    }
    *op.Result = static_cast<double>(static_cast<Extended>(ta / tb));
}

void IntegerPowerRoutine(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, IntPower(a, IntegerPowerExponent(b)), a, b);
}

void GeneralPower(const OperationRecord& op) {
    const double a = *op.Operand1, b = *op.Operand2;
    Store(op.Result, Power(a, b), a, b);
}

void Cube(const OperationRecord& op) {
    const Extended a = *op.Operand1;
    Store(op.Result, (a * a) * a, *op.Operand1);
}

// Squares the square, two multiplications instead of three: 3 gives 9, then 81. The intermediate
// square stays in Extended.
void FourthPower(const OperationRecord& op) {
    const Extended a = *op.Operand1;
    const Extended square = a * a;
    Store(op.Result, square * square, *op.Operand1);
}

}  // namespace

void SquareRoutine(const OperationRecord& op) {
    const Extended a = *op.Operand1;
    Store(op.Result, a * a, *op.Operand1);
}

// For the four basic kinds only: the default branch divides, whatever other kind is passed. The
// result is read back from its cell, so the caller gets the double that was stored.
double ExtendedBasicStep(const OperationRecord& op, double a, double b) {
    Extended value;
    switch (op.Kind) {
        case kindSum: value = Extended(a) + Extended(b); break;
        case kindDifference: value = Extended(a) - Extended(b); break;
        case kindProduct: value = Extended(a) * Extended(b); break;
        default: value = Divide(a, b); break;
    }
    Store(op.Result, value, a, b);
    return *op.Result;
}

double ExtendedSquareStep(const OperationRecord& op, double a) {
    Store(op.Result, Extended(a) * Extended(a), a);
    return *op.Result;
}

// The position in the table is the kind, so its order must follow OperationKind; the assertion
// checks only the count. The function kinds 14 and 15 lie past the end and give null.
OperationRoutine RoutineOfKind(std::uint8_t kind) {
    static constexpr std::array<OperationRoutine, kindFunction1> routines = {
        DoNothing,       DoNothing,        Negate,          Add,
        Subtract,        Multiply,         DivideRoutine,   IntegerRemainder,
        IntegerQuotient, IntegerPowerRoutine, GeneralPower, SquareRoutine,
        Cube,            FourthPower,
    };
    static_assert(routines.size() == kindFourthPower + 1, "one routine per kind 0 to 13");
    return kind < routines.size() ? routines[kind] : nullptr;
}

}  // namespace vorn::calc
