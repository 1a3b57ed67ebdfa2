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

void ConsoleHost::SetPlace(const std::string& programName) { programName_ = PlaceName(programName); }

std::string ConsoleHost::PlaceOf(long lineIndex) const {
    std::string place = PrintableText(programName_) + ":" + std::to_string(lineIndex + 1) + ": ";
    if (row_ > 0) place += "row " + std::to_string(row_) + ": ";
    return place;
}

void ConsoleHost::ReportParserErrors(vorn::TkwCalc& calc) {
    calc_ = &calc;
    // Reported by SyntaxError, which the interpreter calls with the line right before this.
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {});
}

void ConsoleHost::SyntaxError(std::int32_t line, const vorn::Exception& error) {
    ++syntaxErrors_;
    std::string_view lineText;
    if (interpreter_ && line >= 0 && static_cast<std::size_t>(line) < interpreter_->ProgramLines.size())
        lineText = interpreter_->ProgramLines[static_cast<std::size_t>(line)];
    const std::string cause = calc_ ? vorn::SyntaxErrorCause(error, calc_->Expression(), lineText, *calc_)
                                    : std::string(error.ClassName()) + ": " + error.Message();
    output_->Report(PlaceOf(line) + "Syntax Error: " + PrintableText(cause));
}

void ConsoleHost::ReportFailure(const vorn::RunOutcome& outcome) {
    std::string message = PlaceOf(outcome.line) + PrintableText(outcome.message);
    if (interpreter_) {
        const vorn::FailureCause& cause = interpreter_->CauseOfFailure();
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

void ConsoleHost::InsertOutputLine(std::string_view line) {
    // The pane's CR LF is a plain line end here.
    output_->PrintLine(line);
    // Output that cannot arrive ends the run; the process then reports the write error.
    if (OutputFailed() && interpreter_) interpreter_->Stop1Click();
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
void ConsoleHost::SetRecordValue(int row, std::string_view value) { page_.SetValue(row, value); }

bool ConsoleHost::StopAsked() const { return InterruptSignal() != 0 && interpreter_; }

void ConsoleHost::ProcessMessages() {
    // The request stays: every run of the process stops, also those of other workers.
    if (StopAsked()) interpreter_->Stop1Click();
}

}  // namespace vornc
