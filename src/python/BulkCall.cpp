// SPDX-License-Identifier: GPL-3.0-or-later
#include "BulkCall.h"

#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include <pybind11/numpy.h>

#include "PythonErrors.h"
#include "PythonText.h"

namespace py = pybind11;

namespace vorn::python {
namespace {

// Raise turns the first failed row into a Python exception, Nan returns the results without any
// report, and List returns the results together with a list of the failed rows.
enum class ErrorMode { Raise, Nan, List };

// The match is exact, so "Raise" is refused. EvaluateColumns calls this first, before any column
// is read.
ErrorMode ReadErrorMode(std::string_view errors) {
    if (errors == "raise") {
        return ErrorMode::Raise;
    }
    if (errors == "nan") {
        return ErrorMode::Nan;
    }
    if (errors == "list") {
        return ErrorMode::List;
    }
    throw py::value_error("errors must be \"raise\", \"nan\" or \"list\", not \"" + std::string(errors) + "\"");
}

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// One variable's values: a NumPy array the call reads in place (or a converted copy of it), or one
// number repeated for every row.
struct Column {
    std::string name;
    // Owns the data that the bulk call reads through a bare pointer, so the Column has to outlive
    // that call.
    DoubleArray values;
    bool single = false;
    // Filled by EvaluateColumns when a single number has to stand for several rows.
    std::vector<double> repeated;
};

std::vector<Column> ReadColumns(const py::dict& columns) {
    std::vector<Column> read;
    read.reserve(columns.size());
    for (const auto& [key, value] : columns) {
        if (!py::isinstance<py::str>(key)) {
            throw py::type_error("a variable name must be a str");
        }
        Column column;
        column.name = FromPython(key);
        if (PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())) {
            throw py::type_error("the values of " + column.name + " must be numbers, not a text");
        }
        // Numbers only: NumPy would also turn None into NaN and texts of digits into numbers.
        py::object given;
        // 'O' is NumPy's kind for general objects; starting from it means that a value NumPy
        // cannot read fails the check below.
        char kind = 'O';
        try {
            given = py::module_::import("numpy").attr("asarray")(value);
            kind = py::cast<py::array>(given).dtype().kind();
        } catch (const py::error_already_set&) {
            kind = 'O';  // a ragged sequence, or one NumPy cannot read
        }
        // NumPy's kinds for booleans, signed and unsigned integers and floats pass. Complex
        // numbers, dates, texts and objects are refused before the conversion to double.
        if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f') {
            throw py::type_error("the values of " + column.name + " must be a number or a sequence of numbers");
        }
        column.values = DoubleArray::ensure(given);
        if (!column.values) {
            throw py::error_already_set();
        }
        // A bare number arrives as an array without dimensions. A list such as [5] has one
        // dimension and counts as a sequence of length 1, which is not repeated.
        if (column.values.ndim() == 0) {
            column.single = true;
        } else if (column.values.ndim() != 1) {
            throw py::value_error("the values of " + column.name + " must be one-dimensional, not of " +
                                  std::to_string(column.values.ndim()) + " dimensions");
        }
        read.push_back(std::move(column));
    }
    return read;
}

// The rows of the call: the common length of the sequences; one row when there are only numbers.
std::size_t CountRows(const std::vector<Column>& columns, bool& anySequence) {
    // Single numbers do not take part in the count. With sequences of 3 and 3 and one number the
    // result is 3; with 3 and 2 it raises, naming the first sequence and the one that differs. An
    // empty sequence gives 0 rows.
    anySequence = false;
    std::size_t rows = 1;
    const Column* first = nullptr;
    for (const Column& column : columns) {
        if (column.single) {
            continue;
        }
        const auto length = static_cast<std::size_t>(column.values.shape(0));
        if (first == nullptr) {
            first = &column;
            rows = length;
            anySequence = true;
        } else if (length != rows) {
            throw py::value_error("the values of " + first->name + " and " + column.name + " differ in length (" +
                                  std::to_string(rows) + " and " + std::to_string(length) + ")");
        }
    }
    return rows;
}

// The bulk call records a code per row and no text, so the message is the fixed one for that code
// and is empty where messages vary. The row is counted from 0.
py::object FailedRowError(api::ErrorCode code, std::size_t row) {
    py::object error = MakeError(code, api::FixedMessage(code));
    error.attr("row") = row;
    return error;
}

}  // namespace

py::object EvaluateColumns(CalculatorBox& box, const api::Expression& expression, const py::dict& columns,
                           long threads, std::string_view errors) {
    const ErrorMode mode = ReadErrorMode(errors);
    // The sign is tested first, because a negative value would turn into a huge one in the cast to
    // unsigned.
    if (threads < 0 || static_cast<unsigned long>(threads) > std::numeric_limits<unsigned>::max()) {
        throw py::value_error("threads must be 0 (one per core) or a positive count");
    }
    std::vector<Column> read = ReadColumns(columns);
    bool anySequence = false;
    const std::size_t rows = CountRows(read, anySequence);

    std::vector<api::BulkColumn> bulkColumns;
    bulkColumns.reserve(read.size());
    for (Column& column : read) {
        const double* values = column.values.data();
        // With one row, the number's own storage already serves as a column of length 1. With
        // three rows, 2.5 is written out as 2.5, 2.5, 2.5.
        if (column.single && rows != 1) {
            column.repeated.assign(rows, *values);
            values = column.repeated.data();
        }
        bulkColumns.push_back(api::BulkColumn{column.name, values});
    }

    DoubleArray results(static_cast<py::ssize_t>(rows));
    double* resultData = results.mutable_data();
    // In Nan mode nobody reads the codes, so the vector stays empty and a null pointer is passed
    // to the bulk call.
    std::vector<api::ErrorCode> rowErrors(mode == ErrorMode::Nan ? 0 : rows);
    api::BulkOptions options;
    options.threads = static_cast<unsigned>(threads);
    api::BulkSummary summary;
    RefuseCallFromWithin(box);
    {
        // The interpreter lock is given up before the calculator's lock is waited for, so a
        // waiting thread does not hold up other Python threads. On leaving, the two are undone in
        // reverse order. Nothing in this block may touch a Python object; that is why the data
        // pointers were taken beforehand.
        py::gil_scoped_release working;
        const ReleasedCalculatorLock lock(box);
        summary = api::EvaluateBulk(expression, bulkColumns, rows, resultData,
                                    rowErrors.empty() ? nullptr : rowErrors.data(), options);
    }

    // With numbers alone there is exactly one row, and its value is returned as a float. One
    // sequence is enough to get an array, even when its length is 1.
    py::object value = anySequence ? py::object(results) : py::object(py::float_(resultData[0]));
    if (summary.failedRows == 0) {
        // List mode returns a pair here too, so callers can unpack the result without first asking
        // whether a row failed.
        return mode == ErrorMode::List ? py::object(py::make_tuple(value, py::list())) : value;
    }
    if (mode == ErrorMode::Nan) {
        return value;
    }
    if (mode == ErrorMode::Raise) {
        const std::size_t row = summary.firstFailedRow;
        py::object error = FailedRowError(rowErrors[row], row);
        // The exception carries the number of failed rows and the full results, so a caller that
        // catches it need not evaluate again.
        error.attr("failed_rows") = summary.failedRows;
        error.attr("results") = value;
        // Sets the Python error first; the error_already_set thrown next picks up that pending
        // error and carries it through the C++ frames.
        PyErr_SetObject(ErrorClass(rowErrors[row]).ptr(), error.ptr());
        throw py::error_already_set();
    }
    py::list failed;
    // Rows before the first failed one have nothing to report, so the search starts there. If rows
    // 2 and 4 of 5 failed, the list holds a pair for 2 and a pair for 4, in that order.
    for (std::size_t row = summary.firstFailedRow; row < rows; ++row) {
        if (rowErrors[row] != api::ErrorCode::None) {
            failed.append(py::make_tuple(row, FailedRowError(rowErrors[row], row)));
        }
    }
    return py::make_tuple(value, failed);
}

}  // namespace vorn::python
