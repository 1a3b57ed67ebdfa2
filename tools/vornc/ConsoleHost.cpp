// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleHost.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "CheckedOutput.h"
#include "Diagnostics.h"
#include "InputLineReader.h"
#include "Interrupts.h"
#include "interpreter/FailureCauses.h"

namespace vornc {

namespace {

// The input dialog's edit box holds at most this many characters; a longer answer line is an
// Input Error.
constexpr std::size_t kLongestAnswer = 255;

}  // namespace

void InstallInterruptStop() {
    // Made once, before any worker starts: the request then stays for every run of the process.
    static bool installed = false;
    if (installed) return;
    installed = true;
    CatchInterrupts();
}

ConsoleHost::ConsoleHost(ConsoleOutput& output, char decimalSeparator, bool answersFromStdin)
    : output_(&output), separator_(decimalSeparator), answersFromStdin_(answersFromStdin) {}

ConsoleHost::~ConsoleHost() { FlushOutput(); }

void ConsoleHost::SetPlace(const std::string& programName, const vorn::Interpreter& interpreter) {
    programName_ = PlaceName(programName);
    placeInterpreter_ = &interpreter;
}

std::string ConsoleHost::PlaceOf(long lineIndex) const {
    std::string place = PrintableText(programName_) + ":" + std::to_string(lineIndex + 1) + ": ";
    if (row_ > 0) place += "row " + std::to_string(row_) + ": ";
    return place;
}

void ConsoleHost::ReportParserErrors(vorn::TkwCalc& calc) {
    calc.SetOnParserError([this, &calc](vorn::TkwCustomCalc&, const vorn::Exception& error) {
        ++syntaxErrors_;
        // The event comes while the line at the program counter runs.
        const long line = placeInterpreter_ ? placeInterpreter_->ProgramCounter : 0;
        std::string_view lineText;
        if (placeInterpreter_ && line >= 0 && static_cast<std::size_t>(line) < placeInterpreter_->ProgramLines.size())
            lineText = placeInterpreter_->ProgramLines[static_cast<std::size_t>(line)];
        output_->Report(PlaceOf(line) + "Syntax Error: " +
                        PrintableText(vorn::SyntaxErrorCause(error, calc.Expression(), lineText, calc)));
    });
}

void ConsoleHost::ReportFailure(const std::string& status) {
    // A failing statement leaves the counter on the line after its own: no handler jumps and fails.
    const long line = placeInterpreter_ ? placeInterpreter_->ProgramCounter - 1 : 0;
    std::string message = PlaceOf(line) + PrintableText(status);
    if (placeInterpreter_) {
        const vorn::FailureCause& cause = placeInterpreter_->CauseOfFailure();
        if (cause.noRecordShown)
            message += ": no record is on the record page (give --record TABLE or --table TABLE)";
        else if (!cause.text.empty())
            message += ": " + PrintableText(cause.text);
    }
    output_->Report(message);
}

void ConsoleHost::StopOnInterrupt(vorn::Interpreter& interpreter) {
    interpreter_ = &interpreter;
    InstallInterruptStop();
}

void ConsoleHost::InsertOutput(const std::string& text) {
    // The pane's CR LF is a plain line end here.
    std::string_view line = text;
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") {
        line.remove_suffix(2);
        output_->PrintLine(line);
    } else {
        output_->Print(line);
    }
    // Output that cannot arrive ends the run; the process then reports the write error.
    if (OutputFailed() && interpreter_) interpreter_->Stop1Click();
}

bool ConsoleHost::InsertOutputLine(std::string_view line) {
    output_->PrintLine(line);
    if (OutputFailed() && interpreter_) interpreter_->Stop1Click();
    return true;
}

std::string ConsoleHost::AskInput(const std::string& prompt) {
    inputEnded_ = false;
    if (!answersFromStdin_) {
        inputEnded_ = true;
        return "1";
    }
    FlushOutput();
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s ", prompt.c_str());
        std::fflush(stderr);
    }
    static InputLineReader reader(STDIN_FILENO, InterruptDescriptor(), kLongestAnswer);
    std::string answer;
    switch (reader.ReadLine(answer)) {
        case InputLineReader::Outcome::Line: return answer;
        case InputLineReader::Outcome::TooLong: throw std::length_error("the answer is longer than the input box");
        case InputLineReader::Outcome::EndOfInput:
            inputEnded_ = true;
            return "1";  // as Cancel would; INPUT ends the run on InputEnded
        case InputLineReader::Outcome::Interrupted: break;
    }
    // Ctrl+C while waiting for the answer: the run stops right after this line, as Cancel would.
    if (interpreter_) interpreter_->Stop1Click();
    return "1";
}

int ConsoleHost::RecordRowCount() const { return page_.RowCount(); }
std::string ConsoleHost::RecordName(int row) const { return page_.Name(row); }
std::string ConsoleHost::RecordValue(int row) const { return page_.Value(row); }
void ConsoleHost::SetRecordValue(int row, const std::string& value) { page_.SetValue(row, value); }

bool ConsoleHost::SetRecordValueText(int row, std::string_view value) {
    page_.SetValue(row, value);
    return true;
}

void ConsoleHost::ProcessMessages() {
    // The request stays: every run of the process stops, also those of other workers.
    if (InterruptSignal() != 0 && interpreter_) interpreter_->Stop1Click();
}

}  // namespace vornc
