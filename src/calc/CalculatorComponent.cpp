#include "CalculatorComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "Arithmetic.h"
#include "EvaluationProgram.h"
#include "FunctionLibrary.h"
#include "Operations.h"
#include "RandomGenerator.h"
#include "ExpressionCompiler.h"

namespace vorn {

struct TkwCustomCalc::State {
    // The current text: `expression`, or the cache's own copy of it for a text set through a
    // kept lookup (which saves copying the text at every call).
    std::string expression;
    const std::string* expressionText = &expression;
    bool pascalNumberformat = true;
    char decimalSeparator = '.';
    TParserExceptionEvent onParserError;
    calc::FunctionList functions1;
    calc::FunctionList functions2;
    calc::RandomGenerator random;

    // The variables: the sorted list the compiler reads, the same cells hashed by name for
    // SetVariable and GetVariable, and the cells of variables other than the eight letters.
    // Names are kept upper-cased; the index hashes and compares the letters a to z as their
    // capitals, so a name is found in any letter case without making an upper-cased copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            std::uint64_t hash = 0xcbf29ce484222325u;
            for (char c : name) {
                hash ^= static_cast<unsigned char>(UpperLetter(c));
                hash *= 0x100000001b3u;
            }
            return static_cast<std::size_t>(hash ^ (hash >> 29));
        }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
            return true;
        }
    };
    static char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    calc::VariableList variables;
    std::unordered_map<std::string, double*, NameHash, NameEqual> variableIndex;
    std::map<std::string, std::unique_ptr<double>, std::less<>> ownCells;

    void AddVariable(const std::string& name, double* cell) {
        variables.emplace(name, cell);
        variableIndex.emplace(name, cell);
    }
    // The cell of a name in any letter case, or null.
    double* FindVariable(std::string_view name) const {
        auto found = variableIndex.find(name);
        return found == variableIndex.end() ? nullptr : found->second;
    }

    // Counts the emptyings of the cache and the changes of the variables' cells: a kept lookup
    // made at another count may be stale.
    std::uint64_t generation = 1;
    bool KeptIsGood(const void* calculator, std::uint64_t keptGeneration) const {
        return calculator == this && keptGeneration == generation;
    }

    // Compiled forms by expression text, so that assigning a text again costs no compilation.
    // A form is only kept while compiling its text anew would give the same form: the cache is
    // emptied when a variable is created or removed, the number format or a function list
    // changes. Texts that fail are not kept, so they raise their error every time.
    std::unordered_map<std::string, std::unique_ptr<calc::CompiledForm>> cache;
    std::size_t cacheBytes = 0;
    // The compiled form of the current expression, or null. It lives in the cache, or in
    // `detached` when the cache was emptied after it was compiled or it was too big to keep.
    const calc::CompiledForm* current = nullptr;
    std::unique_ptr<calc::CompiledForm> detached;
    // What Value runs while nothing is compiled.
    calc::EvaluationProgram none = calc::EmptyProgram();

    // The current form stays usable: it moves out of the cache before the cache is emptied.
    void ForgetCachedForms() {
        if (expressionText != &expression) {
            expression = *expressionText;
            expressionText = &expression;
        }
        if (current && !detached) {
            auto entry = cache.find(expression);
            if (entry != cache.end() && entry->second.get() == current)
                detached = std::move(entry->second);
        }
        cache.clear();
        cacheBytes = 0;
        ++generation;
    }
};

namespace {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// The memory the compiled forms of the cache may take, and what one form takes.
constexpr std::size_t maxCacheBytes = std::size_t{1} << 20;
std::size_t FootprintOf(const std::string& text, const calc::CompiledForm& form) {
    return 2 * text.size() + form.compiled.operations.size() * sizeof(calc::OperationRecord) +
           form.compiled.cellCount * sizeof(double) + form.program.stepCount * sizeof(calc::ProgramStep) +
           128;
}

// A value passes into a variable rounded to a double; a finite value beyond the double range
// overflows, as the processor's store does.
double RoundToCell(long double value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded) && std::isfinite(value)) [[unlikely]]
        calc::RaiseOverflow();
    return rounded;
}

}  // namespace

TkwCustomCalc::TkwCustomCalc() : state_(std::make_unique<State>()) { Activate(nullptr); }

void TkwCustomCalc::Activate(const calc::CompiledForm* form) {
    state_->current = form;
    program_ = form ? &form->program : &state_->none;
    run_ = program_->run;
}

TkwCustomCalc::~TkwCustomCalc() {
    FreeExpression();
    ClearVariables();
}

void TkwCustomCalc::SetExpression(const std::string& Text) {
    FreeExpression();
    state_->expression = Text;
    state_->expressionText = &state_->expression;
    if (Text.empty()) return;
    if (auto cached = state_->cache.find(Text); cached != state_->cache.end()) {
        Activate(cached->second.get());
        return;
    }
    try {
        auto compiled = std::make_unique<calc::CompiledForm>();
        compiled->compiled = calc::CompileExpression(Text, state_->variables, state_->functions1,
                                                     state_->functions2,
                                                     {state_->pascalNumberformat, state_->decimalSeparator});
        for (calc::OperationRecord& op : compiled->compiled.operations) {
            if (op.Kind < calc::kindFunction1) op.Routine = calc::RoutineOfKind(op.Kind);
            op.Random = &state_->random;
        }
        compiled->program = calc::PrepareProgram(compiled->compiled);
        Activate(compiled.get());
        const std::size_t bytes = FootprintOf(Text, *compiled);
        if (bytes > maxCacheBytes / 4) {
            state_->detached = std::move(compiled);
            return;
        }
        if (state_->cacheBytes + bytes > maxCacheBytes) state_->ForgetCachedForms();
        state_->cacheBytes += bytes;
        state_->cache.emplace(Text, std::move(compiled));
    } catch (const Exception& error) {
        if (!state_->onParserError) throw;
        state_->onParserError(*this, error);
    }
}

const std::string& TkwCustomCalc::Expression() const { return *state_->expressionText; }

bool TkwCustomCalc::PascalNumberformat() const { return state_->pascalNumberformat; }
void TkwCustomCalc::SetPascalNumberformat(bool Pascal) {
    if (Pascal != state_->pascalNumberformat) state_->ForgetCachedForms();
    state_->pascalNumberformat = Pascal;
}
char TkwCustomCalc::DecimalSeparator() const { return state_->decimalSeparator; }
void TkwCustomCalc::SetDecimalSeparator(char Separator) {
    if (Separator != state_->decimalSeparator) state_->ForgetCachedForms();
    state_->decimalSeparator = Separator;
}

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
    if (double* cell = state_->FindVariable(Name)) {
        *cell = RoundToCell(V);
        return;
    }
    const std::string name = UpperCase(Name);
    double* cell = FixedCell(name);
    const double value = RoundToCell(V);
    if (!cell) {
        if (!IsIdentifier(name)) throw EBadName(name);
        auto owned = std::make_unique<double>(0.0);
        cell = owned.get();
        state_->ownCells.emplace(name, std::move(owned));
    }
    *cell = value;
    state_->AddVariable(name, cell);
    state_->ForgetCachedForms();  // the new name may change how a cached text reads
}

long double TkwCustomCalc::GetVariable(const std::string& Name) const {
    const double* cell = state_->FindVariable(Name);
    return cell ? static_cast<long double>(*cell) : 0.0L;
}

// The kept calls keep their first test small: what a lookup that is not good needs is done
// out of line.
void TkwCustomCalc::SetExpression(const std::string& Text, TKeptExpression& Kept) {
    State& state = *state_;
    if (state.KeptIsGood(Kept.calculator, Kept.generation)) [[likely]] {
        // What the plain call does when it finds the text's form in the cache.
        if (state.detached) [[unlikely]]
            ReleaseDetached();
        state.expressionText = Kept.text;
        Activate(Kept.form);
        return;
    }
    SetExpressionAndKeep(Text, Kept);
}

void TkwCustomCalc::ReleaseDetached() { state_->detached.reset(); }

void TkwCustomCalc::SetExpressionAndKeep(const std::string& Text, TKeptExpression& Kept) {
    State& state = *state_;
    Kept = TKeptExpression{};
    SetExpression(Text);
    // Kept only for a form that lives in the cache, made for this text (the error handler
    // may have set another text meanwhile).
    if (!state.current || Text.empty()) return;
    auto cached = state.cache.find(Text);
    if (cached != state.cache.end() && cached->second.get() == state.current)
        Kept = TKeptExpression{&state, state.generation, state.current, &cached->first};
}

void TkwCustomCalc::SetVariable(const std::string& Name, long double V, TKeptVariable& Kept) {
    State& state = *state_;
    if (Kept.cell && state.KeptIsGood(Kept.calculator, Kept.generation)) [[likely]] {
        *Kept.cell = RoundToCell(V);
        return;
    }
    SetVariableAndKeep(Name, V, Kept);
}

void TkwCustomCalc::SetVariableAndKeep(const std::string& Name, long double V, TKeptVariable& Kept) {
    Kept = TKeptVariable{};
    SetVariable(Name, V);
    Kept = TKeptVariable{state_.get(), state_->generation, state_->FindVariable(Name)};
}

long double TkwCustomCalc::GetVariable(const std::string& Name, TKeptVariable& Kept) const {
    const State& state = *state_;
    if (!state.KeptIsGood(Kept.calculator, Kept.generation))
        Kept = TKeptVariable{&state, state.generation, state.FindVariable(Name)};
    return Kept.cell ? static_cast<long double>(*Kept.cell) : 0.0L;
}

void TkwCustomCalc::FreeExpression() {
    Activate(nullptr);
    state_->detached.reset();
}

void TkwCustomCalc::ClearVariables() {
    SetExpression("");
    state_->ForgetCachedForms();  // they refer to the cells released here
    state_->variables.clear();
    state_->variableIndex.clear();
    state_->ownCells.clear();
}

std::string TkwCustomCalc::Dump() const {
    return state_->current ? calc::DumpOperations(state_->current->compiled) : std::string();
}

void TkwCustomCalc::RegisterFunction1(const std::string& Name, calc::OperationRoutine Routine) {
    if (!state_->functions1.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
    state_->ForgetCachedForms();
}

void TkwCustomCalc::RegisterFunction2(const std::string& Name, calc::OperationRoutine Routine) {
    if (!state_->functions2.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
    state_->ForgetCachedForms();
}

void TkwCustomCalc::RegisterFixedVariablesAndFunctions() {
    for (const char* name : {"A", "B", "C", "D", "E", "X", "Y", "T"}) {
        double* cell = FixedCell(name);
        *cell = 0;
        state_->AddVariable(name, cell);
    }
    for (const calc::FunctionEntry& entry : calc::OneArgumentFunctions())
        RegisterFunction1(std::string(entry.name), entry.routine);
    for (const calc::FunctionEntry& entry : calc::TwoArgumentFunctions())
        RegisterFunction2(std::string(entry.name), entry.routine);
}

TkwCalc::TkwCalc() { RegisterFixedVariablesAndFunctions(); }

std::vector<std::string> TkwCustomCalc::VariableNames() const {
    std::vector<std::string> names;
    names.reserve(state_->variables.size());
    for (const auto& [name, cell] : state_->variables) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vorn
