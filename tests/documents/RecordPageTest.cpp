// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RecordPage.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

// Measures a text as one unit per byte, so that the column widths expected below can be worked out
// by hand.
int ByteCount(std::string_view Text) { return static_cast<int>(Text.size()); }

// Fills the header and two records of the 3 by 5 start table. Rows 3 and 4 stay empty, as does the
// count of "ink", and the current cell stays at column 0, row 1, the "pen" record.
RecordTable PriceTable() {
    RecordTable table;
    table.SetCell(0, 0, "item");
    table.SetCell(1, 0, "price");
    table.SetCell(2, 0, "count");
    table.SetCell(0, 1, "pen");
    table.SetCell(1, 1, "1.5");
    table.SetCell(2, 1, "10");
    table.SetCell(0, 2, "ink");
    table.SetCell(1, 2, "3");
    return table;
}

TEST(RecordPageTest, StartsWithFiveEmptyRows) {
    RecordPage page;
    ASSERT_EQ(page.RowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(page.Name(row), "");
        EXPECT_EQ(page.Value(row), "");
    }
    EXPECT_THROW(page.Value(5), std::out_of_range);
}

TEST(RecordPageTest, EditCopiesTheHeaderAndTheCurrentRow) {
    RecordTable table = PriceTable();
    // Only the row matters to the page: with column 2 current it still takes the whole of row 1,
    // name and value for each column.
    table.SetCurrentCell(2, 1);
    RecordPage page;
    page.Edit(table);
    ASSERT_EQ(page.RowCount(), 3);
    EXPECT_EQ(page.Name(1), "price");
    EXPECT_EQ(page.Value(1), "1.5");
    EXPECT_EQ(page.Value(2), "10");

    // The five start rows give way to one row per column of the table, here three, even when its
    // texts are empty.
    RecordPage fresh;
    fresh.Edit(RecordTable());
    EXPECT_EQ(fresh.RowCount(), 3);
    EXPECT_EQ(fresh.Name(0), "");
}

TEST(RecordPageTest, NamesLoseTheByteOrderMarkAndTheQuotesItLeft) {
    struct Row {
        const char* cell;
        const char* name;
    };
    const Row rows[] = {
        {"\xEF\xBB\xBFId", "Id"},
        {"\xEF\xBB\xBF\"Id\"", "Id"},
        {"\xEF\xBB\xBF\"Say \"\"hi\"\"\"", "Say \"hi\""},
        {"\xEF\xBB\xBF\"open", "\"open"},      // no closing quote: the quote is text
        {"\xEF\xBB\xBF\"a\"b\"", "\"a\"b\""},  // a lone quote inside: not one quoted field
        {"\"Id\"", "\"Id\""},                  // without the mark the reader took the quotes already
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        for (int cols : {2, 20}) {  // the short record's path and the long one's
            RecordTable table(cols, 2);
            table.SetCell(0, 0, row.cell);
            table.SetCell(cols - 1, 0, "\xEF\xBB\xBF\"Amount\"");
            RecordPage page;
            page.Edit(table);
            EXPECT_EQ(page.Name(0), row.name);
            EXPECT_EQ(page.Name(cols - 1), "\xEF\xBB\xBF\"Amount\"");  // a mark only leads the first field
            EXPECT_EQ(table.FieldName(0), row.cell);                   // the table keeps the bytes read
        }
    }
}

TEST(RecordPageTest, OkWritesIntoTheRowCurrentAtThatMomentAndFitsColumns) {
    RecordTable table = PriceTable();
    RecordPage page;
    page.Edit(table);
    page.SetValue(1, "2.25");
    table.SetCurrentCell(0, 2);  // another record chosen before OK
    // The page still holds "pen", "2.25" and "10" from row 1, and these replace the "ink" record
    // because row 2 is current now.
    page.Ok(table, ByteCount);
    EXPECT_EQ(table.Cell(0, 2), "pen");
    EXPECT_EQ(table.Cell(1, 2), "2.25");
    EXPECT_EQ(table.Cell(1, 1), "1.5");
    // The header "price" with its 5 bytes is wider than "2.25", so it decides the width.
    EXPECT_EQ(table.ColWidth(1), 5 + 9);
}

TEST(RecordPageTest, OkWritesOnlyAsFarAsTableAndPageBothReach) {
    RecordTable table = PriceTable();
    RecordPage page;
    page.Edit(table);
    page.SetValue(0, "pencil");
    table.AppendColumn();
    table.SetCell(3, 1, "kept");
    // The page was filled when there were three columns, so the fourth one lies beyond its reach
    // and keeps its text.
    page.WriteBack(table);
    EXPECT_EQ(table.Cell(0, 1), "pencil");
    EXPECT_EQ(table.Cell(3, 1), "kept");

    page.Edit(table);  // four fields now
    table.RemoveColumnAt(3);
    table.RemoveColumnAt(2);
    page.SetValue(1, "9");
    // Now the page is the longer side: its values 2 and 3 have no column any more and must neither
    // raise an error nor add columns.
    page.WriteBack(table);
    EXPECT_EQ(table.ColCount(), 2);
    EXPECT_EQ(table.Cell(1, 1), "9");
}

TEST(RecordPageTest, CancelledValuesStayForALaterOk) {
    RecordTable table = PriceTable();
    RecordPage page;
    page.Edit(table);
    page.SetValue(2, "11");
    // Cancel copies nothing; the table changes when OK comes later.
    EXPECT_EQ(table.Cell(2, 1), "10");
    page.WriteBack(table);
    EXPECT_EQ(table.Cell(2, 1), "11");
}

// A value written over a longer, an equal or a shorter one is exactly the new text, at every
// length (short texts are written over the old one in pieces).
TEST(RecordPageTest, SetValueGivesExactlyTheNewTextWhateverCameBefore) {
    // Each position has a character of its own and none is '#', so a leftover of the old text or a
    // piece put in the wrong place shows up.
    const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::size_t before = 0; before <= 24; ++before) {
        for (std::size_t after = 0; after <= 24; ++after) {
            // A new page for each of the 25 by 25 length pairs makes the first SetValue the only
            // thing that came before.
            RecordPage page;
            page.SetValue(0, std::string(before, '#'));
            const std::string value = digits.substr(0, after);
            page.SetValue(0, value);
            ASSERT_EQ(page.Value(0), value) << before << " then " << after;
        }
    }
}

}  // namespace
}  // namespace vorn
