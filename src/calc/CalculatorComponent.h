// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator component: named variables, an expression text with its compiled form, its value.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Exceptions.h"

namespace vorn {

namespace calc {
struct OperationRecord;  // the compiled form stays private to the engine
struct CompiledForm;
struct EvaluationProgram;
struct ProgramStep;
using OperationRoutine = void (*)(const OperationRecord& Operation);
using ProgramRoutine = double (*)(const EvaluationProgram& Program);
using StepRoutine = double (*)(const ProgramStep& Step, double recent);
}  // namespace calc

// What a caller that sets the same text or name again and again (the program runner) keeps
// beside it, so that a repeated call skips the text's lookup. One kept lookup belongs to one
// text or name and one calculator. It stays good while the calculator's lookups do: until a
// variable is created, the variables are cleared, the number format or the functions change. A
// call with a lookup that is no longer good (or was never filled) looks the text up as the plain
// call does and refills it, so the results, the errors and the events are always those of the
// plain call. A kept expression holds its compiled form (or the error of a refused text), so it
// stays good however many other texts the calculator compiles meanwhile.
class TKeptExpression {
public:
    TKeptExpression() = default;
    TKeptExpression(const TKeptExpression& other);
    TKeptExpression& operator=(const TKeptExpression& other);
    ~TKeptExpression();
    // Filled by a text that was refused: keeping the lookup saves compiling it again.
    bool Refused() const { return refusal != nullptr; }

private:
    friend class TkwCustomCalc;
    void Clear();
    const void* calculator = nullptr;
    std::uint64_t generation = 0;
    const calc::CompiledForm* form = nullptr;  // held; null for a refused text
    std::exception_ptr refusal;                // the error of a refused text
    const Exception* error = nullptr;          // the same error, as the event is given it
    std::shared_ptr<const std::string> refusedText;  // its text, which the calculator shows then
};
struct TKeptVariable {
    const void* calculator = nullptr;
    std::uint64_t generation = 0;
    double* cell = nullptr;  // null: there is no such variable
};

// The evaluation of a compiled text, as the calculator hands it out for a kept lookup to a caller
// that runs kept texts in its own loop (the program runner): Value() gives what the calculator's
// Value() gives after the kept call for the text, without the call. Only the calculator knows
// what a handle refers to. It is good while LookupGeneration() stays what it was when the handle
// was taken, and while the store it was taken with is not emptied; the kept call for the text
// still has to be made before anything else asks the calculator for its current text or form.
class TEvaluator {
public:
    // A text that is a single variable or number: its value is read without a call.
    bool ReadsOneCell() const { return entry_ == nullptr; }
    double Value() const { return entry_ ? ComputedValue() : CellValue(); }
    // Value() for a handle known to read one cell, and for one known not to.
    double CellValue() const { return *static_cast<const double*>(what_); }
    double ComputedValue() const { return entry_(*static_cast<const calc::ProgramStep*>(what_), 0); }

private:
    friend class TkwCustomCalc;
    calc::StepRoutine entry_ = nullptr;
    const void* what_ = nullptr;
};

// A variable, as the calculator hands it out for a kept lookup: read and written in place, good
// while LookupGeneration() stays what it was when the handle was taken.
class TVariableHandle {
public:
    bool Exists() const { return cell_ != nullptr; }
    double Get() const { return *cell_; }
    void Set(double V) const { *cell_ = V; }

private:
    friend class TkwCustomCalc;
    double* cell_ = nullptr;
};

// Where a caller keeps what the handles it takes for many texts refer to: the calculator lays
// the work of short texts out one after another in it, in the order the handles are taken, so
// that a loop over many lines reads it in line order. Emptying the store ends every handle taken
// with it.
class TEvaluatorStore {
public:
    TEvaluatorStore();
    ~TEvaluatorStore();
    TEvaluatorStore(const TEvaluatorStore&) = delete;
    TEvaluatorStore& operator=(const TEvaluatorStore&) = delete;
    // Sizes the store for about this many handles and empties it.
    void Reset(std::size_t handles);
    // More is held than that many handles use at once (handles taken again after changes): the
    // owner empties the store and forgets every handle taken with it.
    bool Full() const;

private:
    friend class TkwCustomCalc;
    struct Blocks;
    std::unique_ptr<Blocks> blocks_;
};

class TkwCustomCalc;

// Called with the calculator and the compilation error; the error is valid only during the call.
using TParserExceptionEvent = std::function<void(TkwCustomCalc& Sender, const Exception& E)>;

class TkwCustomCalc {
public:
    TkwCustomCalc();
    virtual ~TkwCustomCalc();
    TkwCustomCalc(const TkwCustomCalc&) = delete;
    TkwCustomCalc& operator=(const TkwCustomCalc&) = delete;

    // Expression (write) compiles the text; a compilation error goes to OnParserError when bound.
    void SetExpression(const std::string& Text);
    const std::string& Expression() const;
    // Evaluates the compiled form with the variables' current values; 0 when nothing is compiled.
    // Inline: the routine chosen for the form when it was compiled, with the form's program.
    long double Value() { return run_(*program_); }

    bool PascalNumberformat() const;
    void SetPascalNumberformat(bool Pascal);  // takes effect at the next compilation
    // The decimal separator of number literals when PascalNumberformat is false, given by the owner.
    char DecimalSeparator() const;
    void SetDecimalSeparator(char Separator);

    const TParserExceptionEvent& OnParserError() const;
    void SetOnParserError(TParserExceptionEvent Handler);
    // Told of every parser-error event right before OnParserError is called, by a caller that
    // records them (the program runner during a run); null for none. Without OnParserError bound
    // there is no event: the error is raised. Held is the error itself, for a caller that keeps
    // it past the call: a text refused again through a kept lookup gives the same error again.
    using TParserErrorWitness = void (*)(void* Context, const Exception& E, const std::exception_ptr& Held);
    void SetParserErrorWitness(TParserErrorWitness Witness, void* Context);

    void SetVariable(const std::string& Name, long double V);  // raises EBadName
    long double GetVariable(const std::string& Name) const;    // 0 when there is none
    void FreeExpression();
    void ClearVariables();
    // The names of the variables the calculator holds, upper case and sorted.
    std::vector<std::string> VariableNames() const;

    // The same calls with a kept lookup for Text or Name (see TKeptExpression).
    void SetExpression(const std::string& Text, TKeptExpression& Kept);
    void SetVariable(const std::string& Name, long double V, TKeptVariable& Kept);
    long double GetVariable(const std::string& Name, TKeptVariable& Kept) const;

    // For a caller that keeps handles across many calls: the count of changes a kept lookup is
    // good at (it only grows), read through a reference that stays valid for the calculator's life.
    const std::uint64_t& LookupGeneration() const;
    // The handle of a kept lookup of a compiled text, when the lookup is good now.
    bool Evaluator(const TKeptExpression& Kept, TEvaluatorStore& Store, TEvaluator& Handle) const;
    // The handle of a kept variable lookup, when the lookup is good now and the variable exists;
    // else one that does not exist.
    TVariableHandle Variable(const TKeptVariable& Kept) const;

    // The compiled operation list, one kind per line, for tests and benchmarks.
    std::string Dump() const;

protected:
    double FA = 0, FB = 0, FC = 0, FD = 0, FE = 0, FX = 0, FY = 0, FT = 0;
    struct State;
    std::unique_ptr<State> state_;
    void RegisterFixedVariablesAndFunctions();
    // Adds a function to the one- or two-argument list; a name that is present is an error.
    void RegisterFunction1(const std::string& Name, calc::OperationRoutine Routine);
    void RegisterFunction2(const std::string& Name, calc::OperationRoutine Routine);

private:
    calc::ProgramRoutine run_ = nullptr;
    const calc::EvaluationProgram* program_ = nullptr;
    void Activate(const calc::CompiledForm* form);  // the current form, or none; held
    double* FixedCell(std::string_view Name);  // the field of one of the eight letters, or null
    double* StoreVariable(const std::string& Name, long double V);  // SetVariable; gives the cell
    // The plain call; with Kept, also the lookup refilled (the kept call when it is not good).
    [[gnu::noinline]] void SetExpressionAndKeep(const std::string& Text, TKeptExpression* Kept);
    // The kept calls when the lookup is not good: the plain call, then the lookup refilled.
    [[gnu::noinline]] void SetVariableAndKeep(const std::string& Name, long double V, TKeptVariable& Kept);
    [[gnu::noinline]] void RepeatRefusal(const TKeptExpression& Kept);
    // A kept lookup that is not good: still good for a form no new name changes, else refilled.
    [[gnu::noinline]] void RefreshKept(const std::string& Text, TKeptExpression& Kept);
};

// The calculator with the fixed variables A, B, C, D, E, T, X, Y and the function library.
class TkwCalc : public TkwCustomCalc {
public:
    TkwCalc();

    double A() const { return FA; }
    double B() const { return FB; }
    double C() const { return FC; }
    double D() const { return FD; }
    double E() const { return FE; }
    double T() const { return FT; }
    double X() const { return FX; }
    double Y() const { return FY; }
    void SetA(double V) { FA = V; }
    void SetB(double V) { FB = V; }
    void SetC(double V) { FC = V; }
    void SetD(double V) { FD = V; }
    void SetE(double V) { FE = V; }
    void SetT(double V) { FT = V; }
    void SetX(double V) { FX = V; }
    void SetY(double V) { FY = V; }
};

}  // namespace vorn
