// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Value runs for a compiled form: a routine chosen when the form is compiled, and the
// steps of its operations, each bound to a routine made for its kind and for where its operands
// come from, so that no step asks at run time what its operands are.
#include <cstdint>
#include <memory>
#include <string>

#include "ExactDouble.h"
#include "OperationRecord.h"
#include "ExpressionCompiler.h"

namespace vorn::calc {

struct ProgramStep;

// One step: computes its operation and hands its value to the next step's routine, the last
// step's routine returns it. `recent` is the value of the step before.
using StepRoutine = double (*)(const ProgramStep& Step, double recent);

// One cache line each: a chain of steps, and one step, reads as few lines as it can.
struct alignas(64) ProgramStep {
    StepRoutine routine = nullptr;
    const double* operand1 = nullptr;  // unused when the operand is the step before's value
    const double* operand2 = nullptr;
    // The result cell, written when a later step reads the value from there; the value of
    // the step before goes to the next step in a register.
    double* result = nullptr;
    const OperationRecord* record = nullptr;  // for the extended step and the routines
    // A step with a constant operand: its value, and for a sum or difference its exponent
    // field less 10 and the bound of the error of a sum with a far smaller operand.
    double constant = 0;
    std::int32_t lowestClose = 0;
    float shrinkingFactor = 0;
    double farBelowGrowing = 0;
};

static_assert(sizeof(ProgramStep) == 64);

struct EvaluationProgram;
using ProgramRoutine = double (*)(const EvaluationProgram& Program);

struct EvaluationProgram {
    ProgramRoutine run = nullptr;
    // A form of one basic operation without a constant that makes its step cheaper runs this
    // step without the chain.
    ProgramStep single;
    const double* valueCell = nullptr;  // a form that is a single variable or number
    std::unique_ptr<ProgramStep[]> steps;
    std::size_t stepCount = 0;
};

// The program of nothing compiled: its value is 0.
EvaluationProgram EmptyProgram();

// The program of a compiled form whose routines of kinds 0 to 13 are bound. The form's records
// and cells must stay where they are while the program is used. An operation over numbers alone
// whose routine depends on its operands only is run here, once, into its result cell, and has
// no step; one that fails keeps its step.
EvaluationProgram PrepareProgram(const CompiledExpression& compiled);

// The steps a program runs, first to last, each but the last handing its value to the next one;
// none for a form that is a single variable or number. They read nothing of the program but the
// variables' and the form's result cells, so a copy of them (CopySteps) runs wherever it lies,
// while those cells stay where they are.
struct StepChain {
    const ProgramStep* first = nullptr;
    std::size_t count = 0;
};
StepChain ChainOf(const EvaluationProgram& program);
void CopySteps(StepChain chain, ProgramStep* into);

// A compiled form with its program and its text, as the calculator keeps it. It lives while
// someone holds it: the calculator's store, its current form, a caller's kept lookup.
struct CompiledForm {
    CompiledExpression compiled;
    EvaluationProgram program;
    std::string text;
    mutable std::uint64_t madeAt = 0;  // the calculator's generation it was last known good at
    mutable std::size_t holders = 0;
};

[[gnu::noinline]] void DeleteForm(const CompiledForm* form);
inline void Hold(const CompiledForm* form) {
    if (form) ++form->holders;
}
inline void Release(const CompiledForm* form) {
    if (form && --form->holders == 0) [[unlikely]]
        DeleteForm(form);
}

}  // namespace vorn::calc
