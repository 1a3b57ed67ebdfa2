// SPDX-License-Identifier: GPL-3.0-or-later
// Record table columns as chart points, read as GET reads a record value.
#include <gtest/gtest.h>

#include "ChartPrinters.h"

#include "chart/TablePoints.h"

namespace {

using vorn::ChartPoint;

vorn::RecordTable TableOf(const std::vector<std::vector<std::string>>& rows) {
    vorn::RecordTable table(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) table.SetRowTexts(static_cast<int>(r), rows[r]);
    return table;
}

TEST(TablePointsTest, XAgainstEveryYColumnWithCellsThatAreNotNumbersCounted) {
    const vorn::RecordTable table = TableOf({
        {"t", "speed", "load", "note"},
        {"1", "2.5", "10", "a"},
        {"2", "abc", "11", ""},
        {"x", "9", "9", ""},     // no X: no point in either column, one cell counted
        {"", "9", "9", ""},      // an empty X is counted as empty
        {"4", " 3 ", "1,5", ""},  // blanks around a number are allowed; 1,5 is not a number here
        {"5", "", "1E2", ""},
    });
    const vorn::ChartData data = vorn::ChartOfTable(table, 0, {1, 2}, vorn::ChartKind::Scatter, '.');
    EXPECT_EQ(data.kind, vorn::ChartKind::Scatter);
    EXPECT_EQ(data.xTitle, "t");
    ASSERT_EQ(data.series.size(), 2u);
    EXPECT_EQ(data.series[0].name, "speed");
    EXPECT_EQ(data.series[0].points, (std::vector<ChartPoint>{{1, 2.5}, {4, 3}}));
    EXPECT_EQ(data.series[1].points, (std::vector<ChartPoint>{{1, 10}, {2, 11}, {5, 100}}));
    EXPECT_EQ(data.skippedTexts, 3);  // abc, x, 1,5
    EXPECT_EQ(data.skippedEmpty, 2);  // the empty X and the empty speed
}

TEST(TablePointsTest, TheFirstNumberColumnHoldsNumbersOnlyEmptyCellsAside) {
    const vorn::RecordTable table = TableOf({
        {"name", "code", "empty", "amount", "rate"},
        {"Car", "12a", "", "12000", "6,5"},
        {"Boat", "7", "", "", "7"},
        {"House", "8", "", "250000", "3,9"},
    });
    EXPECT_EQ(vorn::FirstNumberColumn(table, '.'), 3);      // not "code" (a text in it), not "empty"
    EXPECT_EQ(vorn::FirstNumberColumn(table, '.', 4), -1);  // 6,5 is no number with '.'
    EXPECT_EQ(vorn::FirstNumberColumn(table, ',', 4), 4);
    EXPECT_EQ(vorn::FirstNumberColumn(TableOf({{"a", "b"}}), '.'), -1);  // no record at all
}

TEST(TablePointsTest, OrderingByXKeepsRecordsOfEqualXInTableOrder) {
    vorn::ChartData data;
    data.series.push_back({"y", {{3, 1}, {1, 2}, {2, 3}, {1, 4}}});
    data.series.push_back({"z", {}});
    vorn::OrderByX(data);
    EXPECT_EQ(data.series[0].points, (std::vector<ChartPoint>{{1, 2}, {1, 4}, {2, 3}, {3, 1}}));
    EXPECT_TRUE(data.series[1].points.empty());
}

TEST(TablePointsTest, TheDecimalSeparatorIsTheRunsAndColumnsOutsideTheTableAreLeftOut) {
    const vorn::RecordTable table = TableOf({{"", "b"}, {"0,5", "1,25"}, {"1.5", "2"}});
    const vorn::ChartData data = vorn::ChartOfTable(table, 0, {1, 7, -1}, vorn::ChartKind::Line, ',');
    EXPECT_EQ(data.xTitle, "column 1");  // a column without a name
    ASSERT_EQ(data.series.size(), 1u);
    EXPECT_EQ(data.series[0].points, (std::vector<ChartPoint>{{0.5, 1.25}}));
    EXPECT_EQ(data.skippedTexts, 1);

    EXPECT_TRUE(vorn::ChartOfTable(table, 5, {1}, vorn::ChartKind::Line, ',').series.empty());
}

}  // namespace
