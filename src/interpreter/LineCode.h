// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line's executable form: what the run loop needs to execute the commonest statements itself,
// prepared from the operands a line keeps (from its second execution on) and laid out with the
// other lines' forms in line order. It holds direct pointers to the variables' cells and the
// compiled forms' programs, which stay good while the calculator's lookup generation is the one
// the form was made at; at any other generation the line runs through its statement handler,
// which refreshes the kept lookups, and its form is made again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/CalculatorComponent.h"
#include "calc/EvaluationProgram.h"
#include "interpreter/Operands.h"

namespace vorn {

enum class LineOp : std::uint8_t {
    Handler,      // through the statement handler
    Nothing,      // comments, labels, other lines
    Repeat,
    Goto,
    Inc,
    Dec,
    Assign,       // an expression into a variable, by its form's routine
    AssignSteps,  // the same, by the copy of its form's steps in the loop's own storage
    AssignCell,   // a single variable or number into a variable
    Until,        // two expressions compared
    UntilCells,   // two single variables or numbers compared
};

// An expression's evaluation: by a routine and its program, or the one cell it reads (null run).
struct LineSide {
    calc::ProgramRoutine run = nullptr;
    const void* what = nullptr;  // the program, or the cell
    const calc::EvaluationProgram& Program() const { return *static_cast<const calc::EvaluationProgram*>(what); }
    const double& Cell() const { return *static_cast<const double*>(what); }
};

// 56 bytes: a loop of many distinct lines reads little beyond these and their steps, in line order.
struct LineCode {
    std::uint64_t generation = 0;  // the calculator's generation the pointers are good at; 0: none
    LineOp op = LineOp::Handler;
    Comparison comparison = Comparison::None;
    std::int32_t target = 0;  // GOTO's line
    double* cell = nullptr;   // the variable that INC, DEC or an assignment writes
    LineSide left, right;     // an assignment's expression (AssignSteps: its steps), or UNTIL's sides
    const calc::ProgramStep* Steps() const { return static_cast<const calc::ProgramStep*>(left.what); }
};

// Where the loop copies the steps of short forms: blocks that never move, so a copy stays where
// it is until the storage is emptied. A chain never spans two blocks.
class StepStorage {
public:
    static constexpr std::size_t kLongestCopied = 8;  // longer chains run from their form
    // Sizes the blocks for a program of this many lines and empties the storage.
    void Reset(std::size_t lines);
    // Room for count (at most kLongestCopied) steps one after another.
    calc::ProgramStep* Room(std::size_t count);
    // More is held than the program's lines can use at once (copies made again after changes):
    // the owner empties the storage and forgets every copy.
    bool Full() const { return held_ > limit_; }

private:
    std::vector<std::unique_ptr<calc::ProgramStep[]>> blocks_;
    std::size_t blockSize_ = 64, used_ = 0, held_ = 0, limit_ = 0;
};

// The kinds whose form is made from the operands they keep from their second execution on;
// until then they have none.
inline bool KeepsOperands(std::uint8_t kind) {
    return kind == lkGoto || kind == lkInc || kind == lkDec || kind == lkAssign || kind == lkUntil;
}

// The form of a line of the given kind from its kept operands, or a form that runs the handler
// when the line's shape or the state of its lookups does not allow one. An assignment's steps
// are appended to steps.
LineCode MakeLineCode(std::uint8_t kind, const Operands* operands, const TkwCalc& calc, StepStorage& steps);

}  // namespace vorn
