// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running program needs from the window around it: the output pane, the input dialog,
// the record page, the message loop and the user's decimal separator. The window implements it
// with its controls, the console runner with stdin, stdout and a record page of its own.
#include <string>
#include <string_view>

namespace vorn {

class InterpreterHost {
public:
    virtual ~InterpreterHost() = default;

    // Inserts text at the output pane's caret, replacing the selected text if there is any;
    // the caret ends after the inserted text.
    virtual void InsertOutput(const std::string& text) = 0;
    // The same for a line, CR LF not included, as InsertOutput of the line and "\r\n" would; a host
    // that takes the text as it is spares the copy. False when the host does not take it so: the
    // line then goes to InsertOutput.
    virtual bool InsertOutputLine(std::string_view /*line*/) { return false; }

    // Shows the input dialog ("Calculator Input") with the prompt and waits for it; returns the
    // edit box's text on OK and "1" on Cancel, Escape or closing.
    virtual std::string AskInput(const std::string& prompt) = 0;
    // True when the last AskInput found its input at an end and so had no answer to give (a console
    // host reading a stream); INPUT then ends the run with "end of input". A dialog never ends.
    virtual bool InputEnded() const { return false; }

    // The record page: one row per field, the name and the value column. Rows are counted from 0.
    virtual int RecordRowCount() const = 0;
    virtual std::string RecordName(int row) const = 0;
    // RecordName's text; a host that keeps its names as they are gives a view of its own, and the
    // copy into scratch is spared.
    virtual std::string_view RecordNameView(int row, std::string& scratch) const { return scratch = RecordName(row); }
    virtual std::string RecordValue(int row) const = 0;
    // RecordValue's text, given as a view by a host that keeps its values as they are.
    virtual std::string_view RecordValueView(int row, std::string& scratch) const { return scratch = RecordValue(row); }
    virtual void SetRecordValue(int row, const std::string& value) = 0;
    // SetRecordValue for a host that takes the text as it is; false when it does not take it so.
    virtual bool SetRecordValueText(int /*row*/, std::string_view /*value*/) { return false; }

    // Called after every 1000 executed lines: handle pending user commands and painting. A Stop
    // handled here calls Interpreter::Stop1Click, and the run ends right after this call.
    virtual void ProcessMessages() = 0;

    // The decimal separator of the user's locale, for every number read or written by a program.
    virtual char DecimalSeparator() const = 0;
};

}  // namespace vorn
