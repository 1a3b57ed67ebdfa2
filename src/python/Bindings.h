// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the module vorn, each added to it by its own file.
#include <string>

#include <pybind11/pybind11.h>

#include "CalculatorBox.h"

namespace vorn::python {

// A compiled text with the calculator whose variables it reads.
struct ExpressionBox {
    SharedCalculator box;
    api::Expression expression;
};

// A name as the calculator holds it.
std::string UpperCased(std::string name);

void AddCalculator(pybind11::module_& module);    // vorn.Calculator, vorn.eval
void AddExpression(pybind11::module_& module);    // vorn.Expression
void AddProgramRuns(pybind11::module_& module);   // vorn.run, vorn.RunResult

}  // namespace vorn::python
