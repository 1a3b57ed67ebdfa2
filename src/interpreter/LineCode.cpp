// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/LineCode.h"

namespace vorn {

namespace {

// A form that leaves the line to its handler. It carries the generation and so counts as made,
// unlike the bare LineCode{} returned where no form can be made yet.
LineCode Handled(std::uint64_t generation) {
    LineCode code;
    code.generation = generation;
    return code;
}

// The two sides of a comparison, when both are compiled texts whose lookups are good now.
bool TakeSides(const ConditionParts& condition, const TkwCalc& calc, TEvaluatorStore& store, LineCode& code) {
    // The left side may already be written into code when the right one fails, so on false the
    // callers drop code and return Handled instead.
    if (condition.comparison == Comparison::None || !calc.Evaluator(condition.leftForm, store, code.left) ||
        !calc.Evaluator(condition.rightForm, store, code.right))
        return false;
    code.comparison = condition.comparison;
    return true;
}

}  // namespace

LineCode MakeLineCode(std::int32_t index, std::uint8_t kind, const Operands* operands, const TkwCalc& calc,
                      TEvaluatorStore& store) {
    // Read once, before any lookup, and stamped on the forms made here; FusedLineCode joins only
    // forms whose generations agree.
    const std::uint64_t generation = calc.LookupGeneration();
    LineCode code;
    code.generation = generation;
    // This switch settles the kinds that need no operands. The second one relies on KeepsOperands:
    // a kind let through without a case of its own there would be built as an UNTIL.
    switch (kind) {
        case lkComment:
        case lkLabel:
        case lkOther: code.op = LineOp::Nothing; return code;
        case lkRepeat: code.op = LineOp::Repeat; return code;
        default:
            if (!KeepsOperands(kind)) return Handled(generation);
    }
    if (operands == nullptr) return LineCode{};
    switch (kind) {
        case lkGoto:
            // A GOTO whose operands hold a failure has no target to jump to, so its handler runs
            // and reports it.
            if (!operands->failure.empty()) return Handled(generation);
            code.op = LineOp::Goto;
            code.target = operands->target;
            return code;
        case lkInc:
        case lkDec:
            code.variable = calc.Variable(operands->nameCell);
            // A variable that does not exist yet is created by the handler.
            if (!code.variable.Exists()) return LineCode{};
            code.op = kind == lkInc ? LineOp::Inc : LineOp::Dec;
            return code;
        case lkAssign:
            code.variable = calc.Variable(operands->nameCell);
            if (!code.variable.Exists()) return LineCode{};
            if (!calc.Evaluator(operands->expressionForm, store, code.left)) return Handled(generation);
            // A right side that reads just one cell, such as "a = b", gets an operation of its
            // own, as do comparisons whose two sides both do.
            code.op = code.left.ReadsOneCell() ? LineOp::AssignCell : LineOp::Assign;
            return code;
        case lkIf:
            // A missing label or keyword fails before any evaluation: the handler says so.
            if (!operands->failure.empty() || !TakeSides(*operands->condition, calc, store, code))
                return Handled(generation);
            code.op = code.left.ReadsOneCell() && code.right.ReadsOneCell()
                          ? WithComparison(LineOp::IfCells, code.comparison)
                          : WithComparison(LineOp::If, code.comparison);
            code.target = operands->target;
            // A negative elseTarget is replaced by the line's own index: an IF at index 7 without
            // one gets 7, while an elseTarget of 12 stays 12.
            code.elseTarget = operands->elseTarget >= 0 ? operands->elseTarget : index;
            return code;
        default:  // lkUntil
            if (!TakeSides(*operands->condition, calc, store, code)) return Handled(generation);
            code.op = code.left.ReadsOneCell() && code.right.ReadsOneCell()
                          ? WithComparison(LineOp::UntilCells, code.comparison)
                          : WithComparison(LineOp::Until, code.comparison);
            return code;
    }
}

// Builds the joined form as a new value and leaves its inputs unchanged; when the lines cannot be
// joined, it returns a bare LineCode.
LineCode FusedLineCode(const LineCode& inc, const LineCode& next, const LineCode* afterNext) {
    LineCode fused;
    // an INC line's form, fused already or not: each keeps the INC's variable
    const bool incrementing = inc.op == LineOp::Inc || inc.op == LineOp::IncAssign ||
                              IsOneOfSix(inc.op, LineOp::IncUntilCells) || IsOneOfSix(inc.op, LineOp::IncIfCells) ||
                              IsOneOfSix(inc.op, LineOp::IncAssignUntilCells);
    // Generation 0 marks a line without a form. Forms of different generations are not mixed,
    // since their handles come from different states of the calculator's lookups.
    if (!incrementing || inc.generation == 0 || next.generation != inc.generation) return fused;
    // Only the INC's variable is copied here. The assignment's variable and expression, and the
    // sides of a following UNTIL, stay in those lines' own forms and must be read from there. An
    // AssignCell is not joined.
    if (next.op == LineOp::Assign) {
        fused.generation = inc.generation;
        fused.variable = inc.variable;
        fused.op = LineOp::IncAssign;
        // Without a next line, or with one of another generation or operation, the form stays the
        // two-line IncAssign.
        if (afterNext != nullptr && afterNext->generation == inc.generation &&
            IsOneOfSix(afterNext->op, LineOp::UntilCells))
            fused.op = WithComparison(LineOp::IncAssignUntilCells, afterNext->comparison);
        return fused;
    }
    if (IsOneOfSix(next.op, LineOp::UntilCells))
        fused.op = WithComparison(LineOp::IncUntilCells, next.comparison);
    else if (IsOneOfSix(next.op, LineOp::IfCells))
        fused.op = WithComparison(LineOp::IncIfCells, next.comparison);
    else
        return fused;
    // Unlike the assignment case, this form holds all it needs: the INC's variable together with
    // the comparison, both sides and the jump targets of the next line.
    fused.generation = inc.generation;
    fused.comparison = next.comparison;
    fused.target = next.target;
    fused.elseTarget = next.elseTarget;
    fused.variable = inc.variable;
    fused.left = next.left;
    fused.right = next.right;
    return fused;
}

}  // namespace vorn
