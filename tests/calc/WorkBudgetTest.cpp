// SPDX-License-Identifier: GPL-3.0-or-later
// The compiler's work is bounded by a budget linear in the text's length: the slowest texts
// found by searching end quickly, and the budget changes no text that it does not refuse.
#include "CalcTestSupport.h"

#include <algorithm>
#include <random>
#include <vector>

#include "calc/ExpressionCompiler.h"
#include "calc/FunctionLibrary.h"

namespace vorn::test {
namespace {

// Whole units, as many as the length takes (at least one).
std::string Repeated(const std::string& unit, std::size_t length) {
    std::string text = unit;
    while (text.size() + unit.size() <= length) text += unit;
    return text;
}

// The units and then the brackets they leave open, closed, to about the length in all.
std::string RepeatedAndClosed(const std::string& unit, std::size_t length) {
    const auto opened = static_cast<std::size_t>(std::count(unit.begin(), unit.end(), '(') -
                                                 std::count(unit.begin(), unit.end(), ')'));
    std::string text = Repeated(unit, length * unit.size() / (unit.size() + opened));
    return text + std::string(opened * (text.size() / unit.size()), ')');
}

struct SlowFamily {
    const char* unit;
    const char* outcome;  // the error class at 10,000 characters
};

// The slowest families the search found (and older hostile ones), each repeated to about
// 10,000 characters. Before the budget the first ones took 0.04 to 0.8 seconds.
const SlowFamily slowFamilies[] = {
    {"*E-1", "EExpressionTooComplex"},
    {"LONG_NAME+1B0.", "EExpressionTooComplex"},
    {"^B^E+2*DIV0./", "EExpressionTooComplex"},
    {"X0.2.5^E+2MODDIVLONG_NAMEPI/", "EExpressionTooComplex"},
    {"E-1*", "ESyntaxError"},
    {"2^E-2", "ETooManyNestings"},
    {"AMOD+2-", "EExpressionTooComplex"},
    {"ADIV-2+", "ESyntaxError"},
    {"A+", "ESyntaxError"},
    {"A*A-", "ESyntaxError"},
    {"SIN(A)+", "ESyntaxError"},
    {"2*(-", "EExpressionTooComplex"},
    {"(A+", "ESyntaxError"},
};

std::string OutcomeOf(TkwCalc& calc, const std::string& text) {
    std::string outcome = "accepted";
    calc.SetOnParserError([&](TkwCustomCalc&, const Exception& error) { outcome = error.ClassName(); });
    calc.SetExpression(text);
    return outcome;
}

// Each of the slowest families ends with its own answer at 10,000 characters, within the budget;
// how long they take is shown by the compilation benchmark (VornRefuseSearched), not here.
TEST(WorkBudget, TheSlowestFamiliesEndWithTheirAnswer) {
    TkwCalc calc;
    calc.SetVariable("LONG_NAME", 1);
    calc.SetVariable("AMOD", 1);
    for (const SlowFamily& family : slowFamilies) {
        const std::string text = RepeatedAndClosed(family.unit, 10000);
        // a refused text is never stored, so the second round compiles it again
        for (int round = 0; round < 2; ++round) EXPECT_EQ(OutcomeOf(calc, text), family.outcome) << family.unit;
    }
}

// Random texts of the grammar's tokens and repeated patterns of them, compiled with the budget
// and with a limit no text of their size reaches: the same operations or the same error, unless
// the budget refuses the text. Accepted texts are never refused by it.
TEST(WorkBudget, ChangesNothingButTheRefusalsItMakes) {
    calc::VariableList variables;
    double cells[6] = {};
    const char* names[] = {"A", "B", "E", "X", "LONG_NAME", "AMOD"};
    for (int i = 0; i < 6; ++i) variables.Add(names[i], &cells[i]);
    calc::FunctionList functions1, functions2;
    for (const calc::FunctionEntry& entry : calc::OneArgumentFunctions())
        functions1.emplace(std::string(entry.name), entry.routine);
    for (const calc::FunctionEntry& entry : calc::TwoArgumentFunctions())
        functions2.emplace(std::string(entry.name), entry.routine);
    const calc::LongestNames longest = calc::LongestNamesOf(variables, functions1, functions2);
    const std::vector<std::string> tokens = {"A", "B", "X", "E", "LONG_NAME", "AMOD", "1", "2.5", "1E3", "E-",
                                             "PI", "DIV", "MOD", "+", "-", "*", "/", "^", "(", ")", ",",
                                             "SIN(", "MAX(", "#", "1E+", "0."};
    auto outcome = [&](const std::string& text, std::uint64_t limit) {
        try {
            return "accepted " + calc::DumpOperations(calc::CompileExpression(
                                     text, variables, functions1, functions2, {}, longest, limit));
        } catch (const Exception& error) {
            return std::string(error.ClassName()) + ": " + error.Message();
        }
    };
    std::mt19937_64 random(17);
    int accepted = 0, refusedByBudget = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string unit;
        const std::size_t tokenCount = 1 + random() % (i % 2 ? 6 : 40);
        for (std::size_t k = 0; k < tokenCount; ++k) unit += tokens[random() % tokens.size()];
        std::string text = Repeated(unit, unit.size() * (1 + random() % (i % 3 ? 4 : 400)));
        // brackets balanced, since a text with more of one kind is refused before any splitting
        const auto opening = std::count(text.begin(), text.end(), '(');
        const auto closing = std::count(text.begin(), text.end(), ')');
        text = std::string(static_cast<std::size_t>(std::max<long>(0, closing - opening)), '(') + text +
               std::string(static_cast<std::size_t>(std::max<long>(0, opening - closing)), ')');
        const std::string bounded = outcome(text, 0);
        const std::string unbounded = outcome(text, 100'000'000);
        accepted += unbounded.rfind("accepted", 0) == 0;
        if (bounded == unbounded) continue;
        ++refusedByBudget;
        EXPECT_EQ(bounded, "EExpressionTooComplex: Expression is too complex") << text.substr(0, 200);
        EXPECT_NE(unbounded.rfind("accepted", 0), 0U) << text.substr(0, 200);
    }
    // the texts are varied enough to show both kinds
    EXPECT_GT(accepted, 20);
    EXPECT_GT(refusedByBudget, 0);
}

}  // namespace
}  // namespace vorn::test
