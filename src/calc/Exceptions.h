// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error classes of the calculator layer. Each carries its message and names its class,
// so callers can show "CLASS: MESSAGE" without run-time type tricks.
#include <exception>
#include <string>

namespace vorn {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define VORN_EXCEPTION_CLASS(Name, Base)                                  \
    class Name : public Base {                                            \
    public:                                                               \
        using Base::Base;                                                 \
        const char* ClassName() const noexcept override { return #Name; } \
    };

// Floating-point and integer arithmetic errors, as the platform raises them.
VORN_EXCEPTION_CLASS(EInvalidOp, Exception)    // "Invalid floating point operation"
VORN_EXCEPTION_CLASS(EZeroDivide, Exception)   // "Floating point division by zero"
VORN_EXCEPTION_CLASS(EOverflow, Exception)     // "Floating point overflow"
VORN_EXCEPTION_CLASS(EDivByZero, Exception)    // "Division by zero"

// The expression engine's own errors.
VORN_EXCEPTION_CLASS(EMathParserError, Exception)
VORN_EXCEPTION_CLASS(EExpressionHasBlanks, EMathParserError)
VORN_EXCEPTION_CLASS(EMissMatchingBracket, EMathParserError)
VORN_EXCEPTION_CLASS(ESyntaxError, EMathParserError)
VORN_EXCEPTION_CLASS(ETooManyNestings, EMathParserError)
VORN_EXCEPTION_CLASS(EExpressionTooComplex, EMathParserError)
VORN_EXCEPTION_CLASS(EParserInternalError, EMathParserError)
VORN_EXCEPTION_CLASS(EBadName, EMathParserError)

#undef VORN_EXCEPTION_CLASS

}  // namespace vorn
