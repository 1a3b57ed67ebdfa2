// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program runner: splits a program into lines, gives every line its kind once per run and
// executes the lines through a table of statement handlers sharing one program counter.
//
// The language has no parser. A line's kind is the first keyword found in it, in a fixed order,
// and each handler cuts its operands out of the line at its keyword's position. Handlers report
// through the run's error text, never by exceptions: each sets its own failure message first and
// empties the text as its last step on success; the first non-empty text ends the run. A line
// that runs again is executed from its executable form by the run loop itself where its kind
// allows, with exactly its handler's outcome (see LineCode.h).
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/CalculatorComponent.h"
#include "interpreter/FailureCauses.h"
#include "interpreter/InterpreterHost.h"
#include "interpreter/RunOutcome.h"

namespace vorn {

class Debugging;
struct ConditionParts;
struct LineCode;
struct Operands;

enum TLineKind : std::uint8_t {
    lkUntil = 0,
    lkComment = 1,
    lkLabel = 2,
    lkInc = 3,
    lkDec = 4,
    lkInput = 5,
    lkOutput = 6,
    lkPrint = 7,
    lkGoto = 8,
    lkRepeat = 9,
    lkAssign = 10,
    lkGet = 11,
    lkSet = 12,
    lkIf = 13,
    lkUntilMargin = 14,
    lkMargin = 15,
    lkOther = 31,
};

class Interpreter {
public:
    // A statement handler: the line exactly as stored in ProgramLines, and the run's error text.
    using StatementHandler = void (Interpreter::*)(const std::string& line, std::string& errorText);

    // The calculator is the window's kwCalc1; its OnParserError is the host's to bind.
    Interpreter(TkwCalc& calc, InterpreterHost& host);
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    ~Interpreter();

    // Runs a program text and gives what happened (see RunOutcome). A call made while a run is
    // going on (from ProcessMessages or the input dialog) is refused: it changes nothing.
    RunOutcome RunProgram(const std::string& text);
    bool Running() const { return running_; }
    // The lines executed by the run going on, in whole thousands while it runs (as the host's
    // ProcessMessages sees it), exactly once it has ended.
    std::int64_t ExecutedLines() const { return executedLines_; }
    // The line the run going on is at, counted from 0, as a host's call during the run sees it: in
    // a message round the line it goes on with, in a statement's call the statement's line.
    std::int32_t CurrentLine() const { return ProgramCounter; }

    // RunProgram in two steps, for a caller that runs one program many times (a batch over the
    // records of a table): Prepare splits the text into ProgramLines and gives them their kinds;
    // RunPrepared runs them as RunProgram does, with the same outcome, and keeps what it cuts
    // from the lines for the next run of the same prepared lines. ProgramLines must not change
    // in between. Both are refused while a run is going on (false, a refused outcome).
    bool Prepare(const std::string& text);
    RunOutcome RunPrepared();

    // Program > Stop: the run ends right after the next multiple of 1000 executed lines.
    void Stop1Click() { StopRequested = true; }

    // Breakpoints, stepping and store reports: while one is attached, every line runs through
    // it; without one the run looks at nothing but this pointer.
    void SetDebugging(Debugging* debugging) { debugging_ = debugging; }
    Debugging* CurrentDebugging() const { return debugging_; }

    // Why the statement that ended the last run failed, beside its message; empty when the run
    // did not fail or the message says it all. A run starts with none.
    const FailureCause& CauseOfFailure() const { return failureCause_; }

    // Fills LineKinds from ProgramLines.
    void ClassifyLines();
    static TLineKind ClassifyLine(const std::string& line);

    // One comparison of two expressions, such as "a*2 >= b". Always writes errorText: empty on
    // success, "invalid expression" or "comparison error"; the truth is meaningless after a failure.
    bool EvaluateCondition(const std::string& condition, std::string& errorText);

    // The number conversions with the host's decimal separator; ParseNumber raises EConvertError.
    std::string FormatNumber(long double value) const;
    long double ParseNumber(const std::string& text) const;

    // The statement handlers, one per line kind.
    void UntilStatement(const std::string& line, std::string& errorText);
    void NoStatement(const std::string& line, std::string& errorText);  // comments, labels, other lines
    void IncStatement(const std::string& line, std::string& errorText);
    void DecStatement(const std::string& line, std::string& errorText);
    void InputStatement(const std::string& line, std::string& errorText);
    void OutputStatement(const std::string& line, std::string& errorText);
    void PrintStatement(const std::string& line, std::string& errorText);
    void GotoStatement(const std::string& line, std::string& errorText);
    void RepeatStatement(const std::string& line, std::string& errorText);
    void AssignStatement(const std::string& line, std::string& errorText);
    void GetFieldStatement(const std::string& line, std::string& errorText);
    void SetFieldStatement(const std::string& line, std::string& errorText);
    void IfStatement(const std::string& line, std::string& errorText);
    void UntilMarginStatement(const std::string& line, std::string& errorText);
    void MarginStatement(const std::string& line, std::string& errorText);

    // The index of the first line equal to "label " + name, ignoring letter case; -1 when none.
    int FindLabel(const std::string& name);
    // The first record page row whose name equals name, ignoring letter case; -1 when none.
    int FindField(const std::string& name) const;

    // The state kept beside the window. A run refills the lines and kinds; the loop mark and the
    // margins live on from run to run. Read only while a run is going on.
    std::vector<std::string> ProgramLines;
    std::vector<std::uint8_t> LineKinds;
    std::array<StatementHandler, 32> StatementHandlers{};  // entries 16 to 30 stay empty
    std::int32_t RepeatMark = 0;
    long double LowMargin;   // the extended value nearest -0.1
    long double HighMargin;  // the extended value nearest +0.1

private:
    friend class Debugging;  // runs the line at the counter
    // The line being run; a run resets it and the stop flag.
    std::int32_t ProgramCounter = 0;
    bool StopRequested = false;
    // Told of each syntax error the calculator's event reports during a run.
    static void NoteSyntaxError(void* interpreter, const Exception& error, const std::exception_ptr& held);
    class SyntaxErrorWitness;
    void RunLines(std::string& errorText);
    // The syntax errors of the run going on: one per line, in the order of each line's first,
    // with its last error held (a refused text runs again and again with the same error).
    struct SyntaxErrorHeld {
        std::int32_t line;
        std::exception_ptr held;
        const Exception* error;
    };
    std::vector<SyntaxErrorHeld> syntaxErrors_;
    std::vector<std::int32_t> syntaxErrorOfLine_;  // index into syntaxErrors_, -1: none; empty until one

    void IncrementStatement(const std::string& line, std::string& errorText, const char* keyword,
                            long double step, const char* failure);
    bool EvaluateCondition(const ConditionParts& condition, std::string& errorText);
    template <typename Cut>
    const Operands& OperandsFor(const std::string& line, std::unique_ptr<Operands>& scratch, Cut cut);
    void KeepRefusal(const std::string& line, std::unique_ptr<Operands>& scratch);
    // The kept call for the text a line run by the loop itself leaves the calculator showing.
    void ShowTextOf(std::int32_t line);
    void ShowLeftSideOf(std::int32_t line);
    void ForgetHandles();

    TkwCalc& calc_;
    InterpreterHost& host_;
    bool running_ = false;
    Debugging* debugging_ = nullptr;
    std::int64_t executedLines_ = 0;
    // During a run the lines do not change, so the label lines are indexed by their case key at
    // the first lookup: the first line of each key.
    std::unordered_map<std::string, int> labelLines_;
    bool labelLinesIndexed_ = false;
    // One entry per program line, filled when the line runs a second time (see Operands.h); a
    // line that runs once, as most lines of a long straight program do, keeps nothing.
    std::vector<std::unique_ptr<Operands>> operands_;
    std::vector<bool> ranOnce_;
    // One executable form per program line, in line order (see LineCode.h). Zeroed memory is a
    // line without a form; a large block of it costs no page until the loop reaches it.
    struct FreeMemory {
        void operator()(void* memory) const;
    };
    std::unique_ptr<LineCode[], FreeMemory> codes_;
    std::size_t codeCount_ = 0;
    void ResetCodes();
    void FuseAround(std::int32_t line);  // the fused forms the form just made at line allows
    std::unique_ptr<TEvaluatorStore> store_;  // what the codes' handles refer to
    FailureCause failureCause_;
};

}  // namespace vorn
