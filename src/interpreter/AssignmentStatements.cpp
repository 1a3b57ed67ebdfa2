#include <exception>

#include "interpreter/Interpreter.h"
#include "interpreter/TextTerms.h"

namespace vorn {

// name ":=" expression: the expression loses every blank, not only those at its ends
void Interpreter::AssignStatement(const std::string& line, std::string& errorText) {
    errorText = "Assign Error";
    const std::size_t p = Position(line, ":=");
    const std::string name(Trimmed(TextBefore(line, p)));
    const std::string expression = WithoutBlanks(TextFrom(line, p + 2));
    try {
        calc_.SetExpression(expression);
        const long double value = calc_.Value();
        calc_.SetVariable(name, value);
    } catch (const std::exception&) {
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
    errorText = failure;
    const std::size_t p = Position(line, keyword);
    const std::string name(Trimmed(TextFrom(line, p + 4)));
    try {
        calc_.SetVariable(name, calc_.GetVariable(name) + step);
    } catch (const std::exception&) {
        return;
    }
    errorText.clear();
}

}  // namespace vorn
