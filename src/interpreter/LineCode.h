// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line's executable form: what the run loop needs to execute the commonest statements itself,
// prepared from the operands a line keeps (from its second execution on) and laid out with the
// other lines' forms in line order. It holds the calculator's handles of the line's variable and
// expressions, which stay good while the calculator's lookup generation is the one the form was
// made at (and the store they were taken with is not emptied); at any other generation the line
// runs through its statement handler, which refreshes the kept lookups, and its form is made again.
#include <cstdint>

#include "calc/CalculatorComponent.h"
#include "interpreter/Operands.h"

namespace vorn {

enum class LineOp : std::uint8_t {
    Handler,     // through the statement handler
    Nothing,     // comments, labels, other lines
    Repeat,
    Goto,
    Inc,
    Dec,
    Assign,      // an expression into a variable
    AssignCell,  // a single variable or number into a variable
    // The forms below come in six, one per comparison in the order of Comparison (from NotEqual
    // on), so that the loop tests the comparison without a second dispatch.
    Until,                           // two expressions compared
    If = Until + 6,                  // the same, then a jump to one of two lines
    UntilCells = If + 6,             // two single variables or numbers compared
    IfCells = UntilCells + 6,        // the same, then a jump to one of two lines
    IncUntilCells = IfCells + 6,     // an INC line and the UNTIL over cells right after it
    IncIfCells = IncUntilCells + 6,  // an INC line and the IF over cells right after it
    // An INC line and the assignment of an expression right after it; the assignment is run
    // from its own form, the next one.
    IncAssign = IncIfCells + 6,
    // An INC line, the assignment of an expression and the UNTIL over cells after them (a counting
    // loop's body): the two lines after the INC are run from their own forms.
    IncAssignUntilCells,
    End = IncAssignUntilCells + 6,  // past the last line
};

// The form of the six of first for a comparison other than None; as a number, the loop's case.
constexpr std::uint8_t FormNumber(LineOp first, Comparison comparison) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(first) + static_cast<std::uint8_t>(comparison) - 1);
}
constexpr LineOp WithComparison(LineOp first, Comparison comparison) {
    return static_cast<LineOp>(FormNumber(first, comparison));
}
constexpr std::uint8_t FormNumber(LineOp op) { return static_cast<std::uint8_t>(op); }
// The comparison of a form of the six that start at first.
constexpr Comparison ComparisonOf(LineOp op, LineOp first) {
    return static_cast<Comparison>(static_cast<std::uint8_t>(op) - static_cast<std::uint8_t>(first) + 1);
}
constexpr bool IsOneOfSix(LineOp op, LineOp first) {
    return op >= first && static_cast<std::uint8_t>(op) < static_cast<std::uint8_t>(first) + 6;
}

// 64 bytes, so that a line's form is found by a shift: a loop of many distinct lines reads little
// beyond these and what their handles refer to, in line order. A fused form (an INC with the
// UNTIL or IF after it) holds the INC's variable and the condition's sides and comparison; its
// targets are those of the condition's line.
struct LineCode {
    std::uint64_t generation = 0;  // the calculator's generation the handles are good at; 0: none
    LineOp op = LineOp::Handler;
    Comparison comparison = Comparison::None;
    // GOTO's line; IF's line for a true condition; each the line before the one the run goes on with
    std::int32_t target = 0;
    std::int32_t elseTarget = 0;  // IF's line for a false condition (its own line without else)
    TVariableHandle variable{};   // what INC, DEC or an assignment writes
    TEvaluator left, right;       // an assignment's expression, or the sides of a condition
};
static_assert(sizeof(LineCode) == 64);

// The kinds whose form is made from the operands they keep from their second execution on;
// until then they have none.
inline bool KeepsOperands(std::uint8_t kind) {
    return kind == lkGoto || kind == lkInc || kind == lkDec || kind == lkAssign || kind == lkUntil || kind == lkIf;
}

// The form of the line at index, of the given kind, from its kept operands, or a form that runs
// the handler when the line's shape or the state of its lookups does not allow one. Its handles
// are taken with store.
LineCode MakeLineCode(std::int32_t index, std::uint8_t kind, const Operands* operands, const TkwCalc& calc,
                      TEvaluatorStore& store);

// The fused form of an INC line and the line right after it (a condition over cells or the
// assignment of an expression, with the UNTIL over cells after that: afterNext, null past the
// last line), when the forms allow one and were made at the same generation; else none (op
// Handler).
LineCode FusedLineCode(const LineCode& inc, const LineCode& next, const LineCode* afterNext);

}  // namespace vorn
