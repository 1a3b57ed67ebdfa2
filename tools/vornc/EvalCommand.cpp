// vornc --eval: one expression evaluated with a fresh calculator.
#include <cstdio>
#include <string>

#include "CheckedOutput.h"
#include "Commands.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/NumberText.h"

int vornc::EvalCommand(const std::string& expression,
                       const std::vector<std::pair<std::string, std::string>>& variables) {
    try {
        vorn::TkwCalc calc;  // no OnParserError: a compilation error comes back here
        for (const auto& [name, value] : variables) calc.SetVariable(name, vorn::ParseNumber(value, '.'));
        calc.SetExpression(expression);
        const long double value = calc.Value();
        vornc::WriteOutput(vorn::FormatNumber(value, '.') + "\n");
        return 0;
    } catch (const vorn::Exception& error) {
        vornc::WriteOutput(std::string(error.ClassName()) + ": " + error.Message() + "\n");
        return 1;
    }
}
