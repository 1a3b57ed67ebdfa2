// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operands a statement cuts out of its line. Within a run a program line never changes, so
// what is cut from a line that runs again is kept for its later executions; everything that
// depends on variables, the record page or the margins is still done at every execution.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interpreter/Interpreter.h"

namespace vorn {

enum class Comparison : std::uint8_t { None, NotEqual, LessOrEqual, GreaterOrEqual, Equal, Less, Greater };

// The same for long doubles and for doubles: a double's comparison is its extended value's.
template <typename Number>
inline bool Compare(Number left, Comparison comparison, Number right) {
    switch (comparison) {
        case Comparison::NotEqual: return left != right;
        case Comparison::LessOrEqual: return left <= right;
        case Comparison::GreaterOrEqual: return left >= right;
        case Comparison::Equal: return left == right;
        case Comparison::Less: return left < right;
        case Comparison::Greater: return left > right;
        case Comparison::None: break;
    }
    return false;
}

// A condition cut at its operator; Comparison::None when it holds none of the six.
struct ConditionParts {
    Comparison comparison = Comparison::None;
    std::string left, right;  // trimmed
    // The calculator's lookups of the two sides, refreshed by the calculator when stale.
    mutable TKeptExpression leftForm, rightForm;
};

ConditionParts CutCondition(std::string_view condition);

struct Operands {
    std::string name;        // the variable of an assignment, INC, DEC, PRINT, GET, SET or UNTILMARGIN
    std::string expression;  // an assignment's, without blanks; GET's and SET's field
    std::unique_ptr<ConditionParts> condition;  // IF's and UNTIL's; apart, as few lines have one
    int target = -1;         // GOTO's and IF's then line
    int elseTarget = -1;     // IF's else line, -1 without else
    std::string failure;     // a GOTO's or IF's failure found before any evaluation; empty when none
    // The calculator's lookups of name and expression, refreshed by the calculator when stale.
    mutable TKeptVariable nameCell;
    mutable TKeptExpression expressionForm;
};

// The operands of line: kept ones when line is the program line being run for the second time or
// later, else cut anew.
template <typename Cut>
const Operands& Interpreter::OperandsFor(const std::string& line, std::unique_ptr<Operands>& scratch, Cut cut) {
    const bool programLine = running_ && ProgramCounter >= 0 &&
                             static_cast<std::size_t>(ProgramCounter) < operands_.size() &&
                             &line == &ProgramLines[static_cast<std::size_t>(ProgramCounter)];
    if (!programLine) {
        scratch = std::make_unique<Operands>();
        cut(*scratch);
        return *scratch;
    }
    const auto index = static_cast<std::size_t>(ProgramCounter);
    std::unique_ptr<Operands>& kept = operands_[index];
    if (!kept && !ranOnce_[index]) {
        ranOnce_[index] = true;
        scratch = std::make_unique<Operands>();
        cut(*scratch);
        return *scratch;
    }
    if (!kept) {
        auto fresh = std::make_unique<Operands>();
        cut(*fresh);
        kept = std::move(fresh);
    }
    return *kept;
}

// A line run for the first time keeps its operands anyway when they hold a refused text: its
// refusal is what a second compilation would cost.
inline void Interpreter::KeepRefusal(const std::string& line, std::unique_ptr<Operands>& scratch) {
    if (!scratch || !running_ || ProgramCounter < 0 || static_cast<std::size_t>(ProgramCounter) >= operands_.size() ||
        &line != &ProgramLines[static_cast<std::size_t>(ProgramCounter)])
        return;
    const Operands& operands = *scratch;
    const bool refused = operands.expressionForm.Refused() ||
                         (operands.condition && (operands.condition->leftForm.Refused() ||
                                                 operands.condition->rightForm.Refused()));
    std::unique_ptr<Operands>& kept = operands_[static_cast<std::size_t>(ProgramCounter)];
    if (refused && !kept) kept = std::move(scratch);
}

}  // namespace vorn
