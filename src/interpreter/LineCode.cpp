// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/LineCode.h"

namespace vorn {

namespace {

LineCode Handled(std::uint64_t generation) {
    LineCode code;
    code.generation = generation;
    return code;
}

}  // namespace

LineCode MakeLineCode(std::uint8_t kind, const Operands* operands, const TkwCalc& calc) {
    const std::uint64_t generation = calc.LookupGeneration();
    LineCode code;
    code.generation = generation;
    switch (kind) {
        case lkComment:
        case lkLabel:
        case lkOther: code.op = LineOp::Nothing; return code;
        case lkRepeat: code.op = LineOp::Repeat; return code;
        case lkGoto:
        case lkInc:
        case lkDec:
        case lkAssign:
        case lkUntil: break;
        default: return Handled(generation);
    }
    // These keep their operands from their second execution on: until then, no form.
    if (operands == nullptr) return LineCode{};
    switch (kind) {
        case lkGoto:
            if (!operands->failure.empty()) return Handled(generation);
            code.op = LineOp::Goto;
            code.target = operands->target;
            return code;
        case lkInc:
        case lkDec:
            code.cell = calc.KeptCell(operands->nameCell);
            // A variable that does not exist yet is created by the handler.
            if (code.cell == nullptr) return LineCode{};
            code.op = LineOp::Increment;
            code.step = kind == lkInc ? 1.0 : -1.0;
            return code;
        case lkAssign:
            code.cell = calc.KeptCell(operands->nameCell);
            if (code.cell == nullptr) return LineCode{};
            if (!calc.KeptEvaluation(operands->expressionForm, code.left)) return Handled(generation);
            code.op = code.left.cell ? LineOp::AssignCell : LineOp::Assign;
            code.shownText = &operands->expression;
            code.shownLookup = &operands->expressionForm;
            return code;
        default: {  // lkUntil
            const ConditionParts& condition = *operands->condition;
            if (condition.comparison == Comparison::None || !calc.KeptEvaluation(condition.leftForm, code.left) ||
                !calc.KeptEvaluation(condition.rightForm, code.right))
                return Handled(generation);
            code.op = code.left.cell && code.right.cell ? LineOp::UntilCells : LineOp::Until;
            code.comparison = condition.comparison;
            code.shownText = &condition.right;
            code.shownLookup = &condition.rightForm;
            return code;
        }
    }
}

}  // namespace vorn
