// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --eval: one expression evaluated with a fresh calculator.
#include <cmath>
#include <cstdio>
#include <string>

#include "CheckedOutput.h"
#include "Commands.h"
#include "Diagnostics.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/NumberText.h"

namespace {

// A --var value is read with '.' as ever, or with the separator in use.
long double VariableValue(const std::string& text, char separator) {
    try {
        return vorn::ParseNumber(text, '.');
    } catch (const vorn::Exception&) {
        if (separator == '.') throw;
        return vorn::ParseNumber(text, separator);
    }
}

}  // namespace

int vornc::EvalCommand(const Options& options) {
    const char separator = DecimalSeparatorOf(options);
    try {
        vorn::TkwCalc calc;  // no OnParserError: a compilation error comes back here
        for (const auto& [name, value] : options.variables) calc.SetVariable(name, VariableValue(value, separator));
        calc.SetExpression(options.expression);
        const long double value = calc.Value();
        // As PRINT writes a value: stored in a variable first, so rounded to a double.
        const double stored = static_cast<double>(value);
        if (std::isinf(stored) && std::isfinite(value)) throw vorn::EOverflow("Floating point overflow");
        WriteOutput(vorn::FormatNumber(stored, separator) + "\n");
        return 0;
    } catch (const vorn::Exception& error) {
        ReportLine(std::string(error.ClassName()) + ": " + PrintableText(error.Message()));
        return 1;
    }
}
