// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a statement failed, in words, beside its message: the message stays the statement's own
// ("Get Error", "Assign Error"), since scripts rely on it; the cause goes where there is room for
// it (the failing line's mark, the console's FILE:LINE: line). Only failures write one, so a
// loop that runs well never pays for it. No cause names an exception class.
#include <exception>
#include <string>
#include <string_view>

namespace vorn {

class Exception;
class InterpreterHost;
class TkwCalc;

struct FailureCause {
    std::string text;  // empty: the message says it all
    // The record page shows no record yet: each host says how to show one.
    bool noRecordShown = false;
};

// The words for an error raised while a value was computed or stored: "division by zero". name is
// the variable as the line writes it, for a name the calculator refuses.
std::string EvaluationCause(const std::exception_ptr& error, std::string_view name = {});

// A field that FindField did not find: the names the page holds, or that it holds no record.
// typed is the field's text as the line writes it, before its blanks were dropped.
FailureCause MissingFieldCause(const InterpreterHost& host, std::string_view field, std::string_view typed);

// A field's value that does not read as a number.
std::string FieldValueCause(std::string_view value, char decimalSeparator);

// A syntax error of an expression, quoting the expression as it was given and saying where it
// stands in its line and what could not be read; no exception class.
std::string SyntaxErrorCause(const Exception& error, std::string_view expression, std::string_view line,
                             const TkwCalc& calc);

}  // namespace vorn
