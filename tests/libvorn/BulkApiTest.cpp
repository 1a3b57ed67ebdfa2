// SPDX-License-Identifier: GPL-3.0-or-later
// One expression over columns of values: the same results and row errors on any number of
// threads, the calculator left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/vorn.hpp"

namespace {

using namespace vorn::api;

struct Columns {
    std::vector<double> x, y;
};

// Rows whose Y is 0 every 1000th row divide by zero; the rest are ordinary values.
Columns MakeColumns(std::size_t rows) {
    Columns c;
    for (std::size_t i = 0; i < rows; ++i) {
        c.x.push_back(static_cast<double>(i) * 0.25 - 1000);
        c.y.push_back(i % 1000 == 7 ? 0.0 : std::sin(static_cast<double>(i)) + 2);
    }
    return c;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(BulkApi, RowsMatchOneByOneEvaluationOnEveryThreadCount) {
    const std::size_t rows = 100000;
    const Columns c = MakeColumns(rows);
    Calculator calc;
    calc.SetVariable("K", 3);
    Expression e = calc.Compile("(X*K+SQRT(ABS(X)))/Y");

    // The reference: the row's variables set one by one, on a copy of the calculator.
    Calculator single = calc;
    Expression one = single.Compile(e.Text());
    std::vector<double> expected(rows);
    std::vector<ErrorCode> expectedCodes(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        single.SetVariable("X", c.x[i]);
        single.SetVariable("Y", c.y[i]);
        expected[i] = one.Evaluate(expectedCodes[i]);
    }

    for (unsigned threads : {1u, 2u, 7u, 0u}) {
        SCOPED_TRACE(threads);
        std::vector<double> results(rows, -1);
        std::vector<ErrorCode> codes(rows, ErrorCode::Other);
        const BulkSummary summary = EvaluateBulk(e, {{"x", c.x.data()}, {"Y", c.y.data()}}, rows, results.data(),
                                                 codes.data(), {threads});
        EXPECT_EQ(summary.failedRows, rows / 1000);
        EXPECT_EQ(summary.firstFailedRow, 7u);
        for (std::size_t i = 0; i < rows; ++i) {
            ASSERT_TRUE(SameBits(results[i], expected[i])) << "row " << i;
            ASSERT_EQ(codes[i], expectedCodes[i]) << "row " << i;
        }
        EXPECT_EQ(codes[7], ErrorCode::ZeroDivide);
    }
    // The calculator itself kept its variables.
    EXPECT_EQ(calc.GetVariable("X"), 0);
    EXPECT_EQ(calc.GetVariable("K"), 3);
}

TEST(BulkApi, RandomDrawsComeInRowOrderWhateverTheThreads) {
    const std::size_t rows = 20000;
    std::vector<double> x(rows, 10), first(rows), second(rows);
    Calculator calc;
    Expression e = calc.Compile("RND(X)");
    EvaluateBulk(e, {{"X", x.data()}}, rows, first.data(), nullptr, {1});
    EvaluateBulk(e, {{"X", x.data()}}, rows, second.data(), nullptr, {8});
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]);
}

TEST(BulkApi, RefusesBadColumnsBeforeAnyRow) {
    Calculator calc;
    Expression e = calc.Compile("X+1");
    double values[2] = {1, 2};
    double results[2] = {7, 7};
    EXPECT_THROW(EvaluateBulk(e, {{"2X", values}}, 2, results, nullptr), EBadName);
    try {
        EvaluateBulk(e, {{"X", values}, {"x", values}}, 2, results, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Code(), ErrorCode::InvalidArgument);
    }
    EXPECT_THROW(EvaluateBulk(e, {{"X", nullptr}}, 2, results, nullptr), Exception);
    EXPECT_EQ(results[0], 7);
    // No rows: nothing to do, no array needed.
    EXPECT_EQ(EvaluateBulk(e, {{"X", values}}, 0, nullptr, nullptr).failedRows, 0u);
}

}  // namespace
