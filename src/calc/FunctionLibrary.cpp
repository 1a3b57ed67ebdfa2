#include "FunctionLibrary.h"

#include <array>
#include <cmath>

#include "Arithmetic.h"
#include "Operations.h"
#include "RandomGenerator.h"

namespace vorn::calc {
namespace {

constexpr Extended extendedPi = 3.14159265358979323846264338327950288L;
constexpr Extended extendedTwoPi = 6.28318530717958647692528676655900577L;
constexpr Extended twoOverPi = 0.63661977236758134308L;  // the period of PH is 2/pi
constexpr double halfPi = 1.5707963267948966;

double Argument1(const OperationRecord& op) { return *op.Operand1; }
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
    if (x < 0) RaiseInvalidOp();
    Store1(op, std::sqrt(Extended(x)));
}

void Abs(const OperationRecord& op) { StoreDouble1(op, std::fabs(Argument1(op))); }
void Trunc(const OperationRecord& op) { Store1(op, std::trunc(Extended(Argument1(op)))); }

void Ceil(const OperationRecord& op) {
    const Extended x = Argument1(op);
    Store1(op, x - std::trunc(x) > 0 ? std::trunc(x + 1) : std::trunc(x));
}
void Floor(const OperationRecord& op) {
    const Extended x = Argument1(op);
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
    if (!(t >= -0x1.0p63 && t < 0x1.0p63)) RaiseInvalidOp();
    const std::int64_t n = std::llrint(t);  // ties to even in the default rounding mode
    Store1(op, (Extended(t) - Extended(n)) * extendedTwoPi);
}

void Rnd(const OperationRecord& op) {
    const Extended whole = std::trunc(Extended(Argument1(op)));
    Store1(op, whole * op.Random->Next());
}
void Random(const OperationRecord& op) { *op.Result = op.Random->Next(); }

void Max(const OperationRecord& op) {
    const double x = Argument1(op), y = Argument2(op);
    *op.Result = x < y ? y : x;
}
void Min(const OperationRecord& op) {
    const double x = Argument1(op), y = Argument2(op);
    *op.Result = x < y ? x : y;
}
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
    CheckLogarithmArgument(x);
    const Extended numerator = std::log2(x);
    CheckLogarithmArgument(base);
    Store2(op, Divide(numerator, std::log2(base)));
}

// The angle of the point (x, y), between -pi/2 and 3pi/2.
void Arg(const OperationRecord& op) {
    const Extended x = Argument1(op), y = Argument2(op);
    if (x > 0) {
        Store2(op, std::atan(y / x));
    } else if (x < 0) {
        Store2(op, std::atan(y / x) + extendedPi);
    } else {
        *op.Result = y > 0 ? halfPi : -halfPi;
    }
}

constexpr std::array<FunctionEntry, 24> oneArgument = {{
    {"TAN", Tan},     {"SIN", Sin},       {"COS", Cos},     {"SINH", Sinh},
    {"COSH", Cosh},   {"ARCTAN", ArcTan}, {"COTAN", Cotan}, {"EXP", Exp},
    {"LN", Ln},       {"LOG10", Log10},   {"LOG2", Log2},   {"SQR", SquareRoutine},
    {"SQRT", Sqrt},   {"ABS", Abs},       {"TRUNC", Trunc}, {"INT", Trunc},
    {"CEIL", Ceil},   {"FLOOR", Floor},   {"HEAV", Heav},   {"SIGN", Sign},
    {"ZERO", Zero},   {"PH", Ph},         {"RND", Rnd},     {"RANDOM", Random},
}};

constexpr std::array<FunctionEntry, 7> twoArgument = {{
    {"MAX", Max},
    {"MIN", Min},
    {"COMPARE", Compare},
    {"POWER", PowerFunction},
    {"INTPOWER", IntPowerFunction},
    {"LOGN", LogN},
    {"ARG", Arg},
}};

}  // namespace

std::span<const FunctionEntry> OneArgumentFunctions() { return oneArgument; }
std::span<const FunctionEntry> TwoArgumentFunctions() { return twoArgument; }

}  // namespace vorn::calc
