// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorComponent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "Arithmetic.h"
#include "EvaluationProgram.h"
#include "EvaluatorStore.h"
#include "FunctionLibrary.h"
#include "Operations.h"
#include "RandomGenerator.h"
#include "ExpressionCompiler.h"

namespace vorn {

struct TkwCustomCalc::State {
    // The current text: `expression`, or the current form's own copy of it (or the kept copy of
    // a refused one) for a text set through a kept lookup, which saves copying the text at every
    // call.
    std::string expression;
    const std::string* expressionText = &expression;
    bool pascalNumberformat = true;
    char decimalSeparator = '.';
    TParserExceptionEvent onParserError;
    TParserErrorWitness witness = nullptr;
    void* witnessContext = nullptr;
    calc::FunctionList functions1;
    calc::FunctionList functions2;
    calc::RandomGenerator random;

    // The variables, hashed by name in any letter case (the compiler looks its upper-cased
    // parts up there too), and the cells of variables other than the eight letters.
    static char UpperLetter(char c) { return calc::VariableTable::UpperLetter(c); }
    calc::VariableList variables;
    std::deque<double> ownCells;
    // Kept as the lists change, so that a compilation need not walk every variable.
    calc::LongestNames longest;

    void AddVariable(const std::string& name, double* cell) {
        variables.Add(name, cell);
        longest.variable = std::max(longest.variable, name.size());
    }
    // The cell of a name in any letter case, or null.
    double* FindVariable(std::string_view name) const { return variables.Find(name); }

    // Counts the changes that may make a text compile otherwise (and the changes of the
    // variables' cells): a kept lookup made at another count may be stale.
    std::uint64_t generation = 1;
    bool KeptIsGood(const void* calculator, std::uint64_t keptGeneration) const {
        return calculator == this && keptGeneration == generation;
    }

    // Compiled forms by expression text, so that assigning a text again costs no compilation;
    // each entry holds its form, keyed by the form's own text. A form is only used while
    // compiling its text anew would give the same form: the store is emptied when the variables
    // are cleared, the number format or a function list changes, and when it is full; a new
    // variable is checked against the texts that are used again (see ReadsAsAt). Texts that
    // fail are not kept, so the plain call raises their error every time.
    std::unordered_map<std::string_view, const calc::CompiledForm*> cache;
    std::size_t cacheBytes = 0;
    // The compiled form of the current expression, held, or null.
    const calc::CompiledForm* current = nullptr;
    // The text of a refused expression set again through a kept lookup, held while it is shown.
    std::shared_ptr<const std::string> refusedText;
    // What Value runs while nothing is compiled.
    calc::EvaluationProgram none = calc::EmptyProgram();

    // The forms still held elsewhere (the current one, kept lookups) stay usable.
    void EmptyCache() {
        for (auto& entry : cache) calc::Release(entry.second);
        cache.clear();
        cacheBytes = 0;
    }
    void ForgetCachedForms() {
        EmptyCache();
        ++generation;
        lastFullChange = generation;
    }

    // A new name changes how a text reads only where the text holds the name: the compiler
    // asks of every part of a text whether it is a variable, and of nothing else. So a new
    // variable counts as a change without emptying the store, and a form made a few new names
    // ago is still good when its text holds none of them.
    static constexpr std::uint64_t recentNameCount = 8;
    std::array<std::string, recentNameCount> recentNames;  // by the generation each one made
    std::uint64_t lastFullChange = 1;  // the last change other than a new name
    void NoteNewName(const std::string& upperName) {
        ++generation;
        recentNames[generation % recentNameCount] = upperName;
    }
    bool ReadsAsAt(const std::string& text, std::uint64_t madeAt) const {
        if (madeAt == generation) return true;
        if (madeAt < lastFullChange || generation - madeAt > recentNameCount) return false;
        for (std::uint64_t g = madeAt + 1; g <= generation; ++g)
            if (HoldsName(text, recentNames[g % recentNameCount])) return false;
        return true;
    }
    static bool HoldsName(std::string_view text, std::string_view upperName) {
        if (upperName.size() > text.size()) return false;
        for (std::size_t at = 0; at + upperName.size() <= text.size(); ++at) {
            std::size_t k = 0;
            while (k < upperName.size() && UpperLetter(text[at + k]) == upperName[k]) ++k;
            if (k == upperName.size()) return true;
        }
        return false;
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

TKeptExpression::TKeptExpression(const TKeptExpression& other)
    : calculator(other.calculator),
      generation(other.generation),
      form(other.form),
      refusal(other.refusal),
      error(other.error),
      refusedText(other.refusedText) {
    calc::Hold(form);
}

TKeptExpression& TKeptExpression::operator=(const TKeptExpression& other) {
    calc::Hold(other.form);
    calc::Release(form);
    calculator = other.calculator;
    generation = other.generation;
    form = other.form;
    refusal = other.refusal;
    error = other.error;
    refusedText = other.refusedText;
    return *this;
}

TKeptExpression::~TKeptExpression() { calc::Release(form); }

void TKeptExpression::Clear() {
    calc::Release(form);
    calculator = nullptr;
    generation = 0;
    form = nullptr;
    refusal = nullptr;
    error = nullptr;
    refusedText.reset();
}

TkwCustomCalc::TkwCustomCalc() : state_(std::make_unique<State>()) { Activate(nullptr); }

inline void TkwCustomCalc::Activate(const calc::CompiledForm* form) {
    calc::Hold(form);
    const calc::CompiledForm* before = state_->current;
    state_->current = form;
    program_ = form ? &form->program : &state_->none;
    run_ = program_->run;
    calc::Release(before);
}

TkwCustomCalc::~TkwCustomCalc() {
    FreeExpression();
    ClearVariables();
    state_->EmptyCache();
}

void TkwCustomCalc::SetExpression(const std::string& Text) { SetExpressionAndKeep(Text, nullptr); }

void TkwCustomCalc::SetExpressionAndKeep(const std::string& Text, TKeptExpression* Kept) {
    State& state = *state_;
    if (Kept) Kept->Clear();
    // The text is taken first: it may be the current one, which goes with its form.
    state.expression = Text;
    state.expressionText = &state.expression;
    state.refusedText.reset();
    Activate(nullptr);
    const std::string& text = state.expression;
    if (text.empty()) return;
    if (auto cached = state.cache.find(text);
        cached != state.cache.end() && state.ReadsAsAt(text, cached->second->madeAt)) {
        cached->second->madeAt = state.generation;
        Activate(cached->second);
        if (Kept) {
            Kept->calculator = &state;
            Kept->generation = state.generation;
            Kept->form = cached->second;
            calc::Hold(Kept->form);
        }
        return;
    }
    const std::uint64_t generation = state.generation;
    try {
        auto compiled = std::make_unique<calc::CompiledForm>();
        compiled->compiled = calc::CompileExpression(text, state.variables, state.functions1,
                                                     state.functions2,
                                                     {state.pascalNumberformat, state.decimalSeparator},
                                                     state.longest);
        for (calc::OperationRecord& op : compiled->compiled.operations) {
            if (op.Kind < calc::kindFunction1) op.Routine = calc::RoutineOfKind(op.Kind);
            op.Random = &state.random;
        }
        compiled->program = calc::PrepareProgram(compiled->compiled);
        compiled->text = text;
        compiled->madeAt = generation;
        const calc::CompiledForm* form = compiled.release();
        Activate(form);
        if (Kept) {
            Kept->calculator = &state;
            Kept->generation = generation;
            Kept->form = form;
            calc::Hold(form);
        }
        const std::size_t bytes = FootprintOf(form->text, *form);
        if (bytes > maxCacheBytes / 4) return;
        if (state.cacheBytes + bytes > maxCacheBytes) state.EmptyCache();
        // An entry of the same text that no longer reads so makes way for the new form.
        if (auto stale = state.cache.find(text); stale != state.cache.end()) {
            calc::Release(stale->second);
            state.cache.erase(stale);
        }
        state.cache.emplace(std::string_view(form->text), form);
        calc::Hold(form);
        state.cacheBytes += bytes;
    } catch (const Exception& error) {
        // The same text is refused the same way until the generation changes.
        if (Kept) {
            Kept->calculator = &state;
            Kept->generation = generation;
            Kept->refusal = std::current_exception();
            Kept->error = &error;
            Kept->refusedText = std::make_shared<const std::string>(text);
        }
        if (!state.onParserError) throw;
        if (state.witness) state.witness(state.witnessContext, error, std::current_exception());
        state.onParserError(*this, error);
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
void TkwCustomCalc::SetParserErrorWitness(TParserErrorWitness Witness, void* Context) {
    state_->witness = Witness;
    state_->witnessContext = Context;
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

void TkwCustomCalc::SetVariable(const std::string& Name, long double V) { StoreVariable(Name, V); }

double* TkwCustomCalc::StoreVariable(const std::string& Name, long double V) {
    if (double* cell = state_->FindVariable(Name)) {
        *cell = RoundToCell(V);
        return cell;
    }
    const std::string name = UpperCase(Name);
    double* cell = FixedCell(name);
    const double value = RoundToCell(V);
    if (!cell) {
        if (!IsIdentifier(name)) throw EBadName(name);
        cell = &state_->ownCells.emplace_back(0.0);
    }
    *cell = value;
    state_->AddVariable(name, cell);
    state_->NoteNewName(name);
    return cell;
}

long double TkwCustomCalc::GetVariable(const std::string& Name) const {
    const double* cell = state_->FindVariable(Name);
    return cell ? static_cast<long double>(*cell) : 0.0L;
}

// The kept calls keep their first test small: what a lookup that is not good needs is done
// out of line.
void TkwCustomCalc::SetExpression(const std::string& Text, TKeptExpression& Kept) {
    State& state = *state_;
    // every other way out is a tail call, so the common one needs no stack frame
    if (!state.KeptIsGood(Kept.calculator, Kept.generation)) [[unlikely]]
        return RefreshKept(Text, Kept);
    const calc::CompiledForm* form = Kept.form;
    if (!form) [[unlikely]]
        return RepeatRefusal(Kept);
    // What the plain call does when it finds the text's form in the cache.
    state.expressionText = &form->text;
    if (form == state.current) return;
    ++form->holders;
    const calc::CompiledForm* before = state.current;
    state.current = form;
    program_ = &form->program;
    run_ = form->program.run;
    if (before && --before->holders == 0) [[unlikely]]
        return calc::DeleteForm(before);
}

void TkwCustomCalc::RefreshKept(const std::string& Text, TKeptExpression& Kept) {
    State& state = *state_;
    if (Kept.form && Kept.calculator == &state && state.ReadsAsAt(Kept.form->text, Kept.generation)) {
        Kept.generation = state.generation;
        state.expressionText = &Kept.form->text;
        if (Kept.form != state.current) Activate(Kept.form);
        return;
    }
    SetExpressionAndKeep(Text, &Kept);
}

// What the plain call does with a text it refuses, without compiling it again.
void TkwCustomCalc::RepeatRefusal(const TKeptExpression& Kept) {
    State& state = *state_;
    // the kept copy of the text, so that a long one is not copied at every call
    state.refusedText = Kept.refusedText;
    state.expressionText = state.refusedText.get();
    Activate(nullptr);
    const std::exception_ptr refusal = Kept.refusal;  // the error lives on whatever the event does
    const Exception& error = *Kept.error;
    if (!state.onParserError) std::rethrow_exception(refusal);
    if (state.witness) state.witness(state.witnessContext, error, refusal);
    state.onParserError(*this, error);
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
    double* cell = StoreVariable(Name, V);
    Kept = TKeptVariable{state_.get(), state_->generation, cell};
}

long double TkwCustomCalc::GetVariable(const std::string& Name, TKeptVariable& Kept) const {
    const State& state = *state_;
    if (!state.KeptIsGood(Kept.calculator, Kept.generation))
        Kept = TKeptVariable{&state, state.generation, state.FindVariable(Name)};
    return Kept.cell ? static_cast<long double>(*Kept.cell) : 0.0L;
}

const std::uint64_t& TkwCustomCalc::LookupGeneration() const { return state_->generation; }

bool TkwCustomCalc::Evaluator(const TKeptExpression& Kept, TEvaluatorStore& Store, TEvaluator& Handle) const {
    const State& state = *state_;
    if (!Kept.form || !state.KeptIsGood(Kept.calculator, Kept.generation)) return false;
    const calc::EvaluationProgram& program = Kept.form->program;
    const calc::StepChain chain = calc::ChainOf(program);
    Handle = TEvaluator{};
    if (chain.count == 0) {
        // a single variable or number (a kept form is never the empty one)
        Handle.what_ = program.valueCell;
        return true;
    }
    const calc::ProgramStep* first = chain.first;
    // A short chain is copied into the caller's store, where the chains it takes lie in the order
    // it takes them; a long one runs where the form keeps it.
    if (chain.count <= TEvaluatorStore::Blocks::longestCopied) {
        calc::ProgramStep* room = Store.blocks_->Room(chain.count);
        calc::CopySteps(chain, room);
        first = room;
    }
    Handle.entry_ = first->routine;
    Handle.what_ = first;
    return true;
}

TVariableHandle TkwCustomCalc::Variable(const TKeptVariable& Kept) const {
    TVariableHandle handle;
    if (state_->KeptIsGood(Kept.calculator, Kept.generation)) handle.cell_ = Kept.cell;
    return handle;
}

void TkwCustomCalc::FreeExpression() {
    State& state = *state_;
    if (state.expressionText != &state.expression) {
        state.expression = *state.expressionText;
        state.expressionText = &state.expression;
    }
    state.refusedText.reset();
    Activate(nullptr);
}

void TkwCustomCalc::ClearVariables() {
    SetExpression("");
    state_->ForgetCachedForms();  // they refer to the cells released here
    state_->variables.Clear();
    state_->ownCells.clear();
    state_->longest.variable = 0;
}

std::vector<std::string> TkwCustomCalc::VariableNames() const {
    std::vector<std::string> names;
    names.reserve(state_->variables.Size());
    state_->variables.ForEach([&](std::string_view name, double*) { names.emplace_back(name); });
    // The table keeps no order; callers list the names sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TkwCustomCalc::Dump() const {
    return state_->current ? calc::DumpOperations(state_->current->compiled) : std::string();
}

void TkwCustomCalc::RegisterFunction1(const std::string& Name, calc::OperationRoutine Routine) {
    if (!state_->functions1.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
    state_->longest.function = std::max(state_->longest.function, Name.size());
    state_->ForgetCachedForms();
}

void TkwCustomCalc::RegisterFunction2(const std::string& Name, calc::OperationRoutine Routine) {
    if (!state_->functions2.emplace(UpperCase(Name), Routine).second)
        throw Exception("String list does not allow duplicates");
    state_->longest.function = std::max(state_->longest.function, Name.size());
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

}  // namespace vorn
