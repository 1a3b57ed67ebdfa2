// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles and evaluates any bytes as an expression: every text must give a value or one of the
// engine's errors, with nothing left allocated. The first byte picks the number format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/CalculatorComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vorn::TkwCalc calc;
    calc.SetPascalNumberformat((data[0] & 1) == 0);
    calc.SetDecimalSeparator((data[0] & 2) ? ',' : '.');
    calc.SetVariable("X", 0.5);
    calc.SetVariable("LONG_NAME", -3);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        calc.SetExpression(text);
        calc.Value();
        calc.Value();  // a second run overwrites every result cell before reading it
    } catch (const vorn::Exception&) {
    }
    // the same text once more through the parser-error event
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {});
    try {
        calc.SetExpression(text);
        calc.Value();
    } catch (const vorn::Exception&) {
    }
    return 0;
}
