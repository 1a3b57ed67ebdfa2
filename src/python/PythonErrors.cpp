// SPDX-License-Identifier: GPL-3.0-or-later
#include "PythonErrors.h"

#include "PythonText.h"

#include <array>
#include <new>
#include <string>
#include <string_view>

namespace py = pybind11;

namespace vorn::python {
namespace {

// Creates the Python exception classes for the engine's error codes and turns C++ exceptions into
// Python errors. AddErrorClasses must run first: it walks the two tables, and NewClass records
// each class in byCode under its code. ErrorClass reads that array, and both SetLibraryError and
// MakeError pick their class through it. An engine exception reaches SetLibraryError by two ways,
// the translator registered with pybind11 and SetPythonErrorOfCurrentException.
struct ClassEntry {
    api::ErrorCode code;
    const char* name;
    const char* doc;
};

// Parents come before their children: the arithmetic errors are also Python's ArithmeticError.
constexpr std::array kArithmetic{
    ClassEntry{api::ErrorCode::InvalidOp, "EInvalidOp", "An invalid floating-point operation (\"Invalid floating point operation\")."},
    ClassEntry{api::ErrorCode::ZeroDivide, "EZeroDivide", "A floating-point division by zero (\"Floating point division by zero\")."},
    ClassEntry{api::ErrorCode::Overflow, "EOverflow", "A result too large for a double (\"Floating point overflow\")."},
    ClassEntry{api::ErrorCode::DivByZero, "EDivByZero", "DIV or MOD by zero (\"Division by zero\")."},
};
constexpr std::array kCompilation{
    ClassEntry{api::ErrorCode::ExpressionHasBlanks, "EExpressionHasBlanks", "A blank inside the expression text."},
    ClassEntry{api::ErrorCode::MissMatchingBracket, "EMissMatchingBracket", "Brackets that do not pair up."},
    ClassEntry{api::ErrorCode::SyntaxError, "ESyntaxError", "A text the expression language does not read."},
    ClassEntry{api::ErrorCode::TooManyNestings, "ETooManyNestings", "Brackets nested too deeply."},
    ClassEntry{api::ErrorCode::ExpressionTooComplex, "EExpressionTooComplex", "A text that would compile to too many steps."},
    ClassEntry{api::ErrorCode::ParserInternalError, "EParserInternalError", "The compiler met a state it cannot be in."},
    ClassEntry{api::ErrorCode::BadName, "EBadName", "A variable name that is no identifier; the message is the name in upper case."},
};

// The classes live as long as the interpreter: they are never released.
PyObject* rootClass = nullptr;
// Null until AddErrorClasses has run; then the base of the classes in kCompilation.
PyObject* parserClass = nullptr;
// Indexed by the code's number, so a code given to NewClass must be below 64. A slot without a
// class stays null, and ErrorClass then falls back to rootClass.
std::array<PyObject*, 64> byCode{};

// The new reference from PyErr_NewExceptionWithDoc stays with byCode; the module takes one of its
// own.
PyObject* NewClass(py::module_& module, const char* name, const char* doc, PyObject* bases, api::ErrorCode code) {
    // Python wants the name as module.class and refuses one without a dot.
    const std::string qualified = std::string("vorn.") + name;
    PyObject* created = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, bases, nullptr);
    if (created == nullptr) {
        throw py::error_already_set();
    }
    // The number sits on the class, so an instance reads it as .code, and a child's own value
    // hides its parent's.
    PyObject_SetAttrString(created, "code", py::int_(static_cast<int>(code)).ptr());
    module.add_object(name, py::reinterpret_borrow<py::object>(created));
    byCode[static_cast<std::size_t>(code)] = created;
    return created;
}

void SetLibraryError(const api::Exception& error) {
    switch (error.Code()) {
    case api::ErrorCode::OutOfMemory:
        PyErr_SetString(PyExc_MemoryError, error.what());
        break;
    case api::ErrorCode::InvalidArgument:
        PyErr_SetString(PyExc_ValueError, error.what());
        break;
    case api::ErrorCode::Busy:
        PyErr_SetString(PyExc_RuntimeError, error.what());
        break;
    default:
        // Decoded here, not with ToPython: this runs while a C++ exception is handled and must not throw.
        const std::string_view message = error.what();
        PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
        if (text != nullptr) {  // else the MemoryError of the decoding stands
            // The text becomes the exception's only argument and so its str(). PyErr_SetObject
            // takes its own reference, hence the release after it.
            PyErr_SetObject(ErrorClass(error.Code()).ptr(), text);
            Py_DECREF(text);
        }
    }
}

}  // namespace

void AddErrorClasses(py::module_& module) {
    rootClass = NewClass(module, "Error", "The root of Vorn's errors; str() is the engine's message.",
                         PyExc_Exception, api::ErrorCode::Other);
    for (const ClassEntry& entry : kArithmetic) {
        // With two bases, vorn.EZeroDivide is caught by "except vorn.Error" as well as by "except
        // ArithmeticError".
        py::tuple bases = py::make_tuple(py::handle(rootClass), py::handle(PyExc_ArithmeticError));
        NewClass(module, entry.name, entry.doc, bases.ptr(), entry.code);
    }
    parserClass = NewClass(module, "EMathParserError", "The root of the compilation errors (and of EBadName).",
                           rootClass, api::ErrorCode::MathParserError);
    for (const ClassEntry& entry : kCompilation) {
        NewClass(module, entry.name, entry.doc, parserClass, entry.code);
    }

    // An exception of another type leaves the lambda uncaught, which is how pybind11 passes it on
    // to the next translator.
    py::register_exception_translator([](std::exception_ptr thrown) {
        if (!thrown) {
            return;
        }
        try {
            std::rethrow_exception(thrown);
        } catch (const api::Exception& error) {
            SetLibraryError(error);
        }
    });
}

// Call it only inside a catch block: a bare throw with no exception in flight ends the program.
// The handlers for pybind11's exceptions and bad_alloc stand before std::exception, their base,
// which would otherwise turn them all into RuntimeError.
void SetPythonErrorOfCurrentException() noexcept {
    try {
        throw;
    } catch (py::error_already_set& error) {
        // Gives the original Python error back to the interpreter with its own type.
        error.restore();
    } catch (const py::builtin_exception& error) {
        error.set_error();
    } catch (const api::Exception& error) {
        SetLibraryError(error);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "an unknown C++ exception");
    }
}

// The handle is borrowed. A negative code would become a huge index, so the one bounds test
// catches it too.
py::handle ErrorClass(api::ErrorCode code) {
    const auto index = static_cast<std::size_t>(code);
    if (index < byCode.size() && byCode[index] != nullptr) {
        return byCode[index];
    }
    return rootClass;
}

// Calls the class to build the instance but raises nothing; raising it is left to the caller.
py::object MakeError(api::ErrorCode code, const std::string& message) {
    return ErrorClass(code)(ToPython(message));
}

}  // namespace vorn::python
