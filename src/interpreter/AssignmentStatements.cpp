// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Interpreter.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

#include <new>

namespace vorn {

// name ":=" expression: the expression loses every blank, not only those at its ends
void Interpreter::AssignStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = Position(line, ":=");
        cut.name = Trimmed(TextBefore(line, p));
        cut.expression = WithoutBlanks(TextFrom(line, p + 2));
    });
    try {
        calc_.SetExpression(operands.expression, operands.expressionForm);
        if (scratch) [[unlikely]]
            KeepRefusal(line, scratch);
        const long double value = calc_.Value();
        calc_.SetVariable(operands.name, value, operands.nameCell);
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        // Only the outcome is seen: the message is written when the statement fails, which
        // spares a hot loop writing it at every execution.
        if (scratch) KeepRefusal(line, scratch);
        errorText = "Assign Error";
        failureCause_.text = EvaluationCause(std::current_exception(), operands.name);
        return;
    }
    errorText.clear();
}

// "inc " name: the text before the keyword is ignored
void Interpreter::IncStatement(const std::string& line, std::string& errorText) {
    IncrementStatement(line, errorText, "inc ", 1.0L, "Inc Error");
}

// "dec " name: the text before the keyword is ignored
void Interpreter::DecStatement(const std::string& line, std::string& errorText) {
    IncrementStatement(line, errorText, "dec ", -1.0L, "Dec Error");
}

void Interpreter::IncrementStatement(const std::string& line, std::string& errorText, const char* keyword,
                                     long double step, const char* failure) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = Position(line, keyword);
        cut.name = Trimmed(TextFrom(line, p + 4));
    });
    try {
        calc_.SetVariable(operands.name, calc_.GetVariable(operands.name, operands.nameCell) + step,
                          operands.nameCell);
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = failure;
        failureCause_.text = EvaluationCause(std::current_exception(), operands.name);
        return;
    }
    errorText.clear();
}

}  // namespace vorn
