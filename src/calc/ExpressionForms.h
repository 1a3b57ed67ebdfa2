// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splitting language: which texts are terms of which form, and where they divide.
// Every form test is answered once per text span during one compilation, and the split points
// are pruned by conditions no accepted text breaks, so long operator chains and long refused
// texts cost about n log n instead of exponential or quadratic time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AnswerTable.h"
#include "NumberLiteral.h"
#include "OperationRecord.h"
#include "VariableTable.h"

namespace vorn::calc {

using VariableList = VariableTable;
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

// The lengths of the longest names of the lists.
struct LongestNames {
    std::size_t variable = 0;
    std::size_t function = 0;
};
LongestNames LongestNamesOf(const VariableList& variables, const FunctionList& functions1,
                            const FunctionList& functions2);

// The work one compilation may spend deciding how a text groups: linear in the text's length,
// so that no text, whatever it holds, keeps the compiler busy for long. A unit is one form test
// answered or one split point tried, each of which costs a few index searches. An accepted text
// holds at most 20 levels of 50 operations, which needs a few thousand units at most; refusing a
// long chain with a bad term costs about two units per operator. A text that needs more is
// refused with "Expression is too complex".
inline constexpr std::uint64_t workBudgetBase = 8'000;
inline constexpr std::uint64_t workBudgetPerCharacter = 2;
std::uint64_t WorkBudget(std::size_t length);

class ExpressionForms {
public:
    // The text is upper case, without blanks, and holds as many "(" as ")". The longest names
    // are those of the lists. More than workLimit units of work refuse the text.
    ExpressionForms(std::string_view text, const VariableList& variables,
                    const FunctionList& functions1, const FunctionList& functions2,
                    NumberFormat format, LongestNames longest, std::uint64_t workLimit);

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
    bool Plausible(Test test, Span span, bool freeSign) const;

    bool Valid(Span span) { return !span.empty() && Check(testValid, span) >= 0; }
    bool Bracketed(Span span);
    bool IsVariable(Span span) const;
    bool IsNumber(Span span) const;
    bool Operand(Span span, std::uint32_t forms);
    bool ComputeOperand(Span span, std::uint32_t forms);
    static std::uint64_t OperandFormsIndex(std::uint32_t forms);
    static constexpr std::uint64_t noFormsIndex = 15;

    int SplitAtCharacter(Span span, char op, std::uint32_t leftForms, std::uint32_t rightForms);
    int SplitAtWord(Span span, const std::vector<std::uint32_t>& occurrences,
                    std::uint32_t leftForms, std::uint32_t rightForms);
    int NegationOperand(Span span);
    int FunctionBracket(Span span, const FunctionList& functions) const;
    int Function1(Span span);
    int Function2(Span span);
    struct Candidates {
        std::uint32_t atLeast = 0, below = 0, from = 0;
        std::uint32_t powerFrom = 0, powerBelow = 0;  // see RightCandidates
        bool Allowed(std::uint32_t p) const {
            return p < below || p >= from || (p >= powerFrom && p < powerBelow);
        }
        // The first position after p, which is not allowed, that may be.
        std::uint32_t NextAllowed(std::uint32_t p) const {
            return p < powerFrom && powerFrom < powerBelow && powerFrom < from ? powerFrom : from;
        }
    };
    Candidates RightCandidates(Span span, std::uint32_t rightForms, std::uint32_t offset) const;
    bool FreeSign(std::uint32_t position) const;
    std::optional<std::uint32_t> LastFreeSign(Span span) const;
    std::optional<std::uint32_t> LastCandidate(Span span, char op) const;

    // Every text that fits a form has its brackets properly nested, not only as many "(" as
    // ")": a side that is merely balanced, such as ")A(", can never qualify. The depth never
    // falls below its start inside the span and ends where it started exactly when both ends
    // see the same first fall (the depth moves by one per character).
    bool Nested(Span span) const {
        const std::uint32_t fall = FirstFall(span.begin);
        return fall > span.end && FirstFall(span.end) == fall;
    }
    // The first position after p at which the depth is lower than at p (the text's size plus one
    // when there is none). Positions of the same group (the same depth between the same brackets)
    // share it, so it also names the group.
    std::uint32_t FirstFall(std::uint32_t p) const {
        if (p == text_.size()) return p + 1;
        return text_[p] == ')' ? p + 1 : links_[p];
    }
    // The group of a position of an index (an operator or a comma, never a bracket).
    std::uint32_t GroupOf(std::uint32_t p) const { return links_[p]; }
    bool InGroup(std::uint32_t p, std::uint32_t group) const { return !bracketed_ || links_[p] == group; }
    // For a ")" at p: the position of its "(", or the text's size when it has none.
    std::uint32_t MatchingOpen(std::uint32_t p) const { return links_[p]; }
    // A span whose first and last characters are a matching bracket pair, freed of all such
    // pairs at once: only its core can fit a form other than the bracketed text.
    Span Core(Span span) const;
    bool BracketedCore(Span span);

    std::optional<std::uint32_t> FirstIn(const std::vector<std::uint32_t>& list, Span span) const;
    std::optional<std::uint32_t> LastBefore(const std::vector<std::uint32_t>& list,
                                            std::uint32_t end) const;
    // The positions of one character kind, ordered by group and then by position, and the last
    // answer of LastInGroup: the sides of one text share its end, so they ask the same again.
    struct GroupIndex : std::vector<std::uint32_t> {
        // with brackets: each entry's group and position as one number, in the same order, so
        // a search compares numbers instead of looking up the group of every entry it passes
        std::vector<std::uint64_t> keys;
        mutable std::uint32_t askedGroup = 0, askedEnd = 0;
        mutable std::optional<std::uint32_t> last;
    };
    static std::uint64_t GroupKey(std::uint32_t group, std::uint32_t position) {
        return (std::uint64_t{group} << 32) | position;
    }
    void SortByGroup(GroupIndex& index) const;
    GroupIndex::const_iterator InGroupFrom(const GroupIndex& index, std::uint32_t group,
                                           std::uint32_t position) const;
    std::optional<std::uint32_t> FirstInGroup(const GroupIndex& index, Span span) const;
    std::optional<std::uint32_t> LastInGroup(const GroupIndex& index, Span span) const;
    std::optional<std::uint32_t> BeforeInGroup(const GroupIndex& index, Span span, std::uint32_t position) const;
    const GroupIndex& SplitPoints(char op) const;
    GroupIndex& SplitPointsOf(char op);
    bool TermCanEndAt(std::uint32_t end) const;
    std::optional<std::uint32_t> FirstOpen(Span span) const;
    bool WithinName(Span span) const;
    bool WithinNumberCharacters(Span span) const;
    std::uint32_t NameStart(std::uint32_t end, std::size_t longest) const;
    std::uint32_t NumberCharactersStart(std::uint32_t end) const;

    static constexpr Test testValid = static_cast<Test>(0);

    std::string_view text_;
    const VariableList& variables_;
    const FunctionList& functions1_;
    const FunctionList& functions2_;
    NumberFormat format_;

    // For each ")": its matching "(" (see MatchingOpen); for each other position and the end:
    // the first fall of the depth after it (see FirstFall).
    std::vector<std::uint32_t> links_;
    bool bracketed_ = false;  // the text holds a bracket
    // Each operator character at which a split can be tried: one that follows a character a
    // term can end with. Commas all.
    GroupIndex plus_, minus_, times_, slash_, caret_, comma_;
    GroupIndex freeSigns_, freePluses_, allTimes_;  // see LastFreeSign and LastCandidate
    mutable Span lastFreeSignSpan_{1, 0};             // no span: its end lies before its begin
    mutable std::optional<std::uint32_t> lastFreeSign_;
    std::vector<std::uint32_t> signsOutsideExponents_;
    // the runs of two or more number characters, as begin and end
    std::vector<std::pair<std::uint32_t, std::uint32_t>> numberRuns_;
    std::vector<std::uint32_t> divWords_, modWords_;

    std::size_t longestName_ = 0;
    std::size_t longestFunctionName_ = 0;
    AnswerTable answers_;
    AnswerTable operandAnswers_;  // see Operand
    std::uint32_t depthOfTests_ = 0;
    bool deferred_ = false;
    Goal deferredGoal_{};
    // One unit of work: a form test answered or a split point tried. Every unit is counted
    // against the limit, answered ones as much as those that recurse.
    void Spend();
    std::uint64_t work_ = 0;
    std::uint64_t workLimit_;
};

}  // namespace vorn::calc
