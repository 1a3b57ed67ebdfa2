// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line's executable form: what the run loop needs to execute the commonest statements itself,
// prepared from the operands a line keeps (from its second execution on) and laid out with the
// other lines' forms in line order. It holds direct pointers to the variables' cells and the
// compiled forms' programs, which stay good while the calculator's lookup generation is the one
// the form was made at; at any other generation the line runs through its statement handler,
// which refreshes the kept lookups, and its form is made again.
#include <cstdint>
#include <string>

#include "calc/CalculatorComponent.h"
#include "interpreter/Operands.h"

namespace vorn {

enum class LineOp : std::uint8_t {
    Handler,     // through the statement handler
    Nothing,     // comments, labels, other lines
    Repeat,
    Goto,
    Increment,   // INC and DEC
    Assign,      // an expression into a variable
    AssignCell,  // a single variable or number into a variable
    Until,       // two expressions compared
    UntilCells,  // two single variables or numbers compared
};

struct LineCode {
    std::uint64_t generation = 0;  // the calculator's generation the pointers are good at; 0: none
    LineOp op = LineOp::Handler;
    Comparison comparison = Comparison::None;
    std::int32_t target = 0;  // GOTO's line
    double* cell = nullptr;   // the variable that INC, DEC or an assignment writes
    double step = 0;          // INC's +1, DEC's -1, added in extended precision
    // An assignment's expression, or UNTIL's sides; `left.cell`/`right.cell` for a single
    // variable or number.
    TKeptEvaluation left, right;
    // The text and lookup the calculator shows once this line has run (an assignment's
    // expression, UNTIL's right side), set through the kept call when the loop hands over.
    const std::string* shownText = nullptr;
    TKeptExpression* shownLookup = nullptr;
};

// The form of a line of the given kind from its kept operands, or a form that runs the handler
// when the line's shape or the state of its lookups does not allow one.
LineCode MakeLineCode(std::uint8_t kind, const Operands* operands, const TkwCalc& calc);

}  // namespace vorn
