// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running program needs from the window around it: the output pane, the input dialog,
// the record page, the message loop and the user's decimal separator. The window implements it
// with its controls, the console runner with stdin, stdout and a record page of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/Exceptions.h"

namespace vorn {

class InterpreterHost {
public:
    virtual ~InterpreterHost() = default;

    // Inserts a line that PRINT writes and its line end CR LF at the output pane's caret,
    // replacing the selected text if there is any; the caret ends after the inserted text. The
    // text is good only during the call.
    virtual void InsertOutputLine(std::string_view line) = 0;

    // Shows the input dialog ("Calculator Input") with the prompt and waits for it; returns the
    // edit box's text on OK and "1" on Cancel, Escape or closing.
    virtual std::string AskInput(const std::string& prompt) = 0;
    // True when the last AskInput found its input at an end and so had no answer to give (a console
    // host reading a stream); INPUT then ends the run with "end of input". A dialog never ends.
    virtual bool InputEnded() const { return false; }

    // The record page: one row per field, the name and the value column. Rows are counted from 0.
    virtual int RecordRowCount() const = 0;
    // A row's name and value, good until the page changes or the next call of either.
    virtual std::string_view RecordName(int row) const = 0;
    virtual std::string_view RecordValue(int row) const = 0;
    // The text is good only during the call.
    virtual void SetRecordValue(int row, std::string_view value) = 0;

    // A text the calculator refused while the line at index `line` (from 0) ran, when the
    // calculator's OnParserError is bound and so the run goes on; called as it happens, before
    // OnParserError. The run's outcome lists them too.
    virtual void SyntaxError(std::int32_t /*line*/, const Exception& /*error*/) {}

    // Called after every 1000 executed lines: handle pending user commands and painting. A Stop
    // handled here calls Interpreter::Stop1Click, and the run ends right after this call.
    virtual void ProcessMessages() = 0;

    // The decimal separator of the user's locale, for every number read or written by a program.
    virtual char DecimalSeparator() const = 0;
};

}  // namespace vorn
