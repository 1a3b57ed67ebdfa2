// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/LineCode.h"

#include <algorithm>

namespace vorn {

namespace {

// Turns a line's kept operands into a compact form that the run loop can execute directly, and
// supplies the storage for copied expression steps. Two results lead to the statement handler: a
// form stamped with the current generation settles on the handler until the lookups change, while
// a default form with generation 0 counts as no form at all. The remaining forms carry cell
// pointers, programs or copied steps, so they hold only for the generation they are stamped with,
// and copied steps only until the storage is reset.
LineCode Handled(std::uint64_t generation) {
    LineCode code;
    code.generation = generation;
    return code;
}

LineSide Side(const TKeptEvaluation& evaluation) {
    // A null run tells the reader that what points to a cell and not to a program.
    if (evaluation.cell) return LineSide{nullptr, evaluation.cell};
    return LineSide{evaluation.run, evaluation.program};
}

}  // namespace

void StepStorage::Reset(std::size_t lines) {
    blocks_.clear();
    // 100 lines give blocks of 800 steps; 3 lines would give 24 and are raised to 64, and 1000
    // lines are capped at 4096.
    blockSize_ = std::clamp<std::size_t>(lines * kLongestCopied, 64, 4096);
    // Marks the absent block as full, so the first Room call allocates one.
    used_ = blockSize_;
    held_ = 0;
    // Twice what every line's longest copy takes, so emptying it cannot come round again soon.
    limit_ = 2 * (lines * kLongestCopied + blockSize_);
}

calc::ProgramStep* StepStorage::Room(std::size_t count) {
    // Steps of one chain must lie side by side, so a chain that does not fit starts a new block
    // and the rest of the old one stays unused. With 60 of 64 used, a request for 8 opens a block.
    if (used_ + count > blockSize_) {
        blocks_.push_back(std::make_unique<calc::ProgramStep[]>(blockSize_));
        used_ = 0;
    }
    calc::ProgramStep* room = blocks_.back().get() + used_;
    used_ += count;
    held_ += count;
    return room;
}

LineCode MakeLineCode(std::uint8_t kind, const Operands* operands, const TkwCalc& calc, StepStorage& steps) {
    const std::uint64_t generation = calc.LookupGeneration();
    LineCode code;
    code.generation = generation;
    switch (kind) {
        case lkComment:
        case lkLabel:
        case lkOther: code.op = LineOp::Nothing; return code;
        case lkRepeat: code.op = LineOp::Repeat; return code;
        default:
            if (!KeepsOperands(kind)) return Handled(generation);
    }
    // Nothing is kept for the line yet, so no form is recorded.
    if (operands == nullptr) return LineCode{};
    switch (kind) {
        case lkGoto:
            // A GOTO with a kept failure goes to the handler, which has the error text to report.
            if (!operands->failure.empty()) return Handled(generation);
            code.op = LineOp::Goto;
            code.target = operands->target;
            return code;
        case lkInc:
        case lkDec:
            code.cell = calc.KeptCell(operands->nameCell);
            // A variable that does not exist yet is created by the handler.
            if (code.cell == nullptr) return LineCode{};
            code.op = kind == lkInc ? LineOp::Inc : LineOp::Dec;
            return code;
        case lkAssign: {
            code.cell = calc.KeptCell(operands->nameCell);
            if (code.cell == nullptr) return LineCode{};
            TKeptEvaluation evaluation;
            if (!calc.KeptEvaluation(operands->expressionForm, evaluation)) return Handled(generation);
            code.op = LineOp::Assign;
            code.left = Side(evaluation);
            if (evaluation.cell) {
                code.op = LineOp::AssignCell;
            } else if (calc::RunsSteps(*evaluation.program) &&
                       evaluation.program->stepCount <= StepStorage::kLongestCopied) {
                calc::ProgramStep* room = steps.Room(evaluation.program->stepCount);
                calc::CopySteps(*evaluation.program, room);
                code.op = LineOp::AssignSteps;
                // The null run is not a cell mark here: for AssignSteps, what is the first copied
                // step, read through Steps().
                code.left = LineSide{nullptr, room};
            }
            return code;
        }
        default: {  // lkUntil
            const ConditionParts& condition = *operands->condition;
            TKeptEvaluation left, right;
            if (condition.comparison == Comparison::None || !calc.KeptEvaluation(condition.leftForm, left) ||
                !calc.KeptEvaluation(condition.rightForm, right))
                return Handled(generation);
            // One cell beside one expression still takes the general form, where each side's run
            // tells which it is.
            code.op = left.cell && right.cell ? LineOp::UntilCells : LineOp::Until;
            code.comparison = condition.comparison;
            code.left = Side(left);
            code.right = Side(right);
            return code;
        }
    }
}

}  // namespace vorn
