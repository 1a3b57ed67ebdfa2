// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator handle over the engine's TkwCalc.
#include <string>

#include "Cores.h"
#include "ErrorTranslation.h"
#include "VornVersion.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

const char* Version() noexcept { return VORN_VERSION; }

// The copy gets its own core and shares no state with the source, so a later change to one does
// not show in the other.
std::shared_ptr<CalculatorCore> CopyCalculator(const TkwCalc& source) {
    auto copy = std::make_shared<CalculatorCore>();
    TkwCalc& calc = copy->calc;
    calc.SetPascalNumberformat(source.PascalNumberformat());
    calc.SetDecimalSeparator(source.DecimalSeparator());
    // The source may have cleared its variables: only the names it holds become variables, and
    // the eight letters' fields keep their values either way.
    calc.ClearVariables();
    calc.SetA(source.A());
    calc.SetB(source.B());
    calc.SetC(source.C());
    calc.SetD(source.D());
    calc.SetE(source.E());
    calc.SetT(source.T());
    calc.SetX(source.X());
    calc.SetY(source.Y());
    // Values are set by name, so the copy ends up holding the names that the source lists.
    for (const std::string& name : source.VariableNames()) calc.SetVariable(name, source.GetVariable(name));
    return copy;
}

// The core sits behind a shared pointer because compiled expressions hold it too: an Expression
// can still be evaluated after its Calculator is gone.
Calculator::Calculator() : core_(std::make_shared<CalculatorCore>()) {}
Calculator::~Calculator() = default;
Calculator::Calculator(const Calculator& other) : core_(CopyCalculator(other.core_->calc)) {}
Calculator& Calculator::operator=(const Calculator& other) {
    // Assignment installs a new core instead of changing the old one. Expressions compiled earlier
    // keep the old core and go on reading its variables. The self-check keeps `c = c` from cutting
    // a calculator off from its own expressions.
    if (this != &other) core_ = CopyCalculator(other.core_->calc);
    return *this;
}
Calculator::Calculator(Calculator&& other) noexcept = default;
Calculator& Calculator::operator=(Calculator&& other) noexcept = default;

void Calculator::SetVariable(std::string_view name, double value) {
    try {
        core_->calc.SetVariable(std::string(name), value);
    } catch (...) {
        RethrowTranslated();
    }
}

double Calculator::GetVariable(std::string_view name) const {
    return static_cast<double>(core_->calc.GetVariable(std::string(name)));
}

// The name is raised to upper case before it is compared with the held names, so "rate" finds
// "RATE". Only a to z are changed; other bytes must match exactly.
bool Calculator::HasVariable(std::string_view name) const {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const std::string& held : core_->calc.VariableNames())
        if (held == upper) return true;
    return false;
}

std::vector<std::string> Calculator::VariableNames() const { return core_->calc.VariableNames(); }
void Calculator::ClearVariables() { core_->calc.ClearVariables(); }

bool Calculator::PascalNumberformat() const { return core_->calc.PascalNumberformat(); }
void Calculator::SetPascalNumberformat(bool pascal) { core_->calc.SetPascalNumberformat(pascal); }
char Calculator::DecimalSeparator() const { return core_->calc.DecimalSeparator(); }
void Calculator::SetDecimalSeparator(char separator) { core_->calc.SetDecimalSeparator(separator); }

Expression Calculator::Compile(std::string_view text) {
    auto core = std::make_shared<ExpressionCore>();
    core->owner = core_;
    core->text = std::string(text);
    core->store.Reset(1);
    // This points into the calculator's core, which the owner set above keeps alive for as long as
    // the expression exists.
    core->liveGeneration = &core_->calc.LookupGeneration();
    // An empty text is not compiled. Its handle stays untaken, and EngineValue then returns 0, so
    // Compile("") succeeds and evaluates to 0.
    if (!core->text.empty()) core->TakeHandle();
    return Expression(std::move(core));
}

// Errors of compiling and of evaluating both come out of this one call, and the text is compiled
// anew each time.
double Calculator::Evaluate(std::string_view text) { return Compile(text).Evaluate(); }

}  // namespace vorn::api
