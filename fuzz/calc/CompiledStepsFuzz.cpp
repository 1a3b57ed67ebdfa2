// SPDX-License-Identifier: GPL-3.0-or-later
// Any text compiled over variables with any values: the chain of steps that Value runs must give
// what the operations give when computed one after another, each on widened operands with its
// result rounded to a double, the bits of the value and the class of the first error alike.
// The first 16 bytes are the values of X and Y, the next picks the number format, the rest is
// the text.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/EvaluationProgram.h"
#include "calc/Exceptions.h"
#include "calc/FunctionLibrary.h"
#include "calc/Operations.h"
#include "calc/RandomGenerator.h"
#include "calc/ExpressionCompiler.h"

namespace {

using Extended = long double;
using namespace vorn::calc;

struct ReferenceError {
    const char* name;
};

// An extended result stored to a double as the processor does it: a NaN made from operands that
// are no NaN is invalid, an infinity made from finite operands an overflow.
double Stored(Extended value, double a, double b) {
    const double rounded = static_cast<double>(value);
    if (std::isfinite(rounded)) return rounded;
    if (std::isnan(value)) {
        if (std::isnan(a) || std::isnan(b)) return rounded;
        throw ReferenceError{"EInvalidOp"};
    }
    if (std::isinf(value) && (std::isinf(a) || std::isinf(b))) return rounded;
    throw ReferenceError{"EOverflow"};
}

double Quotient(double a, double b) {
    if (b == 0 && !std::isnan(a) && !std::isinf(a))
        throw ReferenceError{a == 0 ? "EInvalidOp" : "EZeroDivide"};
    return Stored(Extended(a) / Extended(b), a, b);
}

// The basic kinds computed here from the operands; every other kind by its own routine.
void RunOperation(const OperationRecord& op) {
    const double a = op.Operand1 ? *op.Operand1 : 0;
    const double b = op.Operand2 ? *op.Operand2 : 0;
    switch (op.Kind) {
        case kindNegation: *op.Result = -a; return;
        case kindSum: *op.Result = Stored(Extended(a) + Extended(b), a, b); return;
        case kindDifference: *op.Result = Stored(Extended(a) - Extended(b), a, b); return;
        case kindProduct: *op.Result = Stored(Extended(a) * Extended(b), a, b); return;
        case kindQuotient: *op.Result = Quotient(a, b); return;
        case kindSquare: *op.Result = Stored(Extended(a) * Extended(a), a, a); return;
        default: op.Routine(op);
    }
}

std::string BitsOf(double value) {
    if (std::isnan(value)) return "NaN";
    return std::to_string(std::bit_cast<std::uint64_t>(value));
}

double Read(const std::uint8_t* data) {
    std::uint64_t bits;
    std::memcpy(&bits, data, sizeof bits);
    return std::bit_cast<double>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17) return 0;
    double x = Read(data), y = Read(data + 8);
    double a = 3, b = -0.0, c = 1e308;
    const VariableList variables{{"A", &a}, {"B", &b}, {"C", &c}, {"X", &x}, {"Y", &y}};
    FunctionList functions1, functions2;
    for (const FunctionEntry& entry : OneArgumentFunctions()) functions1.emplace(entry.name, entry.routine);
    for (const FunctionEntry& entry : TwoArgumentFunctions()) functions2.emplace(entry.name, entry.routine);
    const NumberFormat format{(data[16] & 1) == 0, (data[16] & 2) ? ',' : '.'};
    const std::string_view text(reinterpret_cast<const char*>(data + 17), size - 17);

    CompiledExpression compiled;
    try {
        compiled = CompileExpression(text, variables, functions1, functions2, format);
    } catch (const vorn::Exception&) {
        return 0;
    }
    if (compiled.operations.empty()) return 0;
    RandomGenerator chainRandom, referenceRandom;
    for (OperationRecord& op : compiled.operations) {
        if (op.Kind < kindFunction1) op.Routine = RoutineOfKind(op.Kind);
        op.Random = &chainRandom;
    }
    const EvaluationProgram program = PrepareProgram(compiled);

    // The chain runs first, over cells never written, so a step that skips a write it owes a
    // later step reads a wrong value.
    std::string chain;
    try {
        chain = BitsOf(program.run(program));
    } catch (const vorn::Exception& error) {
        chain = error.ClassName();
    }

    for (OperationRecord& op : compiled.operations) op.Random = &referenceRandom;
    std::string reference;
    try {
        for (const OperationRecord& op : compiled.operations) RunOperation(op);
        reference = BitsOf(*compiled.operations.back().Result);
    } catch (const ReferenceError& error) {
        reference = error.name;
    } catch (const vorn::Exception& error) {
        reference = error.ClassName();
    }
    if (chain != reference) __builtin_trap();
    return 0;
}
