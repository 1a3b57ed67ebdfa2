// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled text evaluated through the calculator's evaluator handle: no lookup per evaluation.
#include <cmath>
#include <limits>

#include "Cores.h"
#include "ErrorTranslation.h"
#include "calc/Exceptions.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

void ExpressionCore::TakeHandle() {
    TkwCalc& calc = owner->calc;
    try {
        calc.SetExpression(text, kept);
        if (store.Full()) store.Reset(1);
        handleTaken = calc.Evaluator(kept, store, handle);
    } catch (...) {
        // Marks the old handle as unusable after a failure, so the next EngineValue compiles again
        // instead of evaluating it.
        handleTaken = false;
        RethrowTranslated();
    }
    // The engine can also refuse without raising; that is reported as an internal error.
    if (!handleTaken) throw Exception(ErrorCode::ParserInternalError, FixedMessage(ErrorCode::ParserInternalError));
    // Recorded once the handle is taken: when the calculator's generation moves on, the two differ
    // and EngineValue compiles again.
    handleGeneration = calc.LookupGeneration();
}

Expression::Expression(std::shared_ptr<ExpressionCore> core) : core_(std::move(core)) {}
Expression::~Expression() = default;
// Copies share one core, so a handle renewed through one serves the others too.
Expression::Expression(const Expression& other) = default;
Expression& Expression::operator=(const Expression& other) = default;
Expression::Expression(Expression&& other) noexcept = default;
Expression& Expression::operator=(Expression&& other) noexcept = default;

const std::string& Expression::Text() const noexcept { return core_->text; }

double Expression::Evaluate() {
    try {
        return core_->EngineValue();
    } catch (...) {
        RethrowTranslated();
    }
}

double Expression::Evaluate(ErrorCode& error) noexcept {
    try {
        const double value = core_->EngineValue();
        error = ErrorCode::None;
        return value;
    } catch (...) {
        error = CodeOf(std::current_exception(), nullptr);
        // A computed value might be NaN as well, so callers should look at the error code, not the
        // result.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace vorn::api
