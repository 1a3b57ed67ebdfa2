// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramCall.h"

#include <mutex>

#include "PythonText.h"

namespace py = pybind11;

namespace vorn::python {
namespace {

// A number or a text as the program reads it: a text as it is, a number as Python writes it
// (which GET and INPUT read back to the same double).
std::string FieldText(const py::handle& value, const char* what) {
    if (py::isinstance<py::str>(value)) {
        return FromPython(value);
    }
    // A Python bool is a subclass of int and would pass PyLong_Check, so it is excluded first:
    // True is refused rather than read as the text "True".
    if (!PyBool_Check(value.ptr()) && (PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr()))) {
        return py::repr(value).cast<std::string>();
    }
    throw py::type_error(std::string(what) + " must be a str, an int or a float, not " +
                         py::str(py::type::of(value).attr("__name__")).cast<std::string>());
}

// The record host, also asked by the run every 1000 lines whether Python has a signal to handle.
class PythonRunHost : public api::RecordHost {
public:
    bool ShouldStop(std::int64_t executedLines) override {
        // The base class's own reasons to stop are asked first, which spares taking the
        // interpreter lock when the run ends anyway.
        if (api::RecordHost::ShouldStop(executedLines)) {
            return true;
        }
        // The run works with the interpreter lock released, and PyErr_CheckSignals may run Python
        // handlers, so the lock is taken for this check.
        py::gil_scoped_acquire python;
        if (PyErr_CheckSignals() != 0) {
            // Constructing error_already_set takes the pending error out of Python's error
            // indicator, so it must happen while the interpreter lock is held. The error is stored
            // and the run asked to stop, instead of being thrown through the library.
            interrupted_ = std::make_unique<py::error_already_set>();
            return true;
        }
        return false;
    }
    // The error a signal handler raised (KeyboardInterrupt), raised once the run has ended.
    void RaiseInterruption() {
        if (interrupted_) {
            // Moving the error out empties the member, so it is raised once. restore puts it back
            // into Python's indicator, from which the new exception takes it.
            std::unique_ptr<py::error_already_set> raised = std::move(interrupted_);
            raised->restore();
            throw py::error_already_set();
        }
    }

private:
    std::unique_ptr<py::error_already_set> interrupted_;
};

}  // namespace

// Copies everything into C++ strings while the interpreter lock is held, so the run itself needs
// no Python object.
RunRequest ReadRunRequest(const py::object& record, const py::object& input, std::int64_t lineLimit,
                          const std::string& decimalSeparator) {
    RunRequest request;
    if (!record.is_none()) {
        if (!py::isinstance<py::dict>(record)) {
            throw py::type_error("record must be a dict of field names and values");
        }
        for (const auto& [name, value] : record.cast<py::dict>()) {
            if (!py::isinstance<py::str>(name)) {
                throw py::type_error("a field name must be a str");
            }
            request.record.emplace_back(FromPython(name), FieldText(value, "a field value"));
        }
    }
    if (!input.is_none()) {
        // A str is iterable too: "12" would otherwise become the two answers "1" and "2".
        if (py::isinstance<py::str>(input)) {
            throw py::type_error("input must be a sequence of answers, not one text");
        }
        for (const py::handle answer : py::iter(input)) {
            request.input.push_back(FieldText(answer, "an answer"));
        }
    }
    if (lineLimit < 0) {
        throw py::value_error("line_limit must be 0 (no limit) or a positive count");
    }
    request.lineLimit = lineLimit;
    if (decimalSeparator.size() != 1 || static_cast<unsigned char>(decimalSeparator[0]) >= 0x80) {
        throw py::value_error("decimal_separator must be one character, such as \".\" or \",\"");
    }
    request.decimalSeparator = decimalSeparator[0];
    return request;
}

RunResult RunProgramText(CalculatorBox& box, const std::string& text, RunRequest request) {
    PythonRunHost host;
    host.record = std::move(request.record);
    host.input = std::move(request.input);
    host.lineLimit = request.lineLimit;
    host.decimalSeparator = request.decimalSeparator;
    api::ProgramOutcome outcome;
    // ReleasedCalculatorLock makes no such check itself: without this one, a run started by a
    // signal handler inside this thread's own run would try to lock busy a second time.
    RefuseCallFromWithin(box);
    {
        py::gil_scoped_release running;
        // Declared after the release, so it is destroyed first: busy is free again before this
        // thread waits for the interpreter lock.
        const ReleasedCalculatorLock lock(box);
        outcome = api::RunProgram(box.calculator, text, host);
    }
    // Has to follow the block above, since raising needs the interpreter lock. An interrupted run
    // gives its error and no RunResult.
    host.RaiseInterruption();

    RunResult result;
    for (const std::string& line : outcome.printed) {
        result.printed.append(ToPython(line));
    }
    for (const auto& [name, value] : host.record) {
        result.record[ToPython(name)] = ToPython(value);
    }
    result.status = ToPython(outcome.status);
    result.failed = outcome.failed;
    result.stopped = outcome.stopped;
    // A negative line means that no line applies, and Python gets None.
    result.line = outcome.line < 0 ? py::none() : py::object(py::int_(outcome.line));
    result.cause = ToPython(outcome.cause);
    for (const api::ProgramSyntaxError& error : outcome.syntaxErrors) {
        result.syntaxErrors.append(py::make_tuple(error.line, ToPython(error.message)));
    }
    result.executedLines = outcome.executedLines;
    result.inputUsed = host.inputUsed;
    return result;
}

}  // namespace vorn::python
