#pragma once
// The interpreter's host in the console: PRINT lines go to stdout, INPUT answers come from stdin
// (the prompt on stderr when stdin is a terminal), "Syntax Error" lines go to stderr, and Ctrl+C
// asks the run to stop as Program > Stop does. The record page is the host's own, filled by the
// caller before a run and read back after it.
#include <string>

#include "calc/CalculatorComponent.h"
#include "documents/RecordPage.h"
#include "interpreter/Interpreter.h"
#include "interpreter/InterpreterHost.h"

namespace vornc {

class ConsoleHost : public vorn::InterpreterHost {
public:
    // The decimal separator is the user's locale's, read once here.
    ConsoleHost();
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    // Five empty rows, as at start-up, until the caller fills it.
    vorn::RecordPage& Page() { return page_; }
    const vorn::RecordPage& Page() const { return page_; }

    // Writes a "Syntax Error" line on stderr at each parser-error event of the calculator.
    void ReportParserErrors(vorn::TkwCalc& calc);
    // From now until destruction, the first Ctrl+C stops the interpreter's run at the next
    // thousand executed lines; a second one ends the process as usual.
    void StopOnInterrupt(vorn::Interpreter& interpreter);

    void InsertOutput(const std::string& text) override;
    std::string AskInput(const std::string& prompt) override;
    int RecordRowCount() const override;
    std::string RecordName(int row) const override;
    std::string RecordValue(int row) const override;
    void SetRecordValue(int row, const std::string& value) override;
    void ProcessMessages() override;
    char DecimalSeparator() const override { return separator_; }

private:
    vorn::RecordPage page_;
    char separator_;
    vorn::Interpreter* interpreter_ = nullptr;
    bool interruptInstalled_ = false;
};

}  // namespace vornc
