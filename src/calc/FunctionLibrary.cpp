// SPDX-License-Identifier: GPL-3.0-or-later
#include "FunctionLibrary.h"

#include <array>
#include <cmath>

#include "Arithmetic.h"
#include "Operations.h"
#include "RandomGenerator.h"

namespace vorn::calc {
namespace {

// Computes the calculator's named functions and lists them in two tables, one per argument count.
// Each routine here reads its operands through the pointers of the operation record. It then
// either passes the computed value to a store helper together with those operands, or writes the
// result cell directly when the outcome is a choice, a fixed value or a plain draw. The routines
// keep no state of their own; the random ones advance the generator that the record points to. The
// lookup at the end searches the same tables by routine address.
constexpr Extended extendedPi = 3.14159265358979323846264338327950288L;
constexpr Extended extendedTwoPi = 6.28318530717958647692528676655900577L;
constexpr Extended twoOverPi = 0.63661977236758134308L;  // the period of PH is 2/pi
constexpr double halfPi = 1.5707963267948966;

double Argument1(const OperationRecord& op) { return *op.Operand1; }
// Only for routines of the two-argument table: Operand2 is null by default and is read here
// without a test.
double Argument2(const OperationRecord& op) { return *op.Operand2; }
void Store1(const OperationRecord& op, Extended value) { Store(op.Result, value, *op.Operand1); }
void StoreDouble1(const OperationRecord& op, double value) { StoreDouble(op.Result, value, *op.Operand1); }
void Store2(const OperationRecord& op, Extended value) {
    Store(op.Result, value, *op.Operand1, *op.Operand2);
}

// The circular functions, the arctangent, e^x and the logarithms run in double precision:
// their results are rounded to a double anyway, and their error cases are the same.
void Tan(const OperationRecord& op) { StoreDouble1(op, std::tan(Argument1(op))); }
void Sin(const OperationRecord& op) { StoreDouble1(op, std::sin(Argument1(op))); }
void Cos(const OperationRecord& op) { StoreDouble1(op, std::cos(Argument1(op))); }
void ArcTan(const OperationRecord& op) { StoreDouble1(op, std::atan(Argument1(op))); }
// At x = 0 the tangent is 0, so the zero divisor reaches Divide, which has to deal with it.
void Cotan(const OperationRecord& op) { Store1(op, Divide(1, std::tan(Argument1(op)))); }
void Exp(const OperationRecord& op) { StoreDouble1(op, std::exp(Argument1(op))); }

// The two exponentials stay extended, so SINH(710) is finite although e^710 is beyond a double.
void Sinh(const OperationRecord& op) {
    const Extended x = Argument1(op);
    Store1(op, (std::exp(x) - std::exp(-x)) * 0.5L);
}
void Cosh(const OperationRecord& op) {
    const Extended x = Argument1(op);
    Store1(op, (std::exp(x) + std::exp(-x)) * 0.5L);
}

void Ln(const OperationRecord& op) {
    const double x = Argument1(op);
    CheckLogarithmArgument(x);
    StoreDouble1(op, std::log(x));
}
void Log10(const OperationRecord& op) {
    const double x = Argument1(op);
    CheckLogarithmArgument(x);
    StoreDouble1(op, std::log10(x));
}
void Log2(const OperationRecord& op) {
    const double x = Argument1(op);
    CheckLogarithmArgument(x);
    StoreDouble1(op, std::log2(x));
}

void Sqrt(const OperationRecord& op) {
    const double x = Argument1(op);
    // Negative zero and NaN are not below 0, so both pass on to the square root.
    if (x < 0) RaiseInvalidOp();
    Store1(op, std::sqrt(Extended(x)));
}

void Abs(const OperationRecord& op) { StoreDouble1(op, std::fabs(Argument1(op))); }
void Trunc(const OperationRecord& op) { Store1(op, std::trunc(Extended(Argument1(op)))); }

void Ceil(const OperationRecord& op) {
    const Extended x = Argument1(op);
    // Only a positive fraction moves the result up: 2.3 leaves 0.3 and gives trunc(3.3) = 3, while
    // -2.3 leaves -0.3 and gives -2.
    Store1(op, x - std::trunc(x) > 0 ? std::trunc(x + 1) : std::trunc(x));
}
void Floor(const OperationRecord& op) {
    const Extended x = Argument1(op);
    // The mirror case: -2.3 leaves -0.3 and gives trunc(-3.3) = -3, while 2.3 gives 2.
    Store1(op, x - std::trunc(x) < 0 ? std::trunc(x - 1) : std::trunc(x));
}

void Heav(const OperationRecord& op) { *op.Result = Argument1(op) >= 0 ? 1.0 : 0.0; }
void Sign(const OperationRecord& op) {
    const double x = Argument1(op);
    *op.Result = x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
}
void Zero(const OperationRecord& op) { *op.Result = Argument1(op) == 0 ? 0.0 : 1.0; }

// The phase of x within the period 2/pi, scaled to the range of one turn.
void Ph(const OperationRecord& op) {
    const double t = static_cast<double>(Extended(Argument1(op)) / twoOverPi);
    // llrint has no defined result outside the 64-bit range, so such a quotient is refused first.
    // The upper bound is exclusive because 2^63 itself does not fit. The negated test also refuses
    // NaN, which fails both comparisons.
    if (!(t >= -0x1.0p63 && t < 0x1.0p63)) RaiseInvalidOp();
    const std::int64_t n = std::llrint(t);  // ties to even in the default rounding mode
    // Subtracting the nearest whole number leaves -0.5 to 0.5 of a period, so the result lies
    // between -pi and pi. For x = 1, t is about 1.5708 and n is 2, which gives -0.4292 * 2pi,
    // about -2.697. Ties go to the even n: t = 0.5 gives pi, t = 1.5 gives -pi.
    Store1(op, (Extended(t) - Extended(n)) * extendedTwoPi);
}

void Rnd(const OperationRecord& op) {
    const Extended whole = std::trunc(Extended(Argument1(op)));
    // A draw is taken even when the whole part is 0, so the generator advances on each call. A
    // negative argument gives results of zero or below.
    Store1(op, whole * op.Random->Next());
}
void Random(const OperationRecord& op) { *op.Result = op.Random->Next(); }

// A comparison with NaN is false, so MAX then returns its first argument and MIN its second.
void Max(const OperationRecord& op) {
    const double x = Argument1(op), y = Argument2(op);
    *op.Result = x < y ? y : x;
}
void Min(const OperationRecord& op) {
    const double x = Argument1(op), y = Argument2(op);
    *op.Result = x < y ? x : y;
}
// Arguments that cannot be ordered (a NaN) compare as 0, like equal ones.
void Compare(const OperationRecord& op) {
    const double x = Argument1(op), y = Argument2(op);
    *op.Result = x < y ? -1.0 : (x > y ? 1.0 : 0.0);
}
void PowerFunction(const OperationRecord& op) { Store2(op, Power(Argument1(op), Argument2(op))); }
void IntPowerFunction(const OperationRecord& op) {
    Store2(op, IntPower(Argument1(op), IntegerPowerExponent(Argument2(op))));
}

// The logarithm of y to the base x.
void LogN(const OperationRecord& op) {
    const Extended base = Argument1(op), x = Argument2(op);
    // The number is checked before the base, so its error comes first when both are bad. LOGN(2,8)
    // divides log2(8) = 3 by log2(2) = 1. A base of 1 has the logarithm 0 and hands Divide a zero
    // divisor.
    CheckLogarithmArgument(x);
    const Extended numerator = std::log2(x);
    CheckLogarithmArgument(base);
    Store2(op, Divide(numerator, std::log2(base)));
}

// The angle of the point (x, y), between -pi/2 and 3pi/2.
void Arg(const OperationRecord& op) {
    const Extended x = Argument1(op), y = Argument2(op);
    // The arctangent of y / x cannot tell opposite quadrants apart, so points with negative x are
    // turned by pi: (-1,-1) gives pi/4 + pi = 5pi/4. The last branch avoids dividing by zero;
    // there the origin gets -pi/2, as y is not above 0.
    if (x > 0) {
        Store2(op, std::atan(y / x));
    } else if (x < 0) {
        Store2(op, std::atan(y / x) + extendedPi);
    } else {
        *op.Result = y > 0 ? halfPi : -halfPi;
    }
}

// The array size must match the entries: a smaller count does not compile, a larger one leaves
// entries with an empty name and a null routine.
constexpr std::array<FunctionEntry, 24> oneArgument = {{
    {"TAN", Tan, "TAN(x)", "tangent of x, x in radians"},
    {"SIN", Sin, "SIN(x)", "sine of x, x in radians"},
    {"COS", Cos, "COS(x)", "cosine of x, x in radians"},
    {"SINH", Sinh, "SINH(x)", "hyperbolic sine of x"},
    {"COSH", Cosh, "COSH(x)", "hyperbolic cosine of x"},
    {"ARCTAN", ArcTan, "ARCTAN(x)", "arc tangent of x, between -pi/2 and pi/2"},
    {"COTAN", Cotan, "COTAN(x)", "cotangent of x (1 / tan x), x in radians"},
    {"EXP", Exp, "EXP(x)", "e to the power x"},
    {"LN", Ln, "LN(x)", "natural logarithm of x"},
    {"LOG10", Log10, "LOG10(x)", "logarithm of x to base 10"},
    {"LOG2", Log2, "LOG2(x)", "logarithm of x to base 2"},
    {"SQR", SquareRoutine, "SQR(x)", "square of x"},
    {"SQRT", Sqrt, "SQRT(x)", "square root of x"},
    {"ABS", Abs, "ABS(x)", "magnitude of x"},
    {"TRUNC", Trunc, "TRUNC(x)", "x without its fractional part, toward zero"},
    {"INT", Trunc, "INT(x)", "x without its fractional part, toward zero (as TRUNC)"},
    {"CEIL", Ceil, "CEIL(x)", "x rounded up to a whole number"},
    {"FLOOR", Floor, "FLOOR(x)", "x rounded down to a whole number"},
    {"HEAV", Heav, "HEAV(x)", "1 when x is 0 or more, otherwise 0"},
    {"SIGN", Sign, "SIGN(x)", "-1, 0 or 1 by the sign of x"},
    {"ZERO", Zero, "ZERO(x)", "0 when x is 0, otherwise 1"},
    {"PH", Ph, "PH(x)", "x reduced to a phase of the period 2/pi, scaled to one turn"},
    {"RND", Rnd, "RND(x)", "INT(x) times a random number from 0 up to 1"},
    {"RANDOM", Random, "RANDOM(x)", "a random number from 0 up to 1 (x is not used)"},
}};

constexpr std::array<FunctionEntry, 7> twoArgument = {{
    {"MAX", Max, "MAX(x,y)", "the larger of x and y"},
    {"MIN", Min, "MIN(x,y)", "the smaller of x and y"},
    {"COMPARE", Compare, "COMPARE(x,y)", "-1 when x < y, 1 when x > y, otherwise 0"},
    {"POWER", PowerFunction, "POWER(x,y)", "x to the power y"},
    {"INTPOWER", IntPowerFunction, "INTPOWER(x,n)", "x to the whole power n (n truncated toward zero)"},
    {"LOGN", LogN, "LOGN(b,y)", "logarithm of y to base b"},
    {"ARG", Arg, "ARG(x,y)", "angle of the point (x, y), between -pi/2 and 3pi/2"},
}};

}  // namespace

std::span<const FunctionEntry> OneArgumentFunctions() { return oneArgument; }
std::span<const FunctionEntry> TwoArgumentFunctions() { return twoArgument; }

bool GivesSameValueForSameArguments(OperationRoutine routine) {
    // The drawing routines stand in the table too, so they must be ruled out before the search.
    if (routine == nullptr || routine == Rnd || routine == Random) return false;
    for (const FunctionEntry& entry : oneArgument)
        if (entry.routine == routine) return true;
    for (const FunctionEntry& entry : twoArgument)
        if (entry.routine == routine) return true;
    return false;
}

}  // namespace vorn::calc
