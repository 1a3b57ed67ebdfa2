// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/CellRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// Texts of the given lengths, each cell's bytes telling it from its neighbours.
std::vector<std::string> TextsOfLengths(const std::vector<std::size_t>& Lengths) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < Lengths.size(); ++i) texts.emplace_back(Lengths[i], static_cast<char>('a' + i % 26));
    return texts;
}

std::vector<std::string> CellsOf(const CellRow& Row) {
    std::vector<std::string> cells;
    for (int col = 0; col < Row.Size(); ++col) cells.emplace_back(Row.Cell(col));
    return cells;
}

CellRow Built(const std::vector<std::string>& Texts) {
    CellRow::Builder builder;
    builder.Start(1, 1);  // small first guesses: the builder must grow
    for (const std::string& text : Texts) {
        builder.Append(text);
        builder.EndCell();
    }
    return builder.Finish();
}

// The cell ends are kept per group of 16 cells in 1, 2 or 4 bytes, whichever holds the widest group:
// every cell must read back whole on both sides of each limit, whether the row was built by the
// reader's builder or set cell by cell.
TEST(CellRowTest, CellsReadBackAcrossTheOffsetWidths) {
    struct Case {
        const char* Name;
        std::vector<std::size_t> Lengths;
    };
    std::vector<std::size_t> groupOf255(16, 15), groupOf256(16, 16), longTail(40, 3);
    groupOf255.back() = 30;   // 15 * 15 + 30 = 255 bytes: one-byte ends
    groupOf256.back() = 16;   // 256 bytes: two-byte ends
    longTail[37] = 70000;     // one group beyond 65,535 bytes: four-byte ends
    const Case cases[] = {
        {"one cell", {5}},
        {"a group and one", std::vector<std::size_t>(17, 2)},
        {"group of 255 bytes", groupOf255},
        {"group of 256 bytes", groupOf256},
        {"group of 65,535 bytes", {65534, 0, 1}},
        {"group of 65,536 bytes", {65535, 0, 1}},
        {"a long cell late in the row", longTail},
        {"empty cells between", {0, 0, 4, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> texts = TextsOfLengths(c.Lengths);
        EXPECT_EQ(CellsOf(Built(texts)), texts);
        CellRow set;
        for (int col = static_cast<int>(texts.size()) - 1; col >= 0; --col) set.SetCell(col, texts[col]);
        std::vector<std::string> kept = texts;
        while (!kept.empty() && kept.back().empty()) kept.pop_back();
        EXPECT_EQ(CellsOf(set), kept);
        CellRow copy = set;
        EXPECT_EQ(CellsOf(copy), kept);
    }
}

TEST(CellRowTest, TrimmingTheEmptyTailKeepsEveryOtherCell) {
    for (std::size_t kept : {1u, 15u, 16u, 17u, 40u}) {
        SCOPED_TRACE(kept);
        std::vector<std::size_t> lengths(kept, 3);
        lengths.resize(kept + 20, 0);  // 20 empty cells at the end, more than a group
        const std::vector<std::string> texts = TextsOfLengths(lengths);
        CellRow row = Built(texts);
        ASSERT_EQ(row.Size(), static_cast<int>(kept + 20));
        row.TrimEmptyTail();
        EXPECT_EQ(CellsOf(row), std::vector<std::string>(texts.begin(), texts.begin() + kept));
        row.SetCell(static_cast<int>(kept), "new");
        EXPECT_EQ(row.Cell(static_cast<int>(kept)), "new");
        EXPECT_EQ(row.Cell(0), texts[0]);
    }
}

// The memory the table files' target rests on: short cells cost their bytes and about one more each.
TEST(CellRowTest, ShortCellsTakeLittleMoreThanTheirBytes) {
    const std::vector<std::string> texts = TextsOfLengths(std::vector<std::size_t>(100000, 9));
    const CellRow row = Built(texts);
    const std::size_t bytes = 9 * texts.size();
    EXPECT_LE(row.HeldBytes(), bytes + texts.size() * 5 / 4 + 16);
    EXPECT_EQ(CellsOf(row), texts);
}

}  // namespace
}  // namespace vorn
