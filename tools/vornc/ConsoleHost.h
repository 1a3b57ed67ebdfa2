// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interpreter's host in the console: PRINT lines and reports go to a console output, INPUT
// answers come from stdin (the prompt on stderr when stdin is a terminal), and Ctrl+C asks the run
// to stop as Program > Stop does. The record page is the host's own, filled by the caller before a
// run and read back after it. Messages name their place as FILE:LINE, with the row in a batch.
#include <cstdint>
#include <string>
#include <string_view>

#include "ConsoleOutput.h"
#include "calc/CalculatorComponent.h"
#include "documents/RecordPage.h"
#include "interpreter/Interpreter.h"
#include "interpreter/InterpreterHost.h"

namespace vornc {

// From the first call on, the first Ctrl+C asks every run of the process to stop at its next
// thousand executed lines; a second one ends the process as usual.
void InstallInterruptStop();

class ConsoleHost : public vorn::InterpreterHost {
public:
    // With answersFromStdin false, INPUT finds its input at an end at once (stdin holds the program
    // or the table, or several workers share it).
    ConsoleHost(ConsoleOutput& output, char decimalSeparator, bool answersFromStdin);
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    // Five empty rows, as at start-up, until the caller fills it.
    vorn::RecordPage& Page() { return page_; }
    const vorn::RecordPage& Page() const { return page_; }
    ConsoleOutput& Output() { return *output_; }
    void SetOutput(ConsoleOutput& output) { output_ = &output; }

    // The program's name in messages, and the record's row (0: none) while a batch runs it.
    void SetPlace(const std::string& programName);
    void SetRow(long row) { row_ = row; }
    // "FILE:LINE: " and, in a batch, "row N: ", for the line with the given index.
    std::string PlaceOf(long lineIndex) const;

    // Binds the calculator's parser-error event, so that a run goes on past a refused text; each
    // one is reported as "FILE:LINE: Syntax Error: CAUSE" as it happens (SyntaxError).
    void ReportParserErrors(vorn::TkwCalc& calc);
    int SyntaxErrors() const { return syntaxErrors_; }
    // After a run that ended with a failing statement: "FILE:LINE: MESSAGE" for that statement.
    void ReportFailure(const vorn::RunOutcome& outcome);

    // Ctrl+C is turned into Stop for this interpreter.
    void StopOnInterrupt(vorn::Interpreter& interpreter);
    // Ctrl+C (or SIGTERM) has asked every run of the process to stop, as ProcessMessages sees it.
    bool StopAsked() const;

    void InsertOutputLine(std::string_view line) override;
    std::string AskInput(const std::string& prompt) override;
    bool InputEnded() const override { return inputEnded_; }
    int RecordRowCount() const override;
    std::string_view RecordName(int row) const override { return page_.Name(row); }
    std::string_view RecordValue(int row) const override { return page_.Value(row); }
    void SetRecordValue(int row, std::string_view value) override;
    void SyntaxError(std::int32_t line, const vorn::Exception& error) override;
    void ProcessMessages() override;
    char DecimalSeparator() const override { return separator_; }

private:
    ConsoleOutput* output_;
    vorn::RecordPage page_;
    char separator_;
    bool answersFromStdin_;
    bool inputEnded_ = false;
    std::string programName_ = "<program>";
    long row_ = 0;
    int syntaxErrors_ = 0;
    vorn::Interpreter* interpreter_ = nullptr;
    const vorn::TkwCalc* calc_ = nullptr;  // for the causes of syntax errors
};

}  // namespace vornc
