#pragma once
// The splitting language: which texts are terms of which form, and where they divide.
// Every test is answered once per text span and form during one compilation, so long operator
// chains cost about linear or quadratic time instead of exponential time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "NumberLiteral.h"
#include "OperationRecord.h"

namespace vorn::calc {

using VariableList = std::map<std::string, double*, std::less<>>;
using FunctionList = std::map<std::string, OperationRoutine, std::less<>>;

// A part of the expression text: the characters from begin up to (not including) end.
struct Span {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint32_t size() const { return end - begin; }
    bool empty() const { return begin == end; }
};

// The forms a term is tried against, in the order of trial.
enum class Form : std::uint8_t {
    variable,
    number,
    negation,
    sum,
    difference,
    product,
    integerQuotient,
    remainder,
    quotient,
    power,
    function1,
    function2,
};

// How a term reads: its form, its operands freed of enclosing brackets, and what the form found.
struct Reading {
    Form form = Form::variable;
    Span left;               // the only operand of negation and one-argument functions
    Span right;
    double* variable = nullptr;   // for a variable
    double number = 0;            // for a number
    OperationRoutine routine = nullptr;  // for a function
    std::optional<double> exponent;      // for a power: the number reading of the exponent
};

class ExpressionForms {
public:
    // The text is upper case, without blanks, and holds as many "(" as ")".
    ExpressionForms(std::string_view text, const VariableList& variables,
                    const FunctionList& functions1, const FunctionList& functions2,
                    NumberFormat format);

    std::string_view Text(Span span) const { return text_.substr(span.begin, span.size()); }
    Span Whole() const { return {0, static_cast<std::uint32_t>(text_.size())}; }

    // The first form that the term fits, or nothing.
    std::optional<Reading> Classify(Span term);
    // Removes enclosing bracket pairs for as long as the text is a bracketed text.
    Span StripBrackets(Span term);
    // The message of a term that fits no form, with the sides of the last split point examined.
    std::string SyntaxErrorMessage(Span term) const;

private:
    enum Test : std::uint8_t;
    struct Goal {
        Test test;
        Span span;
    };

    int Solve(Test test, Span span);
    int Check(Test test, Span span);
    int Compute(Test test, Span span);
    bool Plausible(Test test, Span span) const;

    bool Valid(Span span) { return !span.empty() && Check(testValid, span) >= 0; }
    bool Bracketed(Span span);
    bool IsVariable(Span span) const;
    bool IsNumber(Span span) const;
    bool Operand(Span span, std::uint32_t forms);

    int SplitAtCharacter(Span span, char op, std::uint32_t leftForms, std::uint32_t rightForms);
    int SplitAtWord(Span span, const std::vector<std::uint32_t>& occurrences,
                    std::uint32_t leftForms, std::uint32_t rightForms);
    int NegationOperand(Span span);
    int FunctionBracket(Span span, const FunctionList& functions) const;
    int Function1(Span span);
    int Function2(Span span);
    struct Candidates {
        std::uint32_t atLeast = 0, below = 0, from = 0;
    };
    Candidates RightCandidates(Span span, std::uint32_t rightForms, std::uint32_t offset) const;
    std::optional<std::uint32_t> LastFreeSign(Span span) const;

    // Every text that fits a form has its brackets properly nested, not only as many "(" as
    // ")": a side that is merely balanced, such as ")A(", can never qualify.
    bool Nested(Span span) const {
        return depth_[span.begin] == depth_[span.end] && closedAt_[span.begin] > span.end;
    }
    const std::vector<std::uint32_t>& Occurrences(char op) const;
    std::optional<std::uint32_t> FirstIn(const std::vector<std::uint32_t>& list, Span span) const;
    std::optional<std::uint32_t> LastBefore(const std::vector<std::uint32_t>& list,
                                            std::uint32_t end) const;

    static constexpr Test testValid = static_cast<Test>(0);

    std::string_view text_;
    const VariableList& variables_;
    const FunctionList& functions1_;
    const FunctionList& functions2_;
    NumberFormat format_;

    std::vector<std::int32_t> depth_;           // "(" minus ")" before each position
    std::vector<std::uint32_t> closedAt_;       // see Nested
    std::vector<std::uint32_t> matchingOpen_;
    std::vector<std::vector<std::uint32_t>> freeSigns_;  // by depth, see LastFreeSign
    std::int32_t lowestDepth_ = 0;
    std::vector<std::uint32_t> signsOutsideExponents_;
    std::vector<std::int32_t> lastNonName_;     // last position before i of a character no name holds
    std::vector<std::int32_t> lastNonNumber_;   // likewise for number characters
    std::vector<std::uint32_t> plus_, minus_, times_, slash_, caret_, comma_, open_;
    std::vector<std::uint32_t> divWords_, modWords_;

    std::size_t longestName_ = 0;
    std::unordered_map<std::uint64_t, std::int32_t> answers_;
    std::uint32_t depthOfTests_ = 0;
    bool deferred_ = false;
    Goal deferredGoal_{};
    std::uint64_t work_ = 0;
};

}  // namespace vorn::calc
