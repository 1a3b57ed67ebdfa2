// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <bit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "interpreter/Debugging.h"
#include "interpreter/Interpreter.h"
#include "interpreter/LineCode.h"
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

}  // namespace

// While a run goes on, the syntax errors the calculator reports go into its outcome.
class Interpreter::SyntaxErrorWitness {
public:
    SyntaxErrorWitness(Interpreter& interpreter, TkwCalc& calc) : interpreter_(interpreter), calc_(calc) {
        calc_.SetParserErrorWitness(&Interpreter::NoteSyntaxError, &interpreter_);
    }
    ~SyntaxErrorWitness() {
        calc_.SetParserErrorWitness(nullptr, nullptr);
        interpreter_.syntaxErrors_.clear();
        interpreter_.syntaxErrorOfLine_.clear();
    }
    // The errors held, each with its message, into the outcome.
    void GiveTo(RunOutcome& outcome) const {
        for (const SyntaxErrorHeld& held : interpreter_.syntaxErrors_)
            outcome.syntaxErrors.push_back({held.line, held.error->Message()});
    }
    SyntaxErrorWitness(const SyntaxErrorWitness&) = delete;
    SyntaxErrorWitness& operator=(const SyntaxErrorWitness&) = delete;

private:
    Interpreter& interpreter_;
    TkwCalc& calc_;
};

namespace {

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
    : LowMargin(-0.1L), HighMargin(0.1L), calc_(calc), host_(host), store_(std::make_unique<TEvaluatorStore>()) {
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

RunOutcome Interpreter::RunProgram(const std::string& text) {
    if (!Prepare(text)) return RunOutcome{};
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
    ResetCodes();
    return true;
}

RunOutcome Interpreter::RunPrepared() {
    if (running_) return RunOutcome{};
    RunningFlag running(running_);
    ProgramCounter = 0;
    StopRequested = false;
    executedLines_ = 0;
    RunOutcome outcome;
    outcome.ending = RunOutcome::Ending::Finished;
    if (ProgramLines.empty()) {
        outcome.noLines = true;
        return outcome;
    }
    failureCause_ = FailureCause{};
    SyntaxErrorWitness witness(*this, calc_);
    // Every handler writes the error text; a line run by the loop leaves it empty.
    std::string errorText;
    RunLines(errorText);
    outcome.executedLines = executedLines_;
    outcome.stopped = StopRequested;
    // No failing line jumps: the counter rests on the line after it, as after a stop.
    outcome.line = ProgramCounter - 1;
    witness.GiveTo(outcome);
    if (!errorText.empty()) {
        outcome.ending = RunOutcome::Ending::Failed;
        outcome.message = std::move(errorText);
    }
    return outcome;
}

namespace {

template <Comparison comparison>
bool Holds(double left, double right) {
    return Compare(left, comparison, right);
}

// The sum is extended and rounded once to the cell; with 1 it cannot leave the double range.
void Increment(const TVariableHandle& variable) {
    variable.Set(static_cast<double>(static_cast<long double>(variable.Get()) + 1.0L));
}

}  // namespace

// The loop runs the lines whose executable form is good at the calculator's generation itself,
// and every other line through its handler (or the debugger). Only handlers, the debugger and
// ProcessMessages can change the generation, the error text, the stop flag or the debugger, so
// those are looked at again after them only. The calculator is shown the text a line of the
// loop's own leaves it with before anything else runs, and when the run ends.
// The loop walks the forms themselves. The form past the last line ends the run; it is kept good
// at every generation the loop runs forms at, so no line needs a test of its place against the
// line count. A handler, a message round and an UNTIL (whose REPEAT line may be one of an earlier
// program) may leave the counter anywhere: they take the careful way, which tests it.
// Apart from RunPrepared, so that nothing of the outcome takes a register from the loop.
void Interpreter::RunLines(std::string& errorText) {
    const auto lineCount = static_cast<std::int32_t>(ProgramLines.size());
    if (codeCount_ != ProgramLines.size()) ResetCodes();
    LineCode* const codes = codes_.get();
    LineCode& end = codes[lineCount];
    end.op = LineOp::End;
    const std::uint64_t& generation = calc_.LookupGeneration();
    // No form is made at this generation, so with the debugger every line goes through it.
    constexpr std::uint64_t kNoGeneration = ~std::uint64_t{0};
    std::uint64_t good = debugging_ ? kNoGeneration : generation;
    end.generation = good;
    const LineCode* shown = nullptr;  // the form whose text the calculator is yet to be shown
    const auto show = [&] {
        if (shown != nullptr) ShowTextOf(static_cast<std::int32_t>(shown - codes));
        shown = nullptr;
    };
    const auto indexOf = [codes](const LineCode* at) { return static_cast<std::int32_t>(at - codes); };
    std::size_t untilMessages = kMessageInterval;
    bool lookAgain = false;
    // A line to go back to that lies outside this program (a mark an earlier program left).
    const auto outside = [lineCount](std::int32_t line) {
        return static_cast<std::uint32_t>(line + 1) > static_cast<std::uint32_t>(lineCount);
    };
    LineCode* at = codes;
    // The two sides of the condition at the line run; false when one fails, which fails the line.
    const auto evaluateSides = [&](const LineCode& code, double& left,
                                   double& right) __attribute__((always_inline)) {
        try {
            left = code.left.Value();
        } catch (const std::bad_alloc&) {
            throw;  // no memory fails the run, not the statement
        } catch (...) {
            shown = nullptr;
            ShowLeftSideOf(indexOf(at));
            errorText = "comparison error";
            failureCause_.text = EvaluationCause(std::current_exception());
            lookAgain = true;
            return false;
        }
        shown = at;
        try {
            right = code.right.Value();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            errorText = "comparison error";
            failureCause_.text = EvaluationCause(std::current_exception());
            lookAgain = true;
            return false;
        }
        return true;
    };
    std::int32_t pc = 0;  // the careful way's counter: the line before the one to run next
    for (;;) {
        LineCode& code = *at;
        const std::uint8_t form = FormNumber(code.generation == good ? code.op : LineOp::Handler);
        if (form > FormNumber(LineOp::End)) __builtin_unreachable();
        switch (form) {
            case FormNumber(LineOp::End): pc = indexOf(at); goto finished;
            case FormNumber(LineOp::Nothing): break;
            case FormNumber(LineOp::Repeat): RepeatMark = indexOf(at); break;
            case FormNumber(LineOp::Goto): at = codes + code.target; break;
            case FormNumber(LineOp::Inc): Increment(code.variable); break;
            case FormNumber(LineOp::Dec):
                code.variable.Set(static_cast<double>(static_cast<long double>(code.variable.Get()) - 1.0L));
                break;
            case FormNumber(LineOp::IncAssign):
                Increment(code.variable);
            assignAfterIncrement:
                if (untilMessages == 1) [[unlikely]]
                    break;
                --untilMessages;
                ++at;
                [[fallthrough]];
            case FormNumber(LineOp::Assign):
                shown = at;
                try {
                    at->variable.Set(at->left.ComputedValue());
                } catch (const std::bad_alloc&) {
                    throw;  // no memory fails the run, not the statement
                } catch (...) {
                    errorText = "Assign Error";
                    failureCause_.text = EvaluationCause(std::current_exception());
                    lookAgain = true;
                }
                break;
            case FormNumber(LineOp::AssignCell):
                shown = at;
                code.variable.Set(code.left.CellValue());
                break;
#define VORN_CELL_CONDITIONS(comparisonName)                                                                    \
    case FormNumber(LineOp::UntilCells, Comparison::comparisonName):                                            \
        shown = at;                                                                                             \
        if (!Holds<Comparison::comparisonName>(code.left.CellValue(), code.right.CellValue())) {                \
            if (outside(RepeatMark)) [[unlikely]] {                                                             \
                pc = RepeatMark;                                                                                \
                goto careful;                                                                                   \
            }                                                                                                   \
            at = codes + RepeatMark;                                                                            \
        }                                                                                                       \
        break;                                                                                                  \
    case FormNumber(LineOp::Until, Comparison::comparisonName): {                                              \
        double left, right;                                                                                     \
        if (!evaluateSides(code, left, right)) break;                                                           \
        if (!Holds<Comparison::comparisonName>(left, right)) {                                                  \
            if (outside(RepeatMark)) [[unlikely]] {                                                             \
                pc = RepeatMark;                                                                                \
                goto careful;                                                                                   \
            }                                                                                                   \
            at = codes + RepeatMark;                                                                            \
        }                                                                                                       \
        break;                                                                                                  \
    }                                                                                                           \
    case FormNumber(LineOp::If, Comparison::comparisonName): {                                                 \
        double left, right;                                                                                     \
        if (!evaluateSides(code, left, right)) break;                                                           \
        at = codes + (Holds<Comparison::comparisonName>(left, right) ? code.target : code.elseTarget);          \
        break;                                                                                                  \
    }                                                                                                           \
    case FormNumber(LineOp::IfCells, Comparison::comparisonName):                                               \
        shown = at;                                                                                             \
        at = codes + (Holds<Comparison::comparisonName>(code.left.CellValue(), code.right.CellValue())          \
                          ? code.target                                                                         \
                          : code.elseTarget);                                                                   \
        break;                                                                                                  \
    case FormNumber(LineOp::IncUntilCells, Comparison::comparisonName):                                         \
        Increment(code.variable);                                                                               \
        /* the round of messages after the INC comes before the UNTIL */                                        \
        if (untilMessages == 1) [[unlikely]]                                                                    \
            break;                                                                                              \
        --untilMessages;                                                                                        \
        shown = ++at;                                                                                           \
        if (!Holds<Comparison::comparisonName>(code.left.CellValue(), code.right.CellValue())) {                \
            if (outside(RepeatMark)) [[unlikely]] {                                                             \
                pc = RepeatMark;                                                                                \
                goto careful;                                                                                   \
            }                                                                                                   \
            at = codes + RepeatMark;                                                                            \
        }                                                                                                       \
        break;                                                                                                  \
    case FormNumber(LineOp::IncAssignUntilCells, Comparison::comparisonName):                                   \
        Increment(code.variable);                                                                               \
        /* a round of messages after the INC or the assignment: one line at a time */                           \
        if (untilMessages <= 2) [[unlikely]]                                                                    \
            goto assignAfterIncrement;                                                                          \
        --untilMessages;                                                                                        \
        shown = ++at;                                                                                           \
        try {                                                                                                   \
            at->variable.Set(at->left.ComputedValue());                                                         \
        } catch (const std::bad_alloc&) {                                                                       \
            throw;                                                                                              \
        } catch (...) {                                                                                         \
            errorText = "Assign Error";                                                                         \
            failureCause_.text = EvaluationCause(std::current_exception());                                     \
            lookAgain = true;                                                                                   \
            break;                                                                                              \
        }                                                                                                       \
        --untilMessages;                                                                                        \
        shown = ++at;                                                                                           \
        if (!Holds<Comparison::comparisonName>(at->left.CellValue(), at->right.CellValue())) {                  \
            if (outside(RepeatMark)) [[unlikely]] {                                                             \
                pc = RepeatMark;                                                                                \
                goto careful;                                                                                   \
            }                                                                                                   \
            at = codes + RepeatMark;                                                                            \
        }                                                                                                       \
        break;                                                                                                  \
    case FormNumber(LineOp::IncIfCells, Comparison::comparisonName):                                            \
        Increment(code.variable);                                                                               \
        if (untilMessages == 1) [[unlikely]]                                                                    \
            break;                                                                                              \
        --untilMessages;                                                                                        \
        shown = at + 1;                                                                                         \
        at = codes + (Holds<Comparison::comparisonName>(code.left.CellValue(), code.right.CellValue())          \
                          ? code.target                                                                         \
                          : code.elseTarget);                                                                   \
        break;
                VORN_CELL_CONDITIONS(NotEqual)
                VORN_CELL_CONDITIONS(LessOrEqual)
                VORN_CELL_CONDITIONS(GreaterOrEqual)
                VORN_CELL_CONDITIONS(Equal)
                VORN_CELL_CONDITIONS(Less)
                VORN_CELL_CONDITIONS(Greater)
#undef VORN_CELL_CONDITIONS
            default: {  // LineOp::Handler, or a form of another generation
                show();
                const std::int32_t line = indexOf(at);
                const auto index = static_cast<std::size_t>(line);
                ProgramCounter = line;
                if (debugging_ == nullptr) {
                    (this->*StatementHandlers[LineKinds[index]])(ProgramLines[index], errorText);
                    // A line that keeps no operands yet (most lines of a long straight program
                    // run once) is left as it is.
                    if (code.generation != generation && (operands_[index] || !KeepsOperands(LineKinds[index]))) {
                        if (store_->Full()) ForgetHandles();
                        code = MakeLineCode(line, LineKinds[index], operands_[index].get(), calc_, *store_);
                        FuseAround(line);
                    }
                } else if (!debugging_->RunLine(errorText)) {
                    goto ended;
                }
                pc = ProgramCounter;
                good = debugging_ ? kNoGeneration : generation;
                end.generation = good;
                goto careful;
            }
        }
        ++at;
        if (--untilMessages != 0 && !lookAgain) [[likely]]
            continue;
        pc = indexOf(at) - 1;
        ++untilMessages;  // counted again below
    careful:
        // pc is the line before the one to run next, which may be outside the program
        ++pc;
        if (--untilMessages == 0) [[unlikely]] {
            untilMessages = kMessageInterval;
            // Counted here rather than per line, so the count costs the loop nothing.
            executedLines_ += kMessageInterval;
            show();
            ProgramCounter = pc;
            host_.ProcessMessages();
            pc = ProgramCounter;
            good = debugging_ ? kNoGeneration : generation;
            end.generation = good;
        }
        if (StopRequested || !errorText.empty() || outside(pc - 1)) break;
        lookAgain = false;
        at = codes + pc;
    }
finished:
    ProgramCounter = pc;
ended:
    show();
    executedLines_ += kMessageInterval - untilMessages;
}

// An INC line and the condition over cells or the assignment after it become one form at the INC
// line; the second line keeps its own form for the runs that reach it by a jump.
void Interpreter::FuseAround(std::int32_t line) {
    const auto fuse = [this](std::size_t inc) {
        if (inc + 1 >= codeCount_) return;
        const LineCode* afterNext = inc + 2 < codeCount_ ? &codes_[inc + 2] : nullptr;
        const LineCode fused = FusedLineCode(codes_[inc], codes_[inc + 1], afterNext);
        if (fused.op != LineOp::Handler) codes_[inc] = fused;
    };
    const auto index = static_cast<std::size_t>(line);
    for (std::size_t back = 0; back <= 2 && back <= index; ++back) fuse(index - back);
}

// A line's entry keeps its last error, as the window's mark of the line shows the last; the same
// error again (its refused text run again) costs no copy of its message.
void Interpreter::NoteSyntaxError(void* interpreter, const Exception& error, const std::exception_ptr& held) {
    auto& self = *static_cast<Interpreter*>(interpreter);
    const std::int32_t line = self.ProgramCounter;
    if (line < 0 || static_cast<std::size_t>(line) >= self.ProgramLines.size()) [[unlikely]]
        return self.host_.SyntaxError(line, error);  // no line's: the window marks none
    if (self.syntaxErrorOfLine_.empty()) self.syntaxErrorOfLine_.assign(self.ProgramLines.size(), -1);
    std::int32_t& index = self.syntaxErrorOfLine_[static_cast<std::size_t>(line)];
    if (index < 0) {
        index = static_cast<std::int32_t>(self.syntaxErrors_.size());
        self.syntaxErrors_.push_back({line, held, &error});
    } else if (SyntaxErrorHeld& entry = self.syntaxErrors_[static_cast<std::size_t>(index)]; entry.error != &error) {
        entry.held = held;
        entry.error = &error;
    }
    self.host_.SyntaxError(line, error);
}

void Interpreter::ShowTextOf(std::int32_t line) {
    if (line < 0) return;
    const auto index = static_cast<std::size_t>(line);
    const Operands& operands = *operands_[index];
    if (LineKinds[index] == lkAssign)
        calc_.SetExpression(operands.expression, operands.expressionForm);
    else
        calc_.SetExpression(operands.condition->right, operands.condition->rightForm);
}

void Interpreter::FreeMemory::operator()(void* memory) const { std::free(memory); }

// A form whose bytes are all zero is the form of a line that has none.
static_assert(std::is_trivially_copyable_v<LineCode> && std::is_trivially_destructible_v<LineCode>);
void Interpreter::ResetCodes() {
    codes_.reset();
    codeCount_ = 0;
    const std::size_t count = ProgramLines.size();
    // one form more, past the last line
    codes_.reset(static_cast<LineCode*>(std::calloc(count + 1, sizeof(LineCode))));
    if (!codes_) throw std::bad_alloc();
    codeCount_ = count;
    store_->Reset(2 * count);  // a condition takes two handles
}

// Every form is made again, its handles taken anew, at the line's next execution.
void Interpreter::ForgetHandles() {
    store_->Reset(2 * codeCount_);
    for (std::size_t i = 0; i < codeCount_; ++i) codes_[i] = LineCode{};
}

void Interpreter::ShowLeftSideOf(std::int32_t line) {
    const ConditionParts& condition = *operands_[static_cast<std::size_t>(line)]->condition;
    calc_.SetExpression(condition.left, condition.leftForm);
}

void Interpreter::NoStatement(const std::string&, std::string& errorText) { errorText.clear(); }

std::string Interpreter::FormatNumber(long double value) const {
    return vorn::FormatNumber(value, host_.DecimalSeparator());
}

long double Interpreter::ParseNumber(const std::string& text) const {
    return vorn::ParseNumber(text, host_.DecimalSeparator());
}

}  // namespace vorn
