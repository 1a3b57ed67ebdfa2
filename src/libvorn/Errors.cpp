// SPDX-License-Identifier: GPL-3.0-or-later
// The library's exception classes and the translation of the engine's.
#include <cstring>
#include <new>
#include <string_view>

#include "ErrorTranslation.h"
#include "calc/Exceptions.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

Exception::Exception(ErrorCode code, std::string message) : code_(code), message_(std::move(message)) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return message_.c_str(); }

EInvalidOp::~EInvalidOp() = default;
EZeroDivide::~EZeroDivide() = default;
EOverflow::~EOverflow() = default;
EDivByZero::~EDivByZero() = default;
EMathParserError::~EMathParserError() = default;
EExpressionHasBlanks::~EExpressionHasBlanks() = default;
EMissMatchingBracket::~EMissMatchingBracket() = default;
ESyntaxError::~ESyntaxError() = default;
ETooManyNestings::~ETooManyNestings() = default;
EExpressionTooComplex::~EExpressionTooComplex() = default;
EParserInternalError::~EParserInternalError() = default;
EBadName::~EBadName() = default;

namespace {

// One row ties a code to its class name and its message. EntryOf searches the table by code, and
// CodeOf searches it by class name.
struct CodeEntry {
    ErrorCode code;
    const char* className;
    const char* fixedMessage;  // empty: the message varies
};

constexpr CodeEntry codeTable[] = {
    {ErrorCode::None, "", ""},
    {ErrorCode::InvalidOp, "EInvalidOp", "Invalid floating point operation"},
    {ErrorCode::ZeroDivide, "EZeroDivide", "Floating point division by zero"},
    {ErrorCode::Overflow, "EOverflow", "Floating point overflow"},
    {ErrorCode::DivByZero, "EDivByZero", "Division by zero"},
    {ErrorCode::MathParserError, "EMathParserError", ""},
    {ErrorCode::ExpressionHasBlanks, "EExpressionHasBlanks", "Expression has blanks"},
    {ErrorCode::MissMatchingBracket, "EMissMatchingBracket", "Missing brackets in expression"},
    {ErrorCode::SyntaxError, "ESyntaxError", ""},
    {ErrorCode::TooManyNestings, "ETooManyNestings", "Expression contains too many nestings"},
    {ErrorCode::ExpressionTooComplex, "EExpressionTooComplex", "Expression is too complex"},
    {ErrorCode::ParserInternalError, "EParserInternalError", "TParser internal error"},
    {ErrorCode::BadName, "EBadName", ""},
    {ErrorCode::OutOfMemory, "Exception", "out of memory"},
    {ErrorCode::InvalidArgument, "Exception", ""},
    {ErrorCode::Busy, "Exception", "the program is running"},
    {ErrorCode::Other, "Exception", ""},
};

// Gives null for a code without a row, so callers need a fallback of their own. The pointer refers
// to the static table and does not expire.
const CodeEntry* EntryOf(ErrorCode code) noexcept {
    for (const CodeEntry& entry : codeTable)
        if (entry.code == code) return &entry;
    return nullptr;
}

}  // namespace

// An empty result has two meanings: the code has no row, or its message varies and has to come
// from the error itself, as with SyntaxError.
const char* FixedMessage(ErrorCode code) noexcept {
    const CodeEntry* entry = EntryOf(code);
    return entry ? entry->fixedMessage : "";
}

const char* ClassNameOf(ErrorCode code) noexcept {
    const CodeEntry* entry = EntryOf(code);
    return entry ? entry->className : "Exception";
}

// The name follows the stored code, not the C++ type: a plain Exception built with the code
// BadName reports "EBadName".
const char* Exception::ClassName() const noexcept { return ClassNameOf(code_); }

ErrorCode CodeOf(const vorn::Exception& error) noexcept {
    const std::string_view name = error.ClassName();
    // The row for None has an empty class name and is passed over, so that no error can be taken
    // for success.
    for (const CodeEntry& entry : codeTable)
        if (entry.code != ErrorCode::None && name == entry.className) return entry.code;
    // An engine error of no class of its own is a parser error when it derives from one.
    if (dynamic_cast<const vorn::EMathParserError*>(&error)) return ErrorCode::MathParserError;
    return ErrorCode::Other;
}

// The code picks the C++ class, so callers can catch by type: ZeroDivide with a message is thrown
// as EZeroDivide, carrying both the code and the message.
void Raise(ErrorCode code, const std::string& message) {
    switch (code) {
        case ErrorCode::InvalidOp: throw EInvalidOp(code, message);
        case ErrorCode::ZeroDivide: throw EZeroDivide(code, message);
        case ErrorCode::Overflow: throw EOverflow(code, message);
        case ErrorCode::DivByZero: throw EDivByZero(code, message);
        case ErrorCode::MathParserError: throw EMathParserError(code, message);
        case ErrorCode::ExpressionHasBlanks: throw EExpressionHasBlanks(code, message);
        case ErrorCode::MissMatchingBracket: throw EMissMatchingBracket(code, message);
        case ErrorCode::SyntaxError: throw ESyntaxError(code, message);
        case ErrorCode::TooManyNestings: throw ETooManyNestings(code, message);
        case ErrorCode::ExpressionTooComplex: throw EExpressionTooComplex(code, message);
        case ErrorCode::ParserInternalError: throw EParserInternalError(code, message);
        case ErrorCode::BadName: throw EBadName(code, message);
        // std::bad_alloc has no place for a text, so the message is dropped here.
        case ErrorCode::OutOfMemory: throw std::bad_alloc();
        // Codes without a class of their own, such as Busy and InvalidArgument, are thrown as the
        // base class and told apart by their code.
        default: throw Exception(code, message);
    }
}

void RethrowTranslated() {
    try {
        // Throws the exception being handled once more so that the handlers below can sort it by
        // type. With no exception being handled, this statement ends the process through
        // std::terminate.
        throw;
    } catch (const vorn::Exception& error) {
        Raise(CodeOf(error), error.Message());
    } catch (const api::Exception&) {
        // An error that is already the library's passes through unchanged, with its derived class
        // and code. Translation can therefore happen twice on one path: TakeHandle translates a
        // compilation error, and Expression::Evaluate passes the result through here again.
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        // This handler has to stay below the specific ones, since the first that matches wins and
        // this one reduces the error to Other.
        throw Exception(ErrorCode::Other, error.what());
    } catch (...) {
        throw Exception(ErrorCode::Other, "unknown error");
    }
}

namespace {
// A message that cannot be copied for want of memory is left out.
void Keep(std::string* message, std::string_view text) noexcept {
    // A null message means that the caller wants the code alone, as
    // Expression::Evaluate(ErrorCode&) does.
    if (!message) return;
    try {
        *message = text;
    } catch (...) {
        // Clearing needs no memory, so it cannot fail in turn and the noexcept promise holds.
        message->clear();
    }
}
}  // namespace

// Sorts errors as RethrowTranslated does, but returns the result instead of throwing, which suits
// callers that are noexcept themselves. The pointer must hold an exception: rethrowing a null one
// is undefined.
ErrorCode CodeOf(const std::exception_ptr& error, std::string* message) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const vorn::Exception& e) {
        Keep(message, e.Message());
        // Calls the overload for engine errors, which goes by class name: an error named
        // "EOverflow" gives Overflow, with its own message already kept.
        return CodeOf(e);
    } catch (const api::Exception& e) {
        Keep(message, e.what());
        return e.Code();
    } catch (const std::bad_alloc&) {
        // The text comes from the table because what std::bad_alloc says differs between standard
        // libraries.
        Keep(message, FixedMessage(ErrorCode::OutOfMemory));
        return ErrorCode::OutOfMemory;
    } catch (const std::exception& e) {
        Keep(message, e.what());
        return ErrorCode::Other;
    } catch (...) {
        Keep(message, "unknown error");
        return ErrorCode::Other;
    }
}

}  // namespace vorn::api
