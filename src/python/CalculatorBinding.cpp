// SPDX-License-Identifier: GPL-3.0-or-later
// vorn.Calculator, its variables, compilations and runs; and vorn.eval.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "Bindings.h"
#include "ProgramCall.h"
#include "PythonText.h"

namespace py = pybind11;
using namespace py::literals;

namespace vorn::python {
namespace {

// Exposes the calculator to Python as a class whose methods take CalculatorLock before they touch
// the calculator, and adds a free eval that needs no such lock because its calculator belongs to
// one call or one thread. Compile passes the box along with the expression, so later evaluations
// lock the same calculator. Run leaves the locking to RunProgramText. EvaluateOnce converts its
// keywords first, then picks a new calculator or the thread's kept one with its store of compiled
// texts. The lock is not recursive: code that holds it must work on box.calculator directly, not
// through another of these functions.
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
    // The arguments are read before RunProgramText takes the calculator's lock, so Python code
    // that runs while they are read, such as a generator given as input, can still use this
    // calculator.
    return RunProgramText(box, program, ReadRunRequest(record, input, lineLimit, decimalSeparator));
}

// The calculator vorn.eval keeps on a thread, with the texts it compiled lately: a loop that
// evaluates one text again and again compiles it once. Long texts are compiled every time, and the
// texts kept are forgotten when there are too many, so what is kept stays small.
struct KeptEvaluations {
    static constexpr std::size_t kLongestKeptText = 256;
    static constexpr std::size_t kMostKeptTexts = 64;
    api::Calculator calculator;
    std::unordered_map<std::string, api::Expression> compiled;  // after calculator: destroyed first

    // The reference holds only until the next call, which may empty the map or replace the scratch
    // entry; evaluate at once and do not store it.
    api::Expression& Compiled(const std::string& text) {
        if (const auto found = compiled.find(text); found != compiled.end()) {
            return found->second;
        }
        // Compiling comes before any change to what is kept: a text that fails to compile throws
        // here and leaves the other entries in place.
        api::Expression expression = calculator.Compile(text);
        // The size counts bytes: a text of 256 is kept, one of 257 goes to scratch_, which never
        // holds more than one expression.
        if (text.size() > kLongestKeptText) {
            scratch_.clear();
            scratch_.push_back(std::move(expression));
            return scratch_.back();
        }
        // With 64 texts kept, a 65th different one empties the map and is then its only entry.
        // There is no order of use to maintain.
        if (compiled.size() >= kMostKeptTexts) {
            compiled.clear();
        }
        return compiled.emplace(text, std::move(expression)).first->second;
    }

private:
    std::vector<api::Expression> scratch_;  // the last long text's, for the one evaluation
};

// vorn.eval: a calculator as a new one is, every call. Making one costs more than most
// evaluations, so each thread keeps one, used when the keywords name only the letters A to Y
// (which it sets back to 0 afterwards); other names get a new calculator, so none stays behind.
double EvaluateOnce(const py::args& arguments, const py::kwargs& variables) {
    // py::args accepts any count and type, so both are checked by hand; the count comes first
    // because arguments[0] must exist.
    if (arguments.size() != 1 || !py::isinstance<py::str>(arguments[0])) {
        throw py::type_error("eval() takes one text, then variables as keywords: vorn.eval(\"X^2\", X=3)");
    }
    std::vector<std::pair<std::string, double>> assigned;
    assigned.reserve(variables.size());
    bool lettersOnly = true;
    for (const auto& [name, value] : variables) {
        // PyFloat_AsDouble would refuse a text too, but its error would not name the variable.
        if (PyUnicode_Check(value.ptr())) {
            throw py::type_error("the value of " + FromPython(name) + " must be a number, not a text");
        }
        // This can run an object's own __float__, which is Python code. All values are converted
        // before the kept calculator is touched, so a failing value, or a nested vorn.eval, finds
        // no half-set letters.
        const double number = PyFloat_AsDouble(value.ptr());
        // -1.0 is both the error mark and a valid value: X=-1 passes because no Python error is
        // pending.
        if (number == -1.0 && PyErr_Occurred() != nullptr) {
            throw py::error_already_set();
        }
        std::string upper = UpperCased(FromPython(name));
        // x=3 becomes "X" and keeps the flag; rate=2 becomes "RATE" and clears it for the whole
        // call. The length test keeps "AB" from being judged by its first letter alone.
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
    thread_local KeptEvaluations kept;
    // Runs after the return value is computed, and also when setting, compiling or evaluating
    // throws. Without it, eval("X", X=3) followed by eval("X") would give 3 again instead of 0. It
    // must be declared before the first assignment below.
    struct LettersBackToZero {
        api::Calculator& calculator;
        const std::vector<std::pair<std::string, double>>& letters;
        ~LettersBackToZero() {
            for (const auto& letter : letters) {
                calculator.SetVariable(letter.first, 0);
            }
        }
    } restore{kept.calculator, assigned};
    // Keywords that differ only in case meet in one variable and the last one wins: x=1, X=2
    // leaves X at 2.
    for (const auto& [name, number] : assigned) {
        kept.calculator.SetVariable(name, number);
    }
    // A kept expression reads the variables by reference, so the same compiled "X^2" gives 9 for
    // X=3 and 16 for X=4.
    return kept.Compiled(text).Evaluate();
}

}  // namespace

// Changes only the ASCII letters a to z, whatever the locale; the bytes of other UTF-8 characters
// pass through as they are. The in-place evaluation of expressions compares names in this form to
// find a variable given twice.
std::string UpperCased(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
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
                 // The test and the read share one hold of the lock, so no other thread can clear
                 // the variable between them.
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
                     // A Python dict keeps insertion order, so the order of VariableNames is the
                     // order Python sees.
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
                 // Only the calculator is copied; the new box has its own mutex and holder. It
                 // needs no locking here because no other thread can know of it yet.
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
                // The length is in UTF-8 bytes, so "é", which takes two, is refused, as is an
                // empty text. The cast matters where char is signed: a byte from 0x80 up would be
                // negative and pass the comparison.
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

    // The text is taken by position alone, so that any name can be a variable: vorn.eval("TEXT", text=1).
    module.def("eval", &EvaluateOnce,
               "eval(text, /, **variables) -> float\n\n"
               "Evaluates a text once on a calculator as a new one is, keywords setting variables:\n"
               "vorn.eval(\"X^2\", X=3). The draws of RANDOM go on from call to call.");
}

}  // namespace vorn::python
