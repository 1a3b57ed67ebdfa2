// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compile core: an expression text becomes its list of operations in evaluation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ExpressionForms.h"
#include "NumberLiteral.h"
#include "OperationRecord.h"

namespace vorn::calc {

// The levels below the whole expression, and the operations one level may hold.
inline constexpr int maxNesting = 20;
inline constexpr int maxOperationsPerLevel = 50;

// A compiled expression: its operations, deepest level first and left to right within a level,
// and the cells of its constants and intermediate results. Variable cells belong to the
// calculator. The value of the expression is the last operation's result cell.
struct CompiledExpression {
    std::vector<OperationRecord> operations;
    std::unique_ptr<double[]> cells;
    std::size_t cellCount = 0;
};

// Raises the engine's errors (and the floating-point overflow of a literal beyond the double
// range, or the invalid operation of a power exponent beyond the 64-bit range); nothing of a
// failed compilation stays allocated. Routines of kinds 0 to 13 are bound by the caller.
CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format);
// The same for a caller that keeps the longest names of its lists, which spares a walk over
// every variable at each compilation.
CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format,
                                     LongestNames longest);
// The same with the work limit given instead of the text's own budget (WorkBudget), so that tests
// can compare the budget's outcomes with those of a limit no text of their size reaches; 0
// stands for the budget.
CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format,
                                     LongestNames longest, std::uint64_t workLimit);

// The kinds of the operations in list order, one per line.
std::string DumpOperations(const CompiledExpression& compiled);

}  // namespace vorn::calc
