#include <exception>

#include "interpreter/Interpreter.h"
#include "interpreter/TextTerms.h"

namespace vorn {

namespace {

enum class Comparison { NotEqual, LessOrEqual, GreaterOrEqual, Equal, Less, Greater };

struct Operator {
    std::string_view text;
    Comparison comparison;
};

// Tried in this order, not from left to right, so "<=" is never split into "<" and "=".
constexpr Operator kOperators[] = {
    {"<>", Comparison::NotEqual}, {"<=", Comparison::LessOrEqual}, {">=", Comparison::GreaterOrEqual},
    {"=", Comparison::Equal},     {"<", Comparison::Less},         {">", Comparison::Greater},
};

bool Compare(long double left, Comparison comparison, long double right) {
    switch (comparison) {
        case Comparison::NotEqual: return left != right;
        case Comparison::LessOrEqual: return left <= right;
        case Comparison::GreaterOrEqual: return left >= right;
        case Comparison::Equal: return left == right;
        case Comparison::Less: return left < right;
        case Comparison::Greater: return left > right;
    }
    return false;
}

}  // namespace

// left operator right: cut at the first occurrence of the first operator of the list found
bool Interpreter::EvaluateCondition(const std::string& condition, std::string& errorText) {
    const Operator* chosen = nullptr;
    std::size_t p = 0;
    for (const Operator& candidate : kOperators) {
        p = Position(condition, candidate.text);
        if (p != 0) {
            chosen = &candidate;
            break;
        }
    }
    if (!chosen) {
        errorText = "invalid expression";
        return false;
    }

    const std::string left(Trimmed(TextBefore(condition, p)));
    const std::string right(Trimmed(TextFrom(condition, p + chosen->text.size())));
    long double leftValue = 0, rightValue = 0;
    try {
        calc_.SetExpression(left);
        leftValue = calc_.Value();
        calc_.SetExpression(right);
        rightValue = calc_.Value();
    } catch (const std::exception&) {
        errorText = "comparison error";
        return false;
    }
    errorText.clear();
    return Compare(leftValue, chosen->comparison, rightValue);
}

}  // namespace vorn
