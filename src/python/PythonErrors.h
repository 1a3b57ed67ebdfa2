// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's errors as Python exceptions: vorn.Error at the root (the engine's Exception), below
// it one class per engine class under the engine's name (vorn.EZeroDivide, vorn.ESyntaxError, ...),
// the compilation errors under vorn.EMathParserError. str() of one is the engine's message.
#include <pybind11/pybind11.h>

#include <vorn/vorn.hpp>

namespace vorn::python {

// Creates the classes in the module and turns every api::Exception that reaches Python into its class.
void AddErrorClasses(pybind11::module_& module);

// Sets the Python error of a C++ exception as the module's calls raise it, for code that runs
// outside pybind11's calls (a type's own slot); the exception is the one being handled.
void SetPythonErrorOfCurrentException() noexcept;

// The Python class of an error code (vorn.Error for the library's own codes).
pybind11::handle ErrorClass(api::ErrorCode code);

// An instance of the code's class with the message, for a caller that adds attributes to it.
pybind11::object MakeError(api::ErrorCode code, const std::string& message);

}  // namespace vorn::python
