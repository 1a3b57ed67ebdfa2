// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the compiler makes of each line of its input: "accepted" and the operation kinds,
// or the error's class and message. Two builds given the same texts can be compared line by line.
//   compile_outcomes < TEXTS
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
        }
        for (char& c : outcome)
            if (c == '\r' || c == '\n') c = '|';
        std::printf("%s\n", outcome.c_str());
    }
}
