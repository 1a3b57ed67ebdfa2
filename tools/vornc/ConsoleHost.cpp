#include "ConsoleHost.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "interpreter/NumberText.h"

namespace vornc {

namespace {

// The input dialog's edit box holds at most this many characters; a longer answer line is cut.
constexpr std::size_t kLongestAnswer = 255;

volatile std::sig_atomic_t interruptRequested = 0;

extern "C" void OnInterrupt(int) { interruptRequested = 1; }

}  // namespace

ConsoleHost::ConsoleHost() : separator_(vorn::UserDecimalSeparator()) {}

ConsoleHost::~ConsoleHost() {
    if (interruptInstalled_) std::signal(SIGINT, SIG_DFL);
    std::fflush(stdout);
}

void ConsoleHost::ReportParserErrors(vorn::TkwCalc& calc) {
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {
        std::fflush(stdout);  // keep the order of stdout and stderr lines on a shared terminal
        std::fputs("Syntax Error\n", stderr);
    });
}

void ConsoleHost::StopOnInterrupt(vorn::Interpreter& interpreter) {
    interpreter_ = &interpreter;
    interruptRequested = 0;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Reads of stdin go on after the signal; a second Ctrl+C takes the default way out.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    interruptInstalled_ = true;
}

void ConsoleHost::InsertOutput(const std::string& text) {
    // The pane's CR LF is a plain line end here.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
        fwrite_unlocked(text.data(), 1, text.size() - 2, stdout);
        putc_unlocked('\n', stdout);
        return;
    }
    fwrite_unlocked(text.data(), 1, text.size(), stdout);
}

std::string ConsoleHost::AskInput(const std::string& prompt) {
    std::fflush(stdout);
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s ", prompt.c_str());
        std::fflush(stderr);
    }
    std::string answer;
    bool any = false;
    for (int c; (c = std::getchar()) != EOF;) {
        any = true;
        if (c == '\n') break;
        if (answer.size() < kLongestAnswer + 1) answer += static_cast<char>(c);
    }
    if (!any) return "1";  // end of input counts as Cancel
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    if (answer.size() > kLongestAnswer) answer.resize(kLongestAnswer);
    return answer;
}

int ConsoleHost::RecordRowCount() const { return page_.RowCount(); }
std::string ConsoleHost::RecordName(int row) const { return page_.Name(row); }
std::string ConsoleHost::RecordValue(int row) const { return page_.Value(row); }
void ConsoleHost::SetRecordValue(int row, const std::string& value) { page_.SetValue(row, value); }

void ConsoleHost::ProcessMessages() {
    if (interruptRequested && interpreter_) {
        interruptRequested = 0;
        interpreter_->Stop1Click();
    }
}

}  // namespace vornc
