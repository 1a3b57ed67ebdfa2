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
    Until,       // two expressions compared
    UntilCells,  // two single variables or numbers compared
    If,          // two expressions compared, then a jump to one of two lines
    IfCells,     // the same for two single variables or numbers
};

// 56 bytes: a loop of many distinct lines reads little beyond these and what their handles refer
// to, in line order.
struct LineCode {
    std::uint64_t generation = 0;  // the calculator's generation the handles are good at; 0: none
    LineOp op = LineOp::Handler;
    Comparison comparison = Comparison::None;
    // GOTO's line; IF's line for a true condition; each the line before the one the run goes on with
    std::int32_t target = 0;
    union {
        TVariableHandle variable{};  // what INC, DEC or an assignment writes
        std::int32_t elseTarget;     // IF's line for a false condition (its own line without else)
    };
    TEvaluator left, right;  // an assignment's expression, or the sides of a condition
};
static_assert(sizeof(LineCode) <= 56);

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

}  // namespace vorn
