// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module vorn: Vorn's calculator and program runner over libvorn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "BulkCall.h"
#include "CalculatorBox.h"
#include "ProgramCall.h"
#include "PythonErrors.h"
#include "PythonText.h"

namespace py = pybind11;
using namespace py::literals;

namespace vorn::python {
namespace {

// A compiled text with the calculator whose variables it reads.
struct ExpressionBox {
    SharedCalculator box;
    api::Expression expression;
};

std::string UpperCased(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

double Evaluate(ExpressionBox& compiled) {
    const CalculatorLock lock(*compiled.box);
    return compiled.expression.Evaluate();
}

ExpressionBox Compile(const SharedCalculator& box, const std::string& text) {
    const CalculatorLock lock(*box);
    return ExpressionBox{box, box->calculator.Compile(text)};
}

double EvaluateText(CalculatorBox& box, const std::string& text) {
    const CalculatorLock lock(box);
    return box.calculator.Evaluate(text);
}

RunResult Run(CalculatorBox& box, const std::string& program, const py::object& record, const py::object& input,
              std::int64_t lineLimit, const std::string& decimalSeparator) {
    return RunProgramText(box, program, ReadRunRequest(record, input, lineLimit, decimalSeparator));
}

// vorn.eval: a calculator as a new one is, every call. Making one costs more than most
// evaluations, so each thread keeps one, used when the keywords name only the letters A to Y
// (which it sets back to 0 afterwards); other names get a new calculator, so none stays behind.
double EvaluateOnce(const py::args& arguments, const py::kwargs& variables) {
    if (arguments.size() != 1 || !py::isinstance<py::str>(arguments[0])) {
        throw py::type_error("eval() takes one text, then variables as keywords: vorn.eval(\"X^2\", X=3)");
    }
    std::vector<std::pair<std::string, double>> assigned;
    assigned.reserve(variables.size());
    bool lettersOnly = true;
    for (const auto& [name, value] : variables) {
        if (PyUnicode_Check(value.ptr())) {
            throw py::type_error("the value of " + FromPython(name) + " must be a number, not a text");
        }
        const double number = PyFloat_AsDouble(value.ptr());
        if (number == -1.0 && PyErr_Occurred() != nullptr) {
            throw py::error_already_set();
        }
        std::string upper = UpperCased(FromPython(name));
        lettersOnly = lettersOnly && upper.size() == 1 && std::string_view("ABCDETXY").find(upper[0]) != std::string_view::npos;
        assigned.emplace_back(std::move(upper), number);
    }
    const std::string text = FromPython(arguments[0]);
    if (!lettersOnly) {
        api::Calculator fresh;
        for (const auto& [name, number] : assigned) {
            fresh.SetVariable(name, number);
        }
        return fresh.Evaluate(text);
    }
    thread_local api::Calculator kept;
    struct LettersBackToZero {
        api::Calculator& calculator;
        const std::vector<std::pair<std::string, double>>& letters;
        ~LettersBackToZero() {
            for (const auto& letter : letters) {
                calculator.SetVariable(letter.first, 0);
            }
        }
    } restore{kept, assigned};
    for (const auto& [name, number] : assigned) {
        kept.SetVariable(name, number);
    }
    return kept.Evaluate(text);
}

void AddCalculator(py::module_& module) {
    py::class_<CalculatorBox, SharedCalculator>(module, "Calculator", R"(A calculator: named variables and the function library.

Variables are doubles; names are identifiers, case-insensitive and held in upper case. A new
calculator has the variables A, B, C, D, E, T, X and Y, all 0. Compiled expressions see the
variables by reference: a later assignment changes what they give.)")
        .def(py::init([] { return std::make_shared<CalculatorBox>(); }))
        .def("__setitem__",
             [](CalculatorBox& box, const std::string& name, double value) {
                 const CalculatorLock lock(box);
                 box.calculator.SetVariable(name, value);
             },
             "name"_a, "value"_a, "Creates or updates a variable; raises EBadName for a name that is no identifier.")
        .def("__getitem__",
             [](CalculatorBox& box, const std::string& name) {
                 const CalculatorLock lock(box);
                 if (!box.calculator.HasVariable(name)) {
                     throw py::key_error(UpperCased(name));
                 }
                 return box.calculator.GetVariable(name);
             },
             "name"_a, "The variable's value; KeyError when there is no such variable.")
        .def("__contains__",
             [](CalculatorBox& box, const std::string& name) {
                 const CalculatorLock lock(box);
                 return box.calculator.HasVariable(name);
             })
        .def("get",
             [](CalculatorBox& box, const std::string& name, double fallback) {
                 const CalculatorLock lock(box);
                 return box.calculator.HasVariable(name) ? box.calculator.GetVariable(name) : fallback;
             },
             "name"_a, "default"_a = 0.0, "The variable's value, or default (0, as the engine reads a missing one).")
        .def("variables",
             [](CalculatorBox& box) {
                 const CalculatorLock lock(box);
                 py::dict variables;
                 for (const std::string& name : box.calculator.VariableNames()) {
                     variables[ToPython(name)] = box.calculator.GetVariable(name);
                 }
                 return variables;
             },
             "The variables and their values, names upper case and sorted.")
        .def("clear",
             [](CalculatorBox& box) {
                 const CalculatorLock lock(box);
                 box.calculator.ClearVariables();
             },
             "Removes every variable; A to Y come back at their next assignment.")
        .def("compile", &Compile, "text"_a, "Compiles a text once; raises the compilation errors (EMathParserError and below).")
        .def("eval", &EvaluateText, "text"_a, "Compiles and evaluates the text once.")
        .def("run", &Run, "program"_a, "record"_a = py::none(), "input"_a = py::none(), py::kw_only(),
             "line_limit"_a = 0, "decimal_separator"_a = ".",
             "Runs a line program on this calculator's variables (see vorn.run).")
        .def("copy",
             [](CalculatorBox& box) {
                 const CalculatorLock lock(box);
                 auto copied = std::make_shared<CalculatorBox>();
                 copied->calculator = box.calculator;
                 return copied;
             },
             "A calculator with the same variables and values, cells of its own.")
        .def_property(
            "pascal_number_format",
            [](CalculatorBox& box) {
                const CalculatorLock lock(box);
                return box.calculator.PascalNumberformat();
            },
            [](CalculatorBox& box, bool pascal) {
                const CalculatorLock lock(box);
                box.calculator.SetPascalNumberformat(pascal);
            },
            "Number literals as \"1.5\" (True, the default), or with decimal_separator; from the next compilation.")
        .def_property(
            "decimal_separator",
            [](CalculatorBox& box) {
                const CalculatorLock lock(box);
                return std::string(1, box.calculator.DecimalSeparator());
            },
            [](CalculatorBox& box, const std::string& separator) {
                if (separator.size() != 1 || static_cast<unsigned char>(separator[0]) >= 0x80) {
                    throw py::value_error("decimal_separator must be one character");
                }
                const CalculatorLock lock(box);
                box.calculator.SetDecimalSeparator(separator[0]);
            },
            "The decimal separator of number literals when pascal_number_format is False.")
        .def("__repr__", [](CalculatorBox& box) {
            const CalculatorLock lock(box);
            return "<vorn.Calculator with " + std::to_string(box.calculator.VariableNames().size()) + " variables>";
        });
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
        auto& compiled = py::handle(self).cast<ExpressionBox&>();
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

void AddExpression(py::module_& module) {
    py::class_<ExpressionBox>(module, "Expression", py::custom_type_setup([](PyHeapTypeObject* type) {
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

void AddProgramRuns(py::module_& module) {
    py::class_<RunResult>(module, "RunResult", "What a program run did.")
        .def_readonly("printed", &RunResult::printed, "The lines PRINT wrote, in order.")
        .def_readonly("record", &RunResult::record, "The record as the run left it.")
        .def_readonly("status", &RunResult::status,
                      "As Vorn's status bar shows it: \"ready\", or the failing statement's message.")
        .def_readonly("failed", &RunResult::failed, "A statement failed; status is its message.")
        .def_readonly("stopped", &RunResult::stopped, "The run was stopped (line_limit).")
        .def_readonly("line", &RunResult::line, "The failing line (or the last one, when stopped), from 0; else None.")
        .def_readonly("cause", &RunResult::cause, "Why the statement failed, when there is more to say than status.")
        .def_readonly("syntax_errors", &RunResult::syntaxErrors,
                      "(line, message) of every text the calculator refused; the run went on with 0.")
        .def_readonly("executed_lines", &RunResult::executedLines)
        .def_readonly("input_used", &RunResult::inputUsed, "How many of the answers INPUT took.")
        .def("__repr__", [](const RunResult& result) {
            return py::str("<vorn.RunResult status={!r} printed={}>").format(result.status, py::len(result.printed));
        });

    module.def(
        "run",
        [](const std::string& program, const py::object& record, const py::object& input, const py::object& calculator,
           std::int64_t lineLimit, const std::string& decimalSeparator) {
            if (!calculator.is_none() && !py::isinstance<CalculatorBox>(calculator)) {
                throw py::type_error("calculator must be a vorn.Calculator or None");
            }
            SharedCalculator box =
                calculator.is_none() ? std::make_shared<CalculatorBox>() : calculator.cast<SharedCalculator>();
            return Run(*box, program, record, input, lineLimit, decimalSeparator);
        },
        "program"_a, "record"_a = py::none(), "input"_a = py::none(), py::kw_only(), "calculator"_a = py::none(),
        "line_limit"_a = 0, "decimal_separator"_a = ".",
        R"(Runs a line program and gives a RunResult.

record: a dict of field names and values (str, int or float) that GET and SET work on.
input: the answers INPUT takes, in order; when they are used up the run ends "end of input".
calculator: whose variables the program uses (a fresh calculator when None).
line_limit: stop after this many executed lines (0: no limit); Ctrl+C stops a run too.)");
}

void AddFunctionList(py::module_& module) {
    py::class_<api::FunctionInfo>(module, "Function", "One function of the library.")
        .def_readonly("name", &api::FunctionInfo::name)
        .def_readonly("arguments", &api::FunctionInfo::arguments)
        .def_readonly("signature", &api::FunctionInfo::signature)
        .def_readonly("description", &api::FunctionInfo::description)
        .def("__repr__", [](const api::FunctionInfo& function) { return "<vorn.Function " + function.signature + ">"; });
    module.def("functions", &api::Functions,
               "The function library: the one-argument functions (TAN to RANDOM), then the two-argument ones.");
}

}  // namespace
}  // namespace vorn::python

PYBIND11_MODULE(vorn, module) {
    using namespace vorn::python;
    module.doc() = "Vorn's calculator: exact 80-bit step evaluation, compiled expressions, line programs.";
    module.attr("__version__") = vorn::api::Version();
    AddErrorClasses(module);
    AddCalculator(module);
    AddExpression(module);
    AddProgramRuns(module);
    AddFunctionList(module);
    // The text is taken by position alone, so that any name can be a variable: vorn.eval("TEXT", text=1).
    module.def("eval", &EvaluateOnce,
               "eval(text, /, **variables) -> float\n\n"
               "Evaluates a text once on a calculator as a new one is, keywords setting variables:\n"
               "vorn.eval(\"X^2\", X=3). The random draws of RND and RANDOM go on from call to call.");
}
