// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One compiled expression over columns of variable values, without a Python loop: each column (a
// sequence or a NumPy array of numbers, or one number for every row) gives a variable its value
// row by row, and the library evaluates the rows with the interpreter lock released.
//
// What a failing row gives depends on the error mode:
//   "raise": the error of the first failing row is raised (its class and message), with the row
//            (.row), the number of failing rows (.failed_rows) and the results, NaN where a row
//            failed (.results);
//   "nan":   the results alone, NaN where a row failed;
//   "list":  (results, errors), errors a list of (row, error) for the failing rows in row order.
// With numbers alone (no sequence) the result is one float, else a 1-D float64 array.
#include <string_view>

#include <pybind11/pybind11.h>

#include "CalculatorBox.h"

namespace vorn::python {

pybind11::object EvaluateColumns(CalculatorBox& box, const api::Expression& expression,
                                 const pybind11::dict& columns, long threads, std::string_view errors);

}  // namespace vorn::python
