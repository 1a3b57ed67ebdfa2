// SPDX-License-Identifier: GPL-3.0-or-later
// vorn.Expression: a compiled text called on the calculator's variables or over columns of values.
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "BulkCall.h"
#include "Bindings.h"
#include "PythonErrors.h"
#include "PythonText.h"

namespace py = pybind11;
using namespace py::literals;

namespace vorn::python {
namespace {

double Evaluate(ExpressionBox& compiled) {
    const CalculatorLock lock(*compiled.box);
    return compiled.expression.Evaluate();
}

// e(X=1.5, Y=2) with numbers alone, for variables the calculator has: they are set in place for
// the one evaluation and set back after it, which costs far less than a bulk call (that copies the
// calculator). False, with nothing done, where that does not apply: the bulk call then answers.
bool EvaluateNumbersInPlace(ExpressionBox& compiled, const py::dict& keywords, py::object& value) {
    std::vector<std::pair<std::string, double>> numbers;
    numbers.reserve(keywords.size());
    for (const auto& [name, given] : keywords) {
        if (!PyUnicode_Check(name.ptr()) || !(PyFloat_Check(given.ptr()) || PyLong_Check(given.ptr()))) {
            return false;
        }
        const double number = PyFloat_AsDouble(given.ptr());
        if (number == -1.0 && PyErr_Occurred() != nullptr) {
            PyErr_Clear();  // an int beyond a double: the bulk call refuses it
            return false;
        }
        std::string upper = UpperCased(FromPython(name));
        for (const auto& taken : numbers) {
            if (taken.first == upper) {
                return false;  // one variable named twice, which the bulk call refuses
            }
        }
        numbers.emplace_back(std::move(upper), number);
    }
    api::ErrorCode error = api::ErrorCode::None;
    double result = 0;
    {
        const CalculatorLock lock(*compiled.box);
        api::Calculator& calculator = compiled.box->calculator;
        for (const auto& number : numbers) {
            if (!calculator.HasVariable(number.first)) {
                return false;
            }
        }
        std::vector<double> before;
        before.reserve(numbers.size());
        for (const auto& [name, number] : numbers) {
            before.push_back(calculator.GetVariable(name));
            calculator.SetVariable(name, number);
        }
        result = compiled.expression.Evaluate(error);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            calculator.SetVariable(numbers[i].first, before[i]);
        }
    }
    if (error != api::ErrorCode::None) {
        // As the bulk call raises a failing row.
        py::object raised = MakeError(error, api::FixedMessage(error));
        raised.attr("row") = 0;
        raised.attr("failed_rows") = 1;
        raised.attr("results") = result;
        PyErr_SetObject(ErrorClass(error).ptr(), raised.ptr());
        throw py::error_already_set();
    }
    value = py::float_(result);
    return true;
}

// The call slot of Expression, in place of a __call__ method: pybind11's dispatch of a method
// costs several times the evaluation of a short text. e() gives the value; e(X=...) evaluates
// over the keywords as columns.
PyObject* CallExpression(PyObject* self, PyObject* arguments, PyObject* keywords) noexcept {
    try {
        // The class is final and made only by compile(), so self is an Expression that holds its
        // value; reading it from the instance skips pybind11's search for the type.
        auto* compiled_value = reinterpret_cast<py::detail::instance*>(self)->get_value_and_holder().value_ptr<ExpressionBox>();
        if (compiled_value == nullptr) {
            throw py::type_error("an Expression is made by Calculator.compile");
        }
        ExpressionBox& compiled = *compiled_value;
        if (arguments != nullptr && PyTuple_GET_SIZE(arguments) != 0) {
            throw py::type_error("an expression takes its variables as keywords: e(X=values)");
        }
        if (keywords == nullptr || PyDict_GET_SIZE(keywords) == 0) {
            return PyFloat_FromDouble(Evaluate(compiled));
        }
        const auto columns = py::reinterpret_borrow<py::dict>(keywords);
        py::object value;
        if (!EvaluateNumbersInPlace(compiled, columns, value)) {
            value = EvaluateColumns(*compiled.box, compiled.expression, columns, 1, "raise");
        }
        return value.release().ptr();
    } catch (...) {
        SetPythonErrorOfCurrentException();
        return nullptr;
    }
}

}  // namespace

void AddExpression(py::module_& module) {
    py::class_<ExpressionBox>(module, "Expression", py::is_final(), py::custom_type_setup([](PyHeapTypeObject* type) {
                                  type->ht_type.tp_call = &CallExpression;
                              }),
                              R"(A compiled text, evaluated as often as wanted.

e() gives the value with the calculator's current variables. e(X=values, Y=values) evaluates the
text once per row, each keyword a variable and its values (a sequence or a NumPy array; a single
number holds for every row), without changing the calculator; it gives a float64 array, and raises
the first failing row's error (see evaluate for the other ways to take failing rows).)")
        .def("evaluate",
             [](ExpressionBox& compiled, const py::object& columns, long threads, const std::string& errors) {
                 const py::dict given = columns.is_none() ? py::dict() : py::dict(columns);
                 return EvaluateColumns(*compiled.box, compiled.expression, given, threads, errors);
             },
             "columns"_a = py::none(), py::kw_only(), "threads"_a = 1, "errors"_a = "raise",
             R"(Evaluates the text once per row of the columns (a dict of variable names and values).

threads: 1 (this thread), 0 (one per core) or a count. errors: "raise" raises the first failing
row's error, with .row, .failed_rows and .results (NaN where a row failed); "nan" gives the
results with NaN where a row failed; "list" gives (results, [(row, error), ...]).)")
        .def_property_readonly("text", [](const ExpressionBox& compiled) { return ToPython(compiled.expression.Text()); })
        .def_property_readonly("calculator", [](const ExpressionBox& compiled) { return compiled.box; })
        .def("__repr__", [](const ExpressionBox& compiled) {
            return py::str("<vorn.Expression {!r}>").format(ToPython(compiled.expression.Text()));
        });
}

}  // namespace vorn::python
