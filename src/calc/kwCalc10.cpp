/*
 * Holds an expression with its variables and functions, compiles it into operation records and
 * evaluates them. SetExpression compiles against the variables and functions known at that moment
 * and binds the routines and the random generator; Value then runs the records. They read the
 * variable cells through pointers, so a value set by SetVariable counts at the next Value without
 * a new compilation. For the same reason the compiled form must be dropped before the cells are
 * freed. TkwCalc differs from its base in registering the fixed letters and the library's
 * functions on construction.
 */
#include "kwCalc10.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "Arithmetic.h"
#include "FunctionLibrary.h"
#include "Operations.h"
#include "RandomGenerator.h"
#include "kwCalc10Build.h"

namespace vorn {

struct TkwCustomCalc::State {
    std::string expression;
    bool pascalNumberformat = true;
    char decimalSeparator = '.';
    TParserExceptionEvent onParserError;
    // Pointers that own nothing: they lead to the calculator's own members for the eight letters,
    // or into ownCells.
    calc::VariableList variables;
    // The cells of variables other than the eight fixed letters, by name.
    std::map<std::string, std::unique_ptr<double>, std::less<>> ownCells;
    calc::FunctionList functions1;
    calc::FunctionList functions2;
    // Empty until a compilation succeeds; Value gives 0 meanwhile.
    std::optional<calc::CompiledExpression> compiled;
    // Compiled records point at this generator, and its sequence runs on from one expression to
    // the next.
    calc::RandomGenerator random;
};

namespace {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Expects a name already in capitals, as a lower-case letter is refused: "X1" and "_K" pass, "1X"
// does not.
bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// A value passes into a variable rounded to a double; a finite value beyond the double range
// overflows, as the processor's store does.
double RoundToCell(long double value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded) && std::isfinite(value)) calc::RaiseOverflow();
    return rounded;
}

}  // namespace

TkwCustomCalc::TkwCustomCalc() : state_(std::make_unique<State>()) {}

TkwCustomCalc::~TkwCustomCalc() {
    FreeExpression();
    ClearVariables();
}

void TkwCustomCalc::SetExpression(const std::string& Text) {
    // The old form goes first, so after a failed compilation Value gives 0 and not the result of
    // the former expression, while Expression already returns the new text.
    FreeExpression();
    state_->expression = Text;
    if (Text.empty()) return;
    try {
        calc::CompiledExpression compiled = calc::CompileExpression(
            Text, state_->variables, state_->functions1, state_->functions2,
            {state_->pascalNumberformat, state_->decimalSeparator});
        for (calc::OperationRecord& op : compiled.operations) {
            // Function records are passed over because RoutineOfKind would give null for them.
            if (op.Kind < calc::kindFunction1) op.Routine = calc::RoutineOfKind(op.Kind);
            op.Random = &state_->random;
        }
        state_->compiled = std::move(compiled);
    } catch (const Exception& error) {
        // Without a handler the error reaches the caller; with one, SetExpression returns normally
        // and no expression is compiled.
        if (!state_->onParserError) throw;
        state_->onParserError(*this, error);
    }
}

const std::string& TkwCustomCalc::Expression() const { return state_->expression; }

long double TkwCustomCalc::Value() {
    if (!state_->compiled) return 0;
    return calc::Evaluate(state_->compiled->operations);
}

bool TkwCustomCalc::PascalNumberformat() const { return state_->pascalNumberformat; }
// Takes effect at the next SetExpression; a form already compiled stays as it is.
void TkwCustomCalc::SetPascalNumberformat(bool Pascal) { state_->pascalNumberformat = Pascal; }
char TkwCustomCalc::DecimalSeparator() const { return state_->decimalSeparator; }
void TkwCustomCalc::SetDecimalSeparator(char Separator) { state_->decimalSeparator = Separator; }

const TParserExceptionEvent& TkwCustomCalc::OnParserError() const { return state_->onParserError; }
void TkwCustomCalc::SetOnParserError(TParserExceptionEvent Handler) {
    state_->onParserError = std::move(Handler);
}

double* TkwCustomCalc::FixedCell(std::string_view Name) {
    if (Name.size() != 1) return nullptr;
    switch (Name[0]) {
        case 'A': return &FA;
        case 'B': return &FB;
        case 'C': return &FC;
        case 'D': return &FD;
        case 'E': return &FE;
        case 'T': return &FT;
        case 'X': return &FX;
        case 'Y': return &FY;
        default: return nullptr;
    }
}

void TkwCustomCalc::SetVariable(const std::string& Name, long double V) {
    const std::string name = UpperCase(Name);
    // A known variable is written in place. Its cell keeps its address, so compiled records that
    // point to it stay valid.
    if (auto found = state_->variables.find(name); found != state_->variables.end()) {
        *found->second = RoundToCell(V);
        return;
    }
    // One of the eight letters can be absent from the table, after ClearVariables for example; it
    // then gets its member cell back.
    double* cell = FixedCell(name);
    // Rounded before a cell is made, so an overflow leaves no half-added variable behind.
    const double value = RoundToCell(V);
    if (!cell) {
        if (!IsIdentifier(name)) throw EBadName(name);
        auto owned = std::make_unique<double>(0.0);
        cell = owned.get();
        state_->ownCells.emplace(name, std::move(owned));
    }
    *cell = value;
    state_->variables.emplace(name, cell);
}

long double TkwCustomCalc::GetVariable(const std::string& Name) const {
    const auto found = state_->variables.find(UpperCase(Name));
    return found == state_->variables.end() ? 0.0L : static_cast<long double>(*found->second);
}

void TkwCustomCalc::FreeExpression() { state_->compiled.reset(); }

void TkwCustomCalc::ClearVariables() {
    // Must come before the clearing, since compiled records may point into ownCells. The fixed
    // letters leave the table too, while the registered functions stay.
    SetExpression("");
    state_->variables.clear();
    state_->ownCells.clear();
}

std::string TkwCustomCalc::Dump() const {
    return state_->compiled ? calc::DumpOperations(*state_->compiled) : std::string();
}

void TkwCustomCalc::RegisterFunction1(const std::string& Name, calc::OperationRoutine Routine) {
    // On a duplicate the first routine stays and the call throws. Names are compared in capitals,
    // so "sin" collides with "SIN", but only within the functions of the same number of arguments.
    if (!state_->functions1.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
}

void TkwCustomCalc::RegisterFunction2(const std::string& Name, calc::OperationRoutine Routine) {
    if (!state_->functions2.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
}

// Meant to run once per calculator: a second run sets the letters to 0 and then throws at the
// first function already registered.
void TkwCustomCalc::RegisterFixedVariablesAndFunctions() {
    for (const char* name : {"A", "B", "C", "D", "E", "X", "Y", "T"}) {
        double* cell = FixedCell(name);
        *cell = 0;
        state_->variables.emplace(name, cell);
    }
    for (const calc::FunctionEntry& entry : calc::OneArgumentFunctions())
        RegisterFunction1(std::string(entry.name), entry.routine);
    for (const calc::FunctionEntry& entry : calc::TwoArgumentFunctions())
        RegisterFunction2(std::string(entry.name), entry.routine);
}

TkwCalc::TkwCalc() { RegisterFixedVariablesAndFunctions(); }

}  // namespace vorn
