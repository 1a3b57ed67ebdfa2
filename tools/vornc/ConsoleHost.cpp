#include "ConsoleHost.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "Diagnostics.h"

namespace vornc {

namespace {

// The input dialog's edit box holds at most this many characters; a longer answer line is cut.
constexpr std::size_t kLongestAnswer = 255;

std::atomic<int> interruptRequested{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler writes the flag");

extern "C" void OnInterrupt(int) { interruptRequested.store(1, std::memory_order_relaxed); }

// One answer line from stdin, its line end dropped and cut to the edit box's length; false when
// stdin has ended before any character.
bool ReadAnswerLine(std::string& answer) {
    bool any = false;
    for (int c; (c = std::getchar()) != EOF;) {
        any = true;
        if (c == '\n') break;
        if (answer.size() < kLongestAnswer + 1) answer += static_cast<char>(c);
    }
    if (!any) return false;
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    if (answer.size() > kLongestAnswer) answer.resize(kLongestAnswer);
    return true;
}

}  // namespace

void InstallInterruptStop() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    interruptRequested = 0;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Reads of stdin go on after the signal; a second Ctrl+C takes the default way out.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
}

ConsoleHost::ConsoleHost(ConsoleOutput& output, char decimalSeparator, bool answersFromStdin)
    : output_(&output), separator_(decimalSeparator), answersFromStdin_(answersFromStdin) {}

ConsoleHost::~ConsoleHost() { std::fflush(stdout); }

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
    calc.SetOnParserError([this](vorn::TkwCustomCalc&, const vorn::Exception& error) {
        ++syntaxErrors_;
        // The event comes while the line at the program counter runs.
        const long line = placeInterpreter_ ? placeInterpreter_->ProgramCounter : 0;
        output_->Report(PlaceOf(line) + "Syntax Error: " + error.ClassName() + ": " +
                        PrintableText(error.Message()));
    });
}

void ConsoleHost::ReportFailure(const std::string& status) {
    // A failing statement leaves the counter on the line after its own: no handler jumps and fails.
    const long line = placeInterpreter_ ? placeInterpreter_->ProgramCounter - 1 : 0;
    output_->Report(PlaceOf(line) + PrintableText(status));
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
        output_->Print(std::string(line) + "\n");
        return;
    }
    output_->Print(line);
}

std::string ConsoleHost::AskInput(const std::string& prompt) {
    inputEnded_ = false;
    if (!answersFromStdin_) {
        inputEnded_ = true;
        return "1";
    }
    std::fflush(stdout);
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s ", prompt.c_str());
        std::fflush(stderr);
    }
    std::string answer;
    if (!ReadAnswerLine(answer)) {
        inputEnded_ = true;
        return "1";  // as Cancel would; INPUT ends the run on InputEnded
    }
    return answer;
}

int ConsoleHost::RecordRowCount() const { return page_.RowCount(); }
std::string ConsoleHost::RecordName(int row) const { return page_.Name(row); }
std::string ConsoleHost::RecordValue(int row) const { return page_.Value(row); }
void ConsoleHost::SetRecordValue(int row, const std::string& value) { page_.SetValue(row, value); }

void ConsoleHost::ProcessMessages() {
    // The request stays: every run of the process stops, also those of other workers.
    if (interruptRequested.load(std::memory_order_relaxed) && interpreter_) interpreter_->Stop1Click();
}

}  // namespace vornc
