// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's exceptions as the library's codes and classes.
#include <exception>
#include <string>

#include "vorn/vorn.hpp"

namespace vorn {
class Exception;
}

namespace vorn::api {

// The engine's class name of a code ("EZeroDivide"; "Exception" for the library's own codes).
const char* ClassNameOf(ErrorCode code) noexcept;

// The code of an engine error, by its class.
ErrorCode CodeOf(const vorn::Exception& error) noexcept;

// Inside a catch block: raises what is being handled as the library's exception (std::bad_alloc
// stays itself; anything else becomes an Exception with the code Other).
[[noreturn]] void RethrowTranslated();

// The code and message of an exception, for the C API and the bulk rows; never raises.
ErrorCode CodeOf(const std::exception_ptr& error, std::string* message) noexcept;

}  // namespace vorn::api
