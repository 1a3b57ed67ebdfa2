// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module vorn: Vorn's calculator and program runner over libvorn.
#include <cstdint>
#include <memory>
#include <string>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Bindings.h"
#include "ProgramCall.h"
#include "PythonErrors.h"

namespace py = pybind11;
using namespace py::literals;

namespace vorn::python {
namespace {

// Defines the module vorn: on import PYBIND11_MODULE calls the registration functions one after
// the other, the error classes first. AddFunctionList publishes the engine's function list as
// read-only objects. AddProgramRuns publishes RunResult and run(), which checks the calculator,
// reads the other Python arguments into a request with ReadRunRequest and hands both to
// RunProgramText.
void AddFunctionList(py::module_& module) {
    py::class_<api::FunctionInfo>(module, "Function", "One function of the library.")
        .def_readonly("name", &api::FunctionInfo::name)
        .def_readonly("arguments", &api::FunctionInfo::arguments)
        .def_readonly("signature", &api::FunctionInfo::signature)
        .def_readonly("description", &api::FunctionInfo::description)
        .def("__repr__", [](const api::FunctionInfo& function) { return "<vorn.Function " + function.signature + ">"; });
    // pybind11 writes a function's signature text when it is defined, so the class is registered
    // first and appears there under its Python name.
    module.def("functions", &api::Functions,
               "The function library: the one-argument functions (TAN to RANDOM), then the two-argument ones.");
}

}  // namespace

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
            // The !r quotes the status and printed is only a count, as in <vorn.RunResult
            // status='ready' printed=3>.
            return py::str("<vorn.RunResult status={!r} printed={}>").format(result.status, py::len(result.printed));
        });

    module.def(
        "run",
        [](const std::string& program, const py::object& record, const py::object& input, const py::object& calculator,
           std::int64_t lineLimit, const std::string& decimalSeparator) {
            // The argument is a plain object so that None can pass; this test makes a wrong type a
            // TypeError, where the cast below would raise a RuntimeError.
            if (!calculator.is_none() && !py::isinstance<CalculatorBox>(calculator)) {
                throw py::type_error("calculator must be a vorn.Calculator or None");
            }
            // The shared pointer keeps the calculator alive during the run. A fresh one is dropped
            // with it at the end of the call, and its variables go too.
            SharedCalculator box =
                calculator.is_none() ? std::make_shared<CalculatorBox>() : calculator.cast<SharedCalculator>();
            // ReadRunRequest finishes before RunProgramText starts, so an exception from it means
            // that no program line has run.
            return RunProgramText(*box, program, ReadRunRequest(record, input, lineLimit, decimalSeparator));
        },
        "program"_a, "record"_a = py::none(), "input"_a = py::none(), py::kw_only(), "calculator"_a = py::none(),
        "line_limit"_a = 0, "decimal_separator"_a = ".",
        R"(Runs a line program and gives a RunResult.

record: a dict of field names and values (str, int or float) that GET and SET work on.
input: the answers INPUT takes, in order; when they are used up the run ends "end of input".
calculator: whose variables the program uses (a fresh calculator when None).
line_limit: stop after this many executed lines (0: no limit); Ctrl+C stops a run too.)");
}

}  // namespace vorn::python

// The body runs at the first import; a C++ exception that leaves it becomes an ImportError.
PYBIND11_MODULE(vorn, module) {
    using namespace vorn::python;
    module.doc() = "Vorn's calculator: exact 80-bit step evaluation, compiled expressions, line programs.";
    module.attr("__version__") = vorn::api::Version();
    // Comes before the other registrations so that the classes and the translator exist before a
    // function that may need them can be called.
    AddErrorClasses(module);
    AddCalculator(module);
    AddExpression(module);
    AddProgramRuns(module);
    AddFunctionList(module);
}
