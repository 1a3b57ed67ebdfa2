// SPDX-License-Identifier: GPL-3.0-or-later
// A run's printed lines read back as values, and the series and pairs made of them.
#include <gtest/gtest.h>

#include "ChartPrinters.h"

#include "chart/PrintedValues.h"

namespace {

using vorn::ChartPoint;

TEST(PrintedValuesTest, LinesAreReadWithTheRunsSeparatorAndOthersCounted) {
    vorn::PrintedValues printed;
    // PRINT's lines as the host gets them, one piece split across two calls, INF and NAN as a
    // stored double may print them, and a number written with the other separator.
    for (const char* piece : {"0,25\r\n", "-1", "E3\r\n", "INF\r\n", "NAN\r\n", "2.5\r\n", "7\n"})
        printed.Add(piece, ',');
    EXPECT_EQ(printed.Values(), (std::vector<double>{0.25, -1000, 7}));
    EXPECT_EQ(printed.SkippedLines(), 3);
    printed.Clear();
    EXPECT_TRUE(printed.Values().empty());
    EXPECT_EQ(printed.SkippedLines(), 0);
}

TEST(PrintedValuesTest, AValueBeyondADoubleIsCountedNotPlaced) {
    vorn::PrintedValues printed;
    printed.Add("1E400\r\n3\r\n", '.');
    EXPECT_EQ(printed.Values(), std::vector<double>{3});
    EXPECT_EQ(printed.SkippedLines(), 1);
}

TEST(PrintedValuesTest, SeriesAreAgainstTheIndexAndPairsTakeTwoValuesEach) {
    vorn::PrintedValues printed;
    printed.Add("10\r\n20\r\n30\r\n40\r\n50\r\n", '.');

    const vorn::ChartData series = vorn::ChartOfPrinted(printed, vorn::PrintedShape::Series);
    ASSERT_EQ(series.series.size(), 1u);
    EXPECT_EQ(series.series[0].points,
              (std::vector<ChartPoint>{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}));
    EXPECT_EQ(series.skippedTexts, 0);

    const vorn::ChartData pairs = vorn::ChartOfPrinted(printed, vorn::PrintedShape::Pairs);
    EXPECT_EQ(pairs.series[0].points, (std::vector<ChartPoint>{{10, 20}, {30, 40}}));
    EXPECT_EQ(pairs.skippedTexts, 1);  // 50 has no partner
}

}  // namespace
