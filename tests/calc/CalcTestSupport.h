// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the calculator's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/CalculatorComponent.h"

namespace vorn::test {

// Checks that the call raises exactly the class E (not merely a base) with the message.
template <class E, class Call>
void ExpectThrowMessage(Call&& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected " << E("").ClassName() << ": " << message;
    } catch (const Exception& error) {
        EXPECT_STREQ(error.ClassName(), E("").ClassName());
        EXPECT_EQ(error.Message(), message);
        EXPECT_NE(dynamic_cast<const E*>(&error), nullptr);
    }
}

// The calculator of the main window: the fixed variables with distinct values, so that
// different groupings of the same operands give different results.
inline void SetTestVariables(TkwCustomCalc& calc) {
    calc.SetVariable("A", 7);
    calc.SetVariable("B", 3);
    calc.SetVariable("C", 2);
    calc.SetVariable("D", 5);
    calc.SetVariable("X", 0.75);
    calc.SetVariable("Y", -1.5);
}

inline long double Evaluate(TkwCustomCalc& calc, const std::string& text) {
    calc.SetExpression(text);
    return calc.Value();
}

// The class name of the error an expression raises when compiled and evaluated, or "".
inline std::string ErrorClassOf(TkwCustomCalc& calc, const std::string& text) {
    try {
        Evaluate(calc, text);
    } catch (const Exception& error) {
        return error.ClassName();
    }
    return "";
}

}  // namespace vorn::test
