// vornc --eval: one expression evaluated with a fresh calculator.
#include <cstdio>
#include <string>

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
        std::printf("%s\n", vorn::FormatNumber(value, '.').c_str());
        return 0;
    } catch (const vorn::Exception& error) {
        std::printf("%s: %s\n", error.ClassName(), error.Message().c_str());
        return 1;
    }
}
