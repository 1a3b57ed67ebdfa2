#include "ConsoleHost.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "CheckedOutput.h"
#include "InputLineReader.h"
#include "Interrupts.h"
#include "interpreter/NumberText.h"

namespace vornc {

namespace {

// The input dialog's edit box holds at most this many characters; a longer answer line is an
// Input Error.
constexpr std::size_t kLongestAnswer = 255;

}  // namespace

ConsoleHost::ConsoleHost() : separator_(vorn::UserDecimalSeparator()) {}

ConsoleHost::~ConsoleHost() {
    if (interruptInstalled_) RestoreInterrupts();
    FlushOutput();
}

void ConsoleHost::ReportParserErrors(vorn::TkwCalc& calc) {
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {
        FlushOutput();  // keep the order of stdout and stderr lines on a shared terminal
        std::fputs("Syntax Error\n", stderr);
    });
}

void ConsoleHost::StopOnInterrupt(vorn::Interpreter& interpreter) {
    interpreter_ = &interpreter;
    CatchInterrupts();
    interruptInstalled_ = true;
}

void ConsoleHost::InsertOutput(const std::string& text) {
    // The pane's CR LF is a plain line end here.
    std::string line = text;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.replace(line.size() - 2, 2, "\n");
    // Output that cannot arrive ends the run; the process then reports the write error.
    if (!WriteOutput(line) && interpreter_) interpreter_->Stop1Click();
}

std::string ConsoleHost::AskInput(const std::string& prompt) {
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
        case InputLineReader::Outcome::EndOfInput: return "1";  // end of input counts as Cancel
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

void ConsoleHost::ProcessMessages() {
    if (interpreter_ && TakeInterruptRequest()) {
        interpreter_->Stop1Click();
    }
}

}  // namespace vornc
