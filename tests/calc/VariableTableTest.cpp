// SPDX-License-Identifier: GPL-3.0-or-later
// The variables' table: names found in any letter case, through every growth of the table, and
// the calculator's view of many new variables (values, names, kept lookups) as before.
#include "CalcTestSupport.h"

#include <algorithm>
#include <vector>

#include "calc/VariableTable.h"

namespace vorn::test {
namespace {

TEST(VariableTable, FindsEveryNameInAnyLetterCaseThroughEveryGrowth) {
    calc::VariableTable table;
    std::vector<double> cells(5000);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        table.Add("V" + std::to_string(i) + "_X", &cells[i]);
        // every name so far, also after the table has grown
        if ((i & (i + 1)) == 0 || i + 1 == cells.size())
            for (std::size_t k = 0; k <= i; ++k) {
                ASSERT_EQ(table.Find("v" + std::to_string(k) + "_x"), &cells[k]) << k;
                ASSERT_EQ(table.Find("V" + std::to_string(k) + "_X"), &cells[k]) << k;
            }
    }
    EXPECT_EQ(table.Size(), cells.size());
    for (const char* absent : {"", "V", "V0", "V0_", "V0_XX", "W0_X", "V5000_X", "V0_X "})
        EXPECT_EQ(table.Find(absent), nullptr) << absent;
    std::size_t visited = 0;
    table.ForEach([&](std::string_view name, double* cell) {
        ++visited;
        EXPECT_EQ(table.Find(name), cell);
    });
    EXPECT_EQ(visited, cells.size());
    table.Clear();
    EXPECT_EQ(table.Size(), 0U);
    EXPECT_EQ(table.Find("V0_X"), nullptr);
    table.Add("A", &cells[0]);
    EXPECT_EQ(table.Find("a"), &cells[0]);
}

TEST(VariableTable, ManyNewVariablesKeepTheirValuesNamesAndLookups) {
    TkwCalc calc;
    const int n = 3000;
    std::vector<TKeptVariable> kept(n);
    for (int i = 0; i < n; ++i) calc.SetVariable("n" + std::to_string(i), i + 0.5L, kept[i]);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(calc.GetVariable("N" + std::to_string(i)), i + 0.5L);
        // a lookup made before later variables were created finds the same cell again
        ASSERT_EQ(calc.GetVariable("n" + std::to_string(i), kept[i]), i + 0.5L);
    }
    std::vector<std::string> names = calc.VariableNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(n) + 8);  // and the eight letters
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "N2999"));
    calc.SetExpression("n12+N2999*2");
    EXPECT_EQ(calc.Value(), 12.5L + 2999.5L * 2);
    calc.ClearVariables();
    EXPECT_TRUE(calc.VariableNames().empty());
    EXPECT_EQ(calc.GetVariable("N12"), 0.0L);
}

}  // namespace
}  // namespace vorn::test
