// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Interpreter.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

#include <new>

namespace vorn {

namespace {

struct Operator {
    std::string_view text;
    Comparison comparison;
};

// Tried in this order, not from left to right, so "<=" is never split into "<" and "=".
constexpr Operator kOperators[] = {
    {"<>", Comparison::NotEqual}, {"<=", Comparison::LessOrEqual}, {">=", Comparison::GreaterOrEqual},
    {"=", Comparison::Equal},     {"<", Comparison::Less},         {">", Comparison::Greater},
};

}  // namespace

// left operator right: cut at the first occurrence of the first operator of the list found;
// blanks inside either side stay in it
ConditionParts CutCondition(std::string_view condition) {
    for (const Operator& candidate : kOperators) {
        const std::size_t p = Position(condition, candidate.text);
        if (p != 0) {
            ConditionParts parts;
            parts.comparison = candidate.comparison;
            parts.left = Trimmed(TextBefore(condition, p));
            parts.right = Trimmed(TextFrom(condition, p + candidate.text.size()));
            return parts;
        }
    }
    return {};
}

bool Interpreter::EvaluateCondition(const std::string& condition, std::string& errorText) {
    return EvaluateCondition(CutCondition(condition), errorText);
}

bool Interpreter::EvaluateCondition(const ConditionParts& condition, std::string& errorText) {
    if (condition.comparison == Comparison::None) {
        errorText = "invalid expression";
        return false;
    }
    long double left = 0, right = 0;
    try {
        calc_.SetExpression(condition.left, condition.leftForm);
        left = calc_.Value();
        calc_.SetExpression(condition.right, condition.rightForm);
        right = calc_.Value();
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = "comparison error";
        failureCause_.text = EvaluationCause(std::current_exception());
        return false;
    }
    errorText.clear();
    return Compare(left, condition.comparison, right);
}

}  // namespace vorn
