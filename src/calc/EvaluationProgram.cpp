// SPDX-License-Identifier: GPL-3.0-or-later
#include "EvaluationProgram.h"

#include <functional>
#include <limits>
#include <vector>

#include "FunctionLibrary.h"
#include "Operations.h"

namespace vorn::calc {
namespace {

// Where a step finds an operand: in a cell (a variable, a constant or a deeper result), or in
// the register that holds the value of the step before.
enum class From : std::uint8_t { cell, recent };

template <From source>
inline double Operand(const double* cell, double recent) {
    if constexpr (source == From::recent) {
        return recent;
    } else {
        return *cell;
    }
}

// The steps lie one after another; each but the last ends by calling the next one's routine, a
// call the compiler turns into a jump, so the program runs without a loop or a dispatch table.
inline double Next(const ProgramStep& step, double value) {
    const ProgramStep& next = (&step)[1];
    return next.routine(next, value);
}

// How a step ends: it hands its value on in a register, keeps it in its result cell too (for a
// later step that reads it there), or, as the last step, returns it.
enum class Ending : std::uint8_t { pass, keep, last };

template <Ending end>
inline double Then(const ProgramStep& step, double value) {
    if constexpr (end == Ending::keep) *step.result = value;
    if constexpr (end == Ending::last) {
        return value;
    } else {
        return Next(step, value);
    }
}

// One of the four basic kinds in double arithmetic, when that is known to give the extended
// step's double.
template <std::uint8_t kind>
inline bool TryBasic(double a, double b, double& value) {
    if constexpr (kind == kindSum) {
        return TrySum(a, b, value);
    } else if constexpr (kind == kindDifference) {
        return TrySum(a, -b, value);
    } else if constexpr (kind == kindProduct) {
        return TryProduct(a, b, value);
    } else {
        return TryQuotient(a, b, value);
    }
}

// The rare cases and the errors, out of line so that the common path saves no registers. The
// extended step writes the result cell itself.
template <Ending end>
[[gnu::noinline]] double ExtendedThenNext(const ProgramStep& step, double a, double b) {
    const double value = ExtendedBasicStep(*step.record, a, b);
    if constexpr (end == Ending::last) {
        return value;
    } else {
        return Next(step, value);
    }
}
template <Ending end>
[[gnu::noinline]] double ExtendedSquareThenNext(const ProgramStep& step, double a) {
    const double value = ExtendedSquareStep(*step.record, a);
    if constexpr (end == Ending::last) {
        return value;
    } else {
        return Next(step, value);
    }
}

template <std::uint8_t kind, From first, From second, Ending end>
double BasicStep(const ProgramStep& step, double recent) {
    const double a = Operand<first>(step.operand1, recent), b = Operand<second>(step.operand2, recent);
    double value;
    if (!TryBasic<kind>(a, b, value)) [[unlikely]]
        return ExtendedThenNext<end>(step, a, b);
    return Then<end>(step, value);
}

// A sum or difference with a constant operand ('X+1', '1-X'): the constant's exponent is known,
// which leaves a single range test on the common path.
template <std::uint8_t kind, bool constantFirst, From other, Ending end>
double ConstantSumStep(const ProgramStep& step, double recent) {
    const double x = Operand<other>(constantFirst ? step.operand2 : step.operand1, recent);
    const double a = constantFirst ? step.constant : x, b = constantFirst ? x : step.constant;
    double value;
    if (CloseToConstant(x, step.lowestClose)) [[likely]] {
        value = kind == kindSum ? a + b : a - b;
        return Then<end>(step, value);
    }
    if (FarBelowConstant(x, step.lowestClose)) {
        // the sum as big + small, the constant the bigger: the error of the double sum is exact
        value = kind == kindSum ? a + b : a - b;
        const double big = !constantFirst && kind == kindDifference ? -step.constant : step.constant;
        const double small = constantFirst && kind == kindDifference ? -x : x;
        if (FarBelowSumIsRight(big, small, value, {step.farBelowGrowing, step.shrinkingFactor})) [[likely]]
            return Then<end>(step, value);
    }
    if (!TryBasic<kind>(a, b, value)) [[unlikely]]
        return ExtendedThenNext<end>(step, a, b);
    return Then<end>(step, value);
}

template <std::uint8_t kind, bool constantFirst, From other>
StepRoutine ConstantSumEnding(Ending end) {
    switch (end) {
        case Ending::pass: return ConstantSumStep<kind, constantFirst, other, Ending::pass>;
        case Ending::keep: return ConstantSumStep<kind, constantFirst, other, Ending::keep>;
        default: return ConstantSumStep<kind, constantFirst, other, Ending::last>;
    }
}
template <std::uint8_t kind, bool constantFirst>
StepRoutine ConstantSumRoutine(From other, Ending end) {
    if (other == From::recent) return ConstantSumEnding<kind, constantFirst, From::recent>(end);
    return ConstantSumEnding<kind, constantFirst, From::cell>(end);
}

// A product with, or a quotient by, a power of two ('X*2', '0.5*X', 'X/4'): exact but for its range.
template <std::uint8_t kind, bool constantFirst, From other, Ending end>
double ScaleStep(const ProgramStep& step, double recent) {
    const double x = Operand<other>(constantFirst ? step.operand2 : step.operand1, recent);
    const double a = constantFirst ? step.constant : x, b = constantFirst ? x : step.constant;
    const double value = kind == kindProduct ? a * b : a / b;
    if (!std::isfinite(value)) [[unlikely]]
        return ExtendedThenNext<end>(step, a, b);
    return Then<end>(step, value);
}

template <std::uint8_t kind, bool constantFirst, From other>
StepRoutine ScaleEnding(Ending end) {
    switch (end) {
        case Ending::pass: return ScaleStep<kind, constantFirst, other, Ending::pass>;
        case Ending::keep: return ScaleStep<kind, constantFirst, other, Ending::keep>;
        default: return ScaleStep<kind, constantFirst, other, Ending::last>;
    }
}
template <std::uint8_t kind, bool constantFirst>
StepRoutine ScaleRoutine(From other, Ending end) {
    if (other == From::recent) return ScaleEnding<kind, constantFirst, From::recent>(end);
    return ScaleEnding<kind, constantFirst, From::cell>(end);
}

// The fields of a sum or difference with its constant; false when the constant allows no
// cheaper test.
bool FillConstantSum(ProgramStep& step) {
    std::int64_t lowestClose;
    if (!ConstantSumRange(step.constant, lowestClose)) return false;
    step.lowestClose = static_cast<std::int32_t>(lowestClose);
    const FarBelowBound bound = FarBelowBoundOf(step.constant);
    step.farBelowGrowing = bound.growing;
    step.shrinkingFactor = bound.shrinkingFactor;
    return true;
}

// The step of a basic operation with one constant operand, when the constant allows a cheaper
// test; null otherwise. Fills the step's constant fields.
StepRoutine ConstantStepRoutine(const OperationRecord& op, bool constantFirst, From other, Ending end,
                                ProgramStep& step) {
    step.constant = constantFirst ? *op.Operand1 : *op.Operand2;
    switch (op.Kind) {
        case kindSum:
            if (!FillConstantSum(step)) return nullptr;
            return constantFirst ? ConstantSumRoutine<kindSum, true>(other, end)
                                 : ConstantSumRoutine<kindSum, false>(other, end);
        case kindDifference:
            if (!FillConstantSum(step)) return nullptr;
            return constantFirst ? ConstantSumRoutine<kindDifference, true>(other, end)
                                 : ConstantSumRoutine<kindDifference, false>(other, end);
        case kindProduct:
            if (!IsPowerOfTwo(step.constant)) return nullptr;
            return constantFirst ? ScaleRoutine<kindProduct, true>(other, end)
                                 : ScaleRoutine<kindProduct, false>(other, end);
        case kindQuotient:
            if (constantFirst || !IsPowerOfTwo(step.constant)) return nullptr;
            return ScaleRoutine<kindQuotient, false>(other, end);
        default:
            return nullptr;
    }
}

template <From first, Ending end>
double NegationStep(const ProgramStep& step, double recent) {
    const double value = -Operand<first>(step.operand1, recent);  // exact, and never fails
    return Then<end>(step, value);
}

template <From first, Ending end>
double SquareStep(const ProgramStep& step, double recent) {
    const double a = Operand<first>(step.operand1, recent);
    double value;
    if (!TryProduct(a, a, value)) [[unlikely]]
        return ExtendedSquareThenNext<end>(step, a);
    return Then<end>(step, value);
}

// MOD and DIV on the 64-bit integers the operands truncate to, as their routines compute them.
template <bool remainder, From first, From second, Ending end>
double IntegerDivisionStep(const ProgramStep& step, double recent) {
    const std::int64_t ta = TruncToInt64(Operand<first>(step.operand1, recent));
    const std::int64_t tb = TruncToInt64(Operand<second>(step.operand2, recent));
    if (tb == 0) [[unlikely]] RaiseDivByZero();
    double value;
    if constexpr (remainder) {
        value = tb == -1 ? 0.0 : static_cast<double>(ta % tb);
    } else if (tb == -1 && ta == std::numeric_limits<std::int64_t>::min()) [[unlikely]] {
        value = 0x1.0p63;  // the one quotient beyond the 64-bit range, by its true value
    } else {
        value = static_cast<double>(ta / tb);  // rounded once, as through the extended format
    }
    return Then<end>(step, value);
}

// Every other kind runs its record's routine, which reads its operands from their cells and
// writes its result cell.
template <Ending end>
double RecordStep(const ProgramStep& step, double) {
    step.record->Routine(*step.record);
    if constexpr (end == Ending::last) {
        return *step.record->Result;
    } else {
        return Next(step, *step.record->Result);
    }
}

template <template <From, From, Ending> class Pick, From first, From second>
StepRoutine ChooseEnding(Ending end) {
    switch (end) {
        case Ending::pass: return Pick<first, second, Ending::pass>::routine;
        case Ending::keep: return Pick<first, second, Ending::keep>::routine;
        default: return Pick<first, second, Ending::last>::routine;
    }
}
template <template <From, From, Ending> class Pick>
StepRoutine ChooseFor(From first, From second, Ending end) {
    if (first == From::recent) return ChooseEnding<Pick, From::recent, From::cell>(end);
    if (second == From::recent) return ChooseEnding<Pick, From::cell, From::recent>(end);
    return ChooseEnding<Pick, From::cell, From::cell>(end);
}

template <std::uint8_t kind>
struct BasicOf {
    template <From first, From second, Ending end>
    struct Pick {
        static constexpr StepRoutine routine = BasicStep<kind, first, second, end>;
    };
};
template <bool remainder>
struct IntegerDivisionOf {
    template <From first, From second, Ending end>
    struct Pick {
        static constexpr StepRoutine routine = IntegerDivisionStep<remainder, first, second, end>;
    };
};
template <From first, From, Ending end>
struct NegationPick {
    static constexpr StepRoutine routine = NegationStep<first, end>;
};
template <From first, From, Ending end>
struct SquarePick {
    static constexpr StepRoutine routine = SquareStep<first, end>;
};

StepRoutine RoutineOfStep(std::uint8_t kind, From first, From second, Ending end) {
    switch (kind) {
        case kindSum: return ChooseFor<BasicOf<kindSum>::Pick>(first, second, end);
        case kindDifference: return ChooseFor<BasicOf<kindDifference>::Pick>(first, second, end);
        case kindProduct: return ChooseFor<BasicOf<kindProduct>::Pick>(first, second, end);
        case kindQuotient: return ChooseFor<BasicOf<kindQuotient>::Pick>(first, second, end);
        case kindRemainder: return ChooseFor<IntegerDivisionOf<true>::Pick>(first, second, end);
        case kindIntegerQuotient: return ChooseFor<IntegerDivisionOf<false>::Pick>(first, second, end);
        case kindNegation: return ChooseFor<NegationPick>(first, From::cell, end);
        case kindSquare: return ChooseFor<SquarePick>(first, From::cell, end);
        default: return end == Ending::last ? RecordStep<Ending::last> : RecordStep<Ending::pass>;
    }
}

// The kinds whose steps take an operand from the register of the step before.
bool TakesRecentValue(std::uint8_t kind) {
    return IsBasicKind(kind) || kind == kindRemainder || kind == kindIntegerQuotient || kind == kindNegation ||
           kind == kindSquare;
}

double NoValue(const EvaluationProgram&) { return 0; }
double CellValue(const EvaluationProgram& program) { return *program.valueCell; }
template <std::uint8_t kind>
double SingleBasic(const EvaluationProgram& program) {
    const ProgramStep& step = program.single;
    const double a = *step.operand1, b = *step.operand2;
    double value;
    if (!TryBasic<kind>(a, b, value)) [[unlikely]]
        return ExtendedBasicStep(*step.record, a, b);
    return value;
}
double RunSteps(const EvaluationProgram& program) { return program.steps[0].routine(program.steps[0], 0); }

ProgramRoutine SingleBasicOf(std::uint8_t kind) {
    switch (kind) {
        case kindSum: return SingleBasic<kindSum>;
        case kindDifference: return SingleBasic<kindDifference>;
        case kindProduct: return SingleBasic<kindProduct>;
        default: return SingleBasic<kindQuotient>;
    }
}

}  // namespace

EvaluationProgram EmptyProgram() {
    EvaluationProgram program;
    program.run = NoValue;
    return program;
}

namespace {

// Whether an operation computes the same value, or fails the same way, at every evaluation,
// whatever else runs: the routines bound by kind and the library's functions but the random ones.
bool SameAtEveryEvaluation(const OperationRecord& op) {
    if (op.Kind < kindFunction1) return op.Routine != nullptr;
    return GivesSameValueForSameArguments(op.Routine);
}

}  // namespace

EvaluationProgram PrepareProgram(const CompiledExpression& compiled) {
    const std::vector<OperationRecord>& operations = compiled.operations;
    EvaluationProgram program;
    if (operations.empty()) return EmptyProgram();
    const OperationRecord& front = operations.front();
    if (operations.size() == 1 && front.Kind <= kindNumber) {
        program.run = CellValue;
        program.valueCell = front.Result;
        return program;
    }
    const double* cellsBegin = compiled.cells.get();
    const std::size_t cellCount = compiled.cellCount;
    auto indexOf = [&](const double* cell) -> std::size_t {
        const std::less<const double*> before;
        if (!cell || before(cell, cellsBegin) || !before(cell, cellsBegin + cellCount)) return cellCount;
        return static_cast<std::size_t>(cell - cellsBegin);
    };
    // The cells whose value is known now: the constants, then the results of operations over
    // known cells only, computed here once by their own routines. Such an operation would give
    // the same double at every evaluation, so it is left out of the steps; one that fails stays
    // among them, to fail when it runs, as its operands' operations before it do.
    std::vector<bool> known(cellCount + 1, true);  // the last entry stands for every other cell
    known[cellCount] = false;
    for (const OperationRecord& op : operations) known[indexOf(op.Result)] = false;
    std::vector<const OperationRecord*> steps;
    steps.reserve(operations.size());
    for (const OperationRecord& op : operations) {
        const bool operandsKnown = known[indexOf(op.Operand1)] && (!op.Operand2 || known[indexOf(op.Operand2)]);
        if (operandsKnown && SameAtEveryEvaluation(op)) {
            try {
                op.Routine(op);
                known[indexOf(op.Result)] = true;
                continue;
            } catch (const Exception&) {
            }
        }
        steps.push_back(&op);
    }
    if (steps.empty()) {  // the whole expression is known: its value is the last result
        program.run = CellValue;
        program.valueCell = operations.back().Result;
        return program;
    }
    // How many operands read each cell of the form among the steps, and which of them writes
    // it (none for a known cell). Variables are not counted: no step writes them. A result read
    // once, by the step right after its own, passes in a register.
    std::vector<int> readers(cellCount + 1, 0);
    for (const OperationRecord* op : steps) {
        ++readers[indexOf(op->Operand1)];
        ++readers[indexOf(op->Operand2)];
    }
    auto passesInRegister = [&](std::size_t producer) {
        if (producer + 1 >= steps.size()) return false;
        const OperationRecord& consumer = *steps[producer + 1];
        const double* cell = steps[producer]->Result;
        const std::size_t index = indexOf(cell);
        return TakesRecentValue(consumer.Kind) && index < cellCount && readers[index] == 1 &&
               (consumer.Operand1 == cell || consumer.Operand2 == cell);
    };
    auto isConstant = [&](const double* cell) {
        const std::size_t index = indexOf(cell);
        return index < cellCount && known[index];
    };

    bool withConstantSteps = false;
    std::vector<bool> constantRoutine(steps.size(), false);  // the step's constant field is its own
    program.run = RunSteps;
    program.stepCount = steps.size();
    program.steps = std::make_unique<ProgramStep[]>(program.stepCount);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const OperationRecord& op = *steps[i];
        const bool fromBefore = i > 0 && passesInRegister(i - 1);
        const From first = fromBefore && op.Operand1 == steps[i - 1]->Result ? From::recent : From::cell;
        const From second = fromBefore && first == From::cell ? From::recent : From::cell;
        // The last value is returned; others are kept in their cells unless the next step
        // takes them from the register.
        const Ending end = i + 1 == steps.size() ? Ending::last
                           : passesInRegister(i)      ? Ending::pass
                                                      : Ending::keep;
        ProgramStep& step = program.steps[i];
        step = {RoutineOfStep(op.Kind, first, second, end), op.Operand1, op.Operand2, op.Result, &op};
        if (!IsBasicKind(op.Kind) || isConstant(op.Operand1) == isConstant(op.Operand2)) continue;
        const bool constantFirst = isConstant(op.Operand1);
        const From other = constantFirst ? second : first;
        if (StepRoutine routine = ConstantStepRoutine(op, constantFirst, other, end, step)) {
            step.routine = routine;
            withConstantSteps = true;
            constantRoutine[i] = true;
        }
    }
    // A single basic operation runs without the chain, unless a constant makes its step cheaper.
    if (steps.size() == 1 && IsBasicKind(steps.front()->Kind) && !withConstantSteps) {
        program.run = SingleBasicOf(steps.front()->Kind);
        program.single = program.steps[0];
        program.steps.reset();
        program.stepCount = 0;
        return program;
    }
    // A step reads its constant operand from the step itself, so that the steps need nothing
    // but the variables' cells beside them (and can be copied together, see CopySteps).
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const OperationRecord& op = *steps[i];
        ProgramStep& step = program.steps[i];
        if (!TakesRecentValue(op.Kind) || constantRoutine[i]) continue;
        const bool readsSecond = step.operand2 != nullptr;
        if (isConstant(step.operand1)) {
            step.constant = *step.operand1;
            step.operand1 = &step.constant;
        } else if (readsSecond && isConstant(step.operand2)) {
            step.constant = *step.operand2;
            step.operand2 = &step.constant;
        }
    }
    return program;
}

StepChain ChainOf(const EvaluationProgram& program) {
    if (program.run == RunSteps) return {program.steps.get(), program.stepCount};
    if (program.valueCell || program.run == NoValue) return {};
    return {&program.single, 1};  // a single basic operation
}

void CopySteps(StepChain chain, ProgramStep* into) {
    const ProgramStep* from = chain.first;
    const std::less<const void*> before;
    auto moved = [&](const double* operand) -> const double* {
        if (before(operand, from) || !before(operand, from + chain.count)) return operand;
        const auto offset = reinterpret_cast<const char*>(operand) - reinterpret_cast<const char*>(from);
        return reinterpret_cast<const double*>(reinterpret_cast<const char*>(into) + offset);
    };
    for (std::size_t i = 0; i < chain.count; ++i) {
        into[i] = from[i];
        into[i].operand1 = moved(from[i].operand1);
        into[i].operand2 = moved(from[i].operand2);
    }
}

void DeleteForm(const CompiledForm* form) { delete form; }

}  // namespace vorn::calc
