// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "interpreter/Debugging.h"
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "interpreter/Operands.h"
#include "interpreter/ProgramText.h"
#include "interpreter/TextTerms.h"

namespace vorn {

namespace {

// The keyword tests in their order: the first text found decides the line's kind.
struct KindTest {
    std::string_view text;
    bool lowerCased;  // searched in the lower-cased line, else as typed
    TLineKind kind;
};

constexpr KindTest kKindTests[] = {
    {"until ", false, lkUntil},
    {"//", false, lkComment},
    {"label ", true, lkLabel},
    {"inc ", false, lkInc},
    {"dec ", false, lkDec},
    {"input ", true, lkInput},
    {"output ", true, lkOutput},
    {"print ", true, lkPrint},
    {"goto ", true, lkGoto},
    {"repeat", false, lkRepeat},
    {":=", true, lkAssign},
    {"get ", true, lkGet},
    {"set ", true, lkSet},
    {"if ", true, lkIf},
    {"untilmargin ", false, lkUntilMargin},
    {"margin ", false, lkMargin},
};

// Pending messages are processed after this many executed lines.
constexpr std::size_t kMessageInterval = 1000;

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

// For each byte, the tests whose keyword can start there: as-typed keywords by the byte itself,
// lower-cased ones by its lower-case letter.
struct KeywordStarts {
    std::array<std::uint32_t, 256> tests{};
    constexpr KeywordStarts() {
        for (std::size_t t = 0; t < std::size(kKindTests); ++t) {
            const auto first = static_cast<unsigned char>(kKindTests[t].text[0]);
            tests[first] |= 1u << t;
            if (kKindTests[t].lowerCased && first >= 'a' && first <= 'z') tests[first - 'a' + 'A'] |= 1u << t;
        }
    }
};
constexpr KeywordStarts kKeywordStarts;

bool KeywordAt(std::string_view line, std::size_t at, const KindTest& test) {
    const std::string_view keyword = test.text;
    if (line.size() - at < keyword.size()) return false;
    for (std::size_t k = 0; k < keyword.size(); ++k) {
        char c = line[at + k];
        if (test.lowerCased && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[k]) return false;
    }
    return true;
}

}  // namespace

Interpreter::Interpreter(TkwCalc& calc, InterpreterHost& host)
    : LowMargin(-0.1L), HighMargin(0.1L), calc_(calc), host_(host) {
    numberText_.reserve(64);  // room for any number's text and its line end, written in place
    StatementHandlers[lkUntil] = &Interpreter::UntilStatement;
    StatementHandlers[lkComment] = &Interpreter::NoStatement;
    StatementHandlers[lkLabel] = &Interpreter::NoStatement;
    StatementHandlers[lkInc] = &Interpreter::IncStatement;
    StatementHandlers[lkDec] = &Interpreter::DecStatement;
    StatementHandlers[lkInput] = &Interpreter::InputStatement;
    StatementHandlers[lkOutput] = &Interpreter::OutputStatement;
    StatementHandlers[lkPrint] = &Interpreter::PrintStatement;
    StatementHandlers[lkGoto] = &Interpreter::GotoStatement;
    StatementHandlers[lkRepeat] = &Interpreter::RepeatStatement;
    StatementHandlers[lkAssign] = &Interpreter::AssignStatement;
    StatementHandlers[lkGet] = &Interpreter::GetFieldStatement;
    StatementHandlers[lkSet] = &Interpreter::SetFieldStatement;
    StatementHandlers[lkIf] = &Interpreter::IfStatement;
    StatementHandlers[lkUntilMargin] = &Interpreter::UntilMarginStatement;
    StatementHandlers[lkMargin] = &Interpreter::MarginStatement;
    StatementHandlers[lkOther] = &Interpreter::NoStatement;
}

Interpreter::~Interpreter() = default;

// Every test asks whether its keyword occurs anywhere in the line, so one pass over the line
// notes all tests that succeed, and the earliest of them in the order decides.
TLineKind Interpreter::ClassifyLine(const std::string& line) {
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        std::uint32_t candidates = kKeywordStarts.tests[static_cast<unsigned char>(line[i])] & ~found;
        while (candidates) {
            const int t = std::countr_zero(candidates);
            candidates &= candidates - 1;
            if (KeywordAt(line, i, kKindTests[t])) found |= 1u << t;
        }
        if (found & 1u) break;  // the first test cannot be beaten
    }
    return found ? kKindTests[std::countr_zero(found)].kind : lkOther;
}

void Interpreter::ClassifyLines() {
    LineKinds.resize(ProgramLines.size());
    for (std::size_t i = 0; i < ProgramLines.size(); ++i) LineKinds[i] = ClassifyLine(ProgramLines[i]);
}

std::string Interpreter::RunProgram(const std::string& text) {
    if (!Prepare(text)) return std::string();
    return RunPrepared();
}

bool Interpreter::Prepare(const std::string& text) {
    if (running_) return false;
    std::string program = text;
    for (char& c : program)
        if (c == '\t') c = ' ';
    ProgramLines = SplitProgramLines(program);
    program = std::string();
    ClassifyLines();
    labelLines_.clear();
    labelLinesIndexed_ = false;
    operands_.clear();
    operands_.resize(ProgramLines.size());
    ranOnce_.assign(ProgramLines.size(), false);
    return true;
}

std::string Interpreter::RunPrepared() {
    if (running_) return std::string();
    RunningFlag running(running_);
    ProgramCounter = 0;
    StopRequested = false;
    executedLines_ = 0;
    const auto lineCount = static_cast<std::int32_t>(ProgramLines.size());
    // "Ready" is the outcome when no line runs. Every handler writes the error text, so the
    // text a handler is given is never seen after the first line.
    std::string errorText = "Ready";
    if (ProgramCounter >= lineCount) return errorText;
    std::size_t untilMessages = kMessageInterval;
    for (;;) {
        if (debugging_ == nullptr) [[likely]]
            (this->*StatementHandlers[LineKinds[ProgramCounter]])(ProgramLines[ProgramCounter], errorText);
        else if (!debugging_->RunLine(errorText))
            break;
        ++ProgramCounter;
        if (--untilMessages == 0) {
            untilMessages = kMessageInterval;
            // Counted here rather than per line, so the count costs the loop nothing.
            executedLines_ += kMessageInterval;
            host_.ProcessMessages();
        }
        if (StopRequested) break;
        if (ProgramCounter >= lineCount) break;
        if (!errorText.empty()) break;
    }
    executedLines_ += kMessageInterval - untilMessages;
    return errorText.empty() ? "ready" : errorText;
}

void Interpreter::NoStatement(const std::string&, std::string& errorText) { errorText.clear(); }

std::string Interpreter::FormatNumber(long double value) const {
    return vorn::FormatNumber(value, host_.DecimalSeparator());
}

long double Interpreter::ParseNumber(const std::string& text) const {
    return vorn::ParseNumber(text, host_.DecimalSeparator());
}

}  // namespace vorn
