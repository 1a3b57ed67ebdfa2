// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the compiler makes of each line of its input: "accepted", the operation kinds and
// the value (its bits, or the evaluation error's class), or the compilation error's class and
// message. Two builds given the same texts can be compared line by line.
//   compile_outcomes < TEXTS
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "calc/CalculatorComponent.h"

int main() {
    vorn::TkwCalc calc;
    calc.SetVariable("LONG_NAME", 1);
    calc.SetVariable("AA", 1);
    calc.SetVariable("AMOD", 1);
    calc.SetVariable("AE", 1);
    calc.SetA(3);
    calc.SetB(-0.7);
    calc.SetE(2.5);
    calc.SetX(1.3);
    std::string outcome;
    calc.SetOnParserError([&](vorn::TkwCustomCalc&, const vorn::Exception& error) {
        outcome = std::string(error.ClassName()) + ": " + error.what();
    });
    std::string text;
    while (std::getline(std::cin, text)) {
        outcome.clear();
        calc.SetExpression(text);
        if (outcome.empty()) {
            outcome = "accepted";
            for (char c : calc.Dump()) outcome += c == '\n' ? ' ' : c;
            try {
                const double value = static_cast<double>(calc.Value());
                outcome += " = " + (std::isnan(value) ? std::string("NaN")
                                                      : std::to_string(std::bit_cast<std::uint64_t>(value)));
            } catch (const vorn::Exception& error) {
                outcome += std::string(" = ") + error.ClassName();
            }
        }
        for (char& c : outcome)
            if (c == '\r' || c == '\n') c = '|';
        std::printf("%s\n", outcome.c_str());
    }
}
