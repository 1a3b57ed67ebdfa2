// SPDX-License-Identifier: GPL-3.0-or-later
// The function table as the engine registers it: every entry is a function of the calculator
// with the number of arguments its signature names, and carries a description.
#include "CalcTestSupport.h"

#include <set>

#include "calc/FunctionLibrary.h"

namespace vorn::test {
namespace {

// The argument list of a signature such as "LOGN(b,y)": the count of its arguments.
int ArgumentCount(std::string_view signature) {
    const std::size_t open = signature.find('(');
    if (open == std::string_view::npos || signature.back() != ')') return -1;
    const std::string_view inside = signature.substr(open + 1, signature.size() - open - 2);
    if (inside.empty()) return 0;
    int count = 1;
    for (char c : inside) count += c == ',';
    return count;
}

TEST(FunctionTable, EveryEntryIsACalculatorFunctionWithItsSignature) {
    TkwCalc calc;
    std::set<std::string_view> names;
    auto check = [&](std::span<const calc::FunctionEntry> entries, int arguments) {
        for (const calc::FunctionEntry& entry : entries) {
            SCOPED_TRACE(std::string(entry.name));
            EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
            EXPECT_EQ(entry.signature.substr(0, entry.name.size() + 1), std::string(entry.name) + "(");
            EXPECT_EQ(ArgumentCount(entry.signature), arguments);
            EXPECT_FALSE(entry.description.empty());
            EXPECT_EQ(entry.description.find('\n'), std::string_view::npos);
            const std::string call = std::string(entry.name) + (arguments == 1 ? "(1)" : "(1,2)");
            EXPECT_NO_THROW(calc.SetExpression(call));
            const std::string wrongCount = std::string(entry.name) + (arguments == 1 ? "(1,2)" : "(1)");
            EXPECT_EQ(ErrorClassOf(calc, wrongCount), "ESyntaxError");
        }
    };
    check(calc::OneArgumentFunctions(), 1);
    check(calc::TwoArgumentFunctions(), 2);
    EXPECT_EQ(names.size(), 31u);
}

}  // namespace
}  // namespace vorn::test
