// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_results/LiveRun.h"

#include <algorithm>

#include "calc/CalculatorComponent.h"
#include "calc/Exceptions.h"
#include "interpreter/Debugging.h"
#include "interpreter/Interpreter.h"
#include "interpreter/InterpreterHost.h"

namespace {

using TClock = std::chrono::steady_clock;

// The host of a live run: the record is a copy, PRINT goes beside its line, INPUT takes the kept
// answers, and the message loop is where the budget and a newer text are looked at.
class TLiveHost final : public vorn::InterpreterHost, public vorn::DebugListener {
public:
    TLiveHost(const TLiveRunInput& Input, const std::function<bool()>& Wanted, TLiveRunResult& Result)
        : input_(Input), wanted_(Wanted), result_(Result), record_(Input.Record), started_(TClock::now()) {}

    void Watch(vorn::Interpreter& Interpreter) { interpreter_ = &Interpreter; }
    bool Cancelled() const { return cancelled_; }
    bool OverBudget() const { return overBudget_; }
    bool FoundNoAnswer() const { return noAnswer_; }

    // PRINT sends one line with its CR LF: the last one printed on a line is shown beside it.
    void InsertOutputLine(std::string_view Text) override { result_.LineValues[Line()] = std::string(Text); }

    std::string AskInput(const std::string&) override {
        if (nextAnswer_ < input_.InputAnswers.size()) return input_.InputAnswers[nextAnswer_++];
        noAnswer_ = true;
        return std::string();
    }
    bool InputEnded() const override { return noAnswer_; }

    int RecordRowCount() const override { return static_cast<int>(record_.size()); }
    std::string_view RecordName(int Row) const override { return record_[static_cast<std::size_t>(Row)].first; }
    std::string_view RecordValue(int Row) const override { return record_[static_cast<std::size_t>(Row)].second; }
    void SetRecordValue(int Row, std::string_view Value) override {
        record_[static_cast<std::size_t>(Row)].second = std::string(Value);
    }

    void ProcessMessages() override {
        if (!interpreter_) return;
        if (!wanted_()) {
            cancelled_ = true;
        } else if (interpreter_->ExecutedLines() >= input_.LineBudget ||
                   TClock::now() - started_ >= input_.TimeBudget) {
            overBudget_ = true;
        } else {
            return;
        }
        interpreter_->Stop1Click();
    }

    char DecimalSeparator() const override { return input_.DecimalSeparator; }

    void Paused(int) override {}
    // Kept as numbers by line, and formatted once the run is over: a loop stores far more often
    // than there are lines.
    void Stored(int Line, const std::string&, long double Value) override {
        const auto line = static_cast<std::size_t>(Line);
        if (line >= stored_.size()) {
            stored_.resize(std::max(line + 1, interpreter_->ProgramLines.size()));
            hasStored_.resize(stored_.size());
        }
        stored_[line] = Value;
        hasStored_[line] = true;
    }

    // A line either stores or prints, as its one kind does.
    void FormatStored() {
        for (std::size_t line = 0; line < stored_.size(); ++line)
            if (hasStored_[line])
                result_.LineValues[static_cast<int>(line)] = interpreter_->FormatNumber(stored_[line]);
    }

    void NoteSyntaxError(const std::string& Message) { result_.SyntaxErrors.emplace(Line(), Message); }

private:
    int Line() const { return interpreter_ ? static_cast<int>(interpreter_->CurrentLine()) : 0; }

    const TLiveRunInput& input_;
    const std::function<bool()>& wanted_;
    TLiveRunResult& result_;
    std::vector<std::pair<std::string, std::string>> record_;
    vorn::Interpreter* interpreter_ = nullptr;
    TClock::time_point started_;
    std::size_t nextAnswer_ = 0;
    std::vector<long double> stored_;
    std::vector<bool> hasStored_;
    bool cancelled_ = false;
    bool overBudget_ = false;
    bool noAnswer_ = false;
};

}  // namespace

TLiveRunResult RunLive(const TLiveRunInput& Input, const std::function<bool()>& Wanted) {
    TLiveRunResult result;
    const auto started = TClock::now();
    TLiveHost host(Input, Wanted, result);
    vorn::TkwCalc calc;
    calc.SetDecimalSeparator(Input.DecimalSeparator);
    calc.SetOnParserError(
        [&host](vorn::TkwCustomCalc&, const vorn::Exception& Error) { host.NoteSyntaxError(Error.Message()); });
    for (const auto& [name, value] : Input.Variables) {
        try {
            calc.SetVariable(name, value);
        } catch (const vorn::Exception&) {
            // a name the window's calculator holds is one this calculator takes too
        }
    }
    vorn::Interpreter interpreter(calc, host);
    interpreter.LowMargin = Input.LowMargin;
    interpreter.HighMargin = Input.HighMargin;
    interpreter.RepeatMark = Input.RepeatMark;
    host.Watch(interpreter);
    vorn::Debugging debugging(interpreter, calc);
    debugging.SetListener(&host);
    debugging.Attach();

    const vorn::RunOutcome ran =
        interpreter.RunProgram(Input.MakeProgramText ? Input.MakeProgramText() : Input.ProgramText);
    const std::string outcome = ran.Status();
    debugging.Detach();
    host.FormatStored();
    result.ExecutedLines = interpreter.ExecutedLines();
    result.Milliseconds = std::chrono::duration<double, std::milli>(TClock::now() - started).count();

    const bool ranToItsEnd = outcome.empty() || outcome == "ready" || outcome == "Ready";
    const int lastLine = static_cast<int>(interpreter.ProgramLines.size()) - 1;
    // The failing statement, or the one a stop came after.
    const int endLine = std::clamp(static_cast<int>(ran.line), 0, std::max(0, lastLine));
    if (host.Cancelled()) {
        result.End = TLiveRunResult::TEnd::Cancelled;
    } else if (host.OverBudget()) {
        result.End = TLiveRunResult::TEnd::Budget;
        result.EndLine = endLine;
    } else if (host.FoundNoAnswer()) {
        result.End = TLiveRunResult::TEnd::NoAnswer;
        result.EndLine = endLine;
    } else if (!ranToItsEnd) {
        result.End = TLiveRunResult::TEnd::Failed;
        result.EndLine = endLine;
        result.Message = outcome;
    }
    return result;
}
