// SPDX-License-Identifier: GPL-3.0-or-later
// A program prepared once and run with a host: the interpreter's host interface answered by the
// library's ProgramHost, the printed lines kept for the outcome.
#include <functional>
#include <string>

#include "Cores.h"
#include "ErrorTranslation.h"
#include "interpreter/Interpreter.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

ProgramHost::~ProgramHost() = default;
void ProgramHost::Print(std::string_view) {}
// No value means that input has ended, which is different from an empty answer.
std::optional<std::string> ProgramHost::Input(std::string_view) { return std::nullopt; }
int ProgramHost::FieldCount() const { return 0; }
std::string ProgramHost::FieldName(int) const { return {}; }
std::string ProgramHost::FieldValue(int) const { return {}; }
void ProgramHost::SetFieldValue(int, std::string_view) {}
bool ProgramHost::ShouldStop(std::int64_t) { return false; }
char ProgramHost::DecimalSeparator() const { return '.'; }

RecordHost::RecordHost() = default;
RecordHost::~RecordHost() = default;
void RecordHost::Print(std::string_view) {}
// Hands out the prepared answers in order: with "3" and "4", the third question gets no value. The
// position is kept in the host, so a second run with the same host goes on where the first one
// left off.
std::optional<std::string> RecordHost::Input(std::string_view) {
    if (inputUsed >= input.size()) return std::nullopt;
    return input[inputUsed++];
}
int RecordHost::FieldCount() const { return static_cast<int>(record.size()); }
// at() checks the range: a field past the end raises std::out_of_range, and so does a negative
// one, which turns into a huge index in the cast.
std::string RecordHost::FieldName(int field) const { return record.at(static_cast<std::size_t>(field)).first; }
std::string RecordHost::FieldValue(int field) const { return record.at(static_cast<std::size_t>(field)).second; }
void RecordHost::SetFieldValue(int field, std::string_view value) {
    record.at(static_cast<std::size_t>(field)).second = std::string(value);
}
// A limit of 0 or below means no limit. With a limit of 100, the host lets the run go on at 99
// executed lines and asks for a stop at 100.
bool RecordHost::ShouldStop(std::int64_t executedLines) { return lineLimit > 0 && executedLines >= lineLimit; }
char RecordHost::DecimalSeparator() const { return decimalSeparator; }

namespace {

// The interpreter's host during one run: every call goes to the library's host.
class HostAdapter final : public InterpreterHost {
public:
    // Program::Run sets host and printed anew for each run, and both point at objects of that run.
    // The interpreter pointer is set once, by ProgramCore.
    ProgramHost* host = nullptr;
    std::vector<std::string>* printed = nullptr;
    Interpreter* interpreter = nullptr;

    void InsertOutputLine(std::string_view line) override {
        // The line is kept before the host sees it, so the outcome has it even when the host's
        // Print does nothing.
        printed->emplace_back(line);
        host->Print(line);
    }
    std::string AskInput(const std::string& prompt) override {
        std::optional<std::string> answer = host->Input(prompt);
        // An ended input and an empty answer both return "", and this flag alone tells them apart.
        // It is set again by each question, so a later answer clears it.
        inputEnded_ = !answer;
        return answer ? std::move(*answer) : std::string();
    }
    bool InputEnded() const override { return inputEnded_; }
    int RecordRowCount() const override { return host->FieldCount(); }
    // The host returns a string by value but the interpreter takes a view, so the string is parked
    // in a member. The view holds until the next RecordName; values have their own buffer, so a
    // name and a value can be in use together.
    std::string_view RecordName(int row) const override { return name_ = host->FieldName(row); }
    std::string_view RecordValue(int row) const override { return value_ = host->FieldValue(row); }
    void SetRecordValue(int row, std::string_view value) override { host->SetFieldValue(row, value); }
    void ProcessMessages() override {
        // Called from the run loop, outside every statement: a host that fails here stops the run.
        bool stop;
        try {
            stop = host->ShouldStop(interpreter->ExecutedLines());
        } catch (...) {
            stop = true;
        }
        if (stop) interpreter->Stop1Click();
    }
    char DecimalSeparator() const override { return host->DecimalSeparator(); }

private:
    bool inputEnded_ = false;
    mutable std::string name_, value_;
};

}  // namespace

// The order of the members matters: the interpreter is built from the owner's calculator and the
// adapter, so both must come before it, and it is destroyed before them. The adapter points back
// at the interpreter, so the core has to stay at one address; Program holds it by unique_ptr, and
// moving a Program leaves it in place.
struct ProgramCore {
    std::shared_ptr<CalculatorCore> owner;
    HostAdapter adapter;
    Interpreter interpreter;

    ProgramCore(std::shared_ptr<CalculatorCore> calculator, std::string_view text)
        : owner(std::move(calculator)), interpreter(owner->calc, adapter) {
        adapter.interpreter = &interpreter;
        // The text is prepared here once, and each Run then starts from the prepared form.
        interpreter.Prepare(std::string(text));
    }
};

Program::Program(Calculator& calculator, std::string_view text)
    : core_(std::make_unique<ProgramCore>(calculator.Core(), text)) {}
Program::~Program() = default;
Program::Program(Program&& other) noexcept = default;
Program& Program::operator=(Program&& other) noexcept = default;

ProgramOutcome Program::Run() {
    // The base host ignores what is printed, yet the lines are still in the outcome, because the
    // adapter collects them itself.
    ProgramHost none;
    return Run(none);
}

ProgramOutcome Program::Run(ProgramHost& host) {
    ProgramCore& core = *core_;
    // Refuses a run started while this one is going on, for example from a host callback. It comes
    // before the adapter is touched, since the inner run would otherwise redirect the outer run's
    // host and printed lines.
    if (core.interpreter.Running()) throw Exception(ErrorCode::Busy, FixedMessage(ErrorCode::Busy));
    ProgramOutcome outcome;
    core.adapter.host = &host;
    core.adapter.printed = &outcome.printed;
    // A text the calculator refuses does not end the run: its value is 0 and the outcome lists
    // it, as in the window. The calculator raises again once the run is over.
    TkwCalc& calc = core.owner->calc;
    TParserExceptionEvent before = calc.OnParserError();
    calc.SetOnParserError([](TkwCustomCalc&, const vorn::Exception&) {});
    RunOutcome run;
    try {
        run = core.interpreter.RunPrepared();
    } catch (...) {
        // The earlier handler is put back on this path as well as after a normal end; otherwise
        // the calculator would go on swallowing parser errors after the run.
        calc.SetOnParserError(std::move(before));
        RethrowTranslated();
    }
    calc.SetOnParserError(std::move(before));
    outcome.status = run.Status();
    outcome.failed = run.Failed();
    outcome.stopped = run.stopped;
    outcome.line = run.line;
    // The interpreter is asked for a cause after a failure only; otherwise the cause stays empty.
    if (run.Failed()) outcome.cause = core.interpreter.CauseOfFailure().text;
    for (const SyntaxErrorMet& error : run.syntaxErrors) outcome.syntaxErrors.push_back({error.line, error.message});
    outcome.executedLines = run.executedLines;
    return outcome;
}

ProgramOutcome RunProgram(Calculator& calculator, std::string_view text, ProgramHost& host) {
    // The temporary program lives until Run has returned, and the outcome is handed back by value.
    return Program(calculator, text).Run(host);
}

}  // namespace vorn::api
