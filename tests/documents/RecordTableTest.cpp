// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RecordTable.h"

#include <gtest/gtest.h>

#include "documents/TableFile.h"

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn {
namespace {

// The table's texts, row by row, for whole-table comparisons.
std::vector<std::vector<std::string>> Texts(const RecordTable& Table) {
    // The outer index is the table row, so entry 0 is the header. Each text is built as a string
    // of its own, so the result stays good after the table changes.
    std::vector<std::vector<std::string>> rows(Table.RowCount());
    for (int row = 0; row < Table.RowCount(); ++row)
        for (int col = 0; col < Table.ColCount(); ++col) rows[row].emplace_back(Table.Cell(col, row));
    return rows;
}

std::vector<int> Widths(const RecordTable& Table) {
    std::vector<int> widths;
    for (int col = 0; col < Table.ColCount(); ++col) widths.push_back(Table.ColWidth(col));
    return widths;
}

// Fills the table from rows of texts, growing it to fit.
void Fill(RecordTable& Table, const std::vector<std::vector<std::string>>& Rows) {
    // Rows must hold at least one row, since its first row sets the column count. The default five
    // by three table is also cut down here: {{"h"}, {"r1"}, {"r2"}} leaves three rows of one
    // column. A later row that is longer than the first would make SetCell throw, and a shorter
    // one leaves the cells beyond it as they were.
    Table.SetRowCount(static_cast<int>(Rows.size()));
    Table.SetColCount(static_cast<int>(Rows[0].size()));
    for (int row = 0; row < static_cast<int>(Rows.size()); ++row)
        for (int col = 0; col < static_cast<int>(Rows[row].size()); ++col) Table.SetCell(col, row, Rows[row][col]);
}

// Measures a text as one unit per byte, so the expected widths can be worked out by hand.
int ByteCount(std::string_view Text) { return static_cast<int>(Text.size()); }

TEST(RecordTableTest, StartsAsThreeEmptyColumnsOverFiveRows) {
    RecordTable table;
    EXPECT_EQ(table.ColCount(), 3);
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(Widths(table), (std::vector<int>{64, 64, 64}));
    EXPECT_EQ(table.RowHeight(3), 21);
    for (const auto& row : Texts(table))
        for (const auto& text : row) EXPECT_EQ(text, "");
    EXPECT_EQ(table.Col(), 0);
    // Row 0 is the header, so the first row that can be current is 1.
    EXPECT_EQ(table.Row(), 1);
}

TEST(RecordTableTest, SizesNeverFallBelowOneColumnAndOneRecord) {
    // A size of zero is raised to the least the table holds: one column, and two rows for the
    // header and one record. The setters below keep the same floor.
    RecordTable table(0, 0);
    EXPECT_EQ(table.ColCount(), 1);
    EXPECT_EQ(table.RowCount(), 2);
    table.SetColCount(-5);
    table.SetRowCount(1);
    EXPECT_EQ(table.ColCount(), 1);
    EXPECT_EQ(table.RowCount(), 2);
    // The bounds follow the raised sizes, not the ones asked for: column 1 and row 2 are the first
    // ones outside.
    EXPECT_THROW(table.Cell(1, 0), std::out_of_range);
    EXPECT_THROW(table.SetCell(0, 2, "x"), std::out_of_range);
}

TEST(RecordTableTest, CellsHoldAnyBytes) {
    RecordTable table;
    // The length is passed because the text holds a zero byte; built from the bare literal, the
    // string would end after "a".
    const std::string bytes("a\0b\r\n\"\xff,", 8);
    table.SetCell(2, 4, bytes);
    table.SetCell(0, 4, "left");
    EXPECT_EQ(table.Cell(2, 4), bytes);
    EXPECT_EQ(table.Cell(0, 4), "left");
    EXPECT_EQ(table.Cell(1, 4), "");
    table.SetCell(2, 4, "");
    EXPECT_EQ(table.Cell(2, 4), "");
    EXPECT_EQ(table.Cell(0, 4), "left");
}

TEST(RecordTableTest, InsertColumnShiftsCellsAndWidthsRight) {
    RecordTable table;
    Fill(table, {{"a", "b", "c"}, {"1", "2", "3"}});
    // Unequal widths show that each width moves with its own column and not just the texts.
    table.SetColWidth(1, 80);
    table.SetColWidth(2, 90);
    table.SetCurrentCell(1, 1);
    // The new column goes in at the current index, 1, so "b" with its 80 moves to 2 and "c" with
    // its 90 to 3. The new column takes the default 64.
    table.InsertColumn();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"a", "", "b", "c"}, {"1", "", "2", "3"}}));
    EXPECT_EQ(Widths(table), (std::vector<int>{64, 64, 80, 90}));
    EXPECT_EQ(table.Col(), 1);  // now in the new empty column
}

TEST(RecordTableTest, RemoveColumnShiftsLeftAndKeepsCurrentInside) {
    RecordTable table;
    Fill(table, {{"a", "b", "c"}, {"1", "2", "3"}});
    table.SetColWidth(2, 90);
    table.SetCurrentCell(2, 1);
    table.RemoveColumnAt(0);
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"b", "c"}, {"2", "3"}}));
    EXPECT_EQ(Widths(table), (std::vector<int>{64, 90}));
    EXPECT_EQ(table.Col(), 1);  // column 2 is gone: the last column is current

    // This takes the current column, 1, and leaves "b" as the only one.
    table.DeleteColumn();
    // Moved off the default first, or the reset to 64 checked below would look the same as a width
    // left alone.
    table.SetColWidth(0, 30);
    table.DeleteColumn();  // the only column is emptied, header included, and stays
    EXPECT_EQ(table.ColCount(), 1);
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{""}, {""}}));
    EXPECT_EQ(table.ColWidth(0), 64);
}

TEST(RecordTableTest, InsertKeyAddsAnEmptyRecordBeforeTheCurrentOne) {
    RecordTable table;
    Fill(table, {{"h"}, {"r1"}, {"r2"}});
    table.SetCurrentCell(0, 2);
    // The new row takes index 2 and pushes "r2" to 3. The current index does not move, so it now
    // names the empty record.
    table.InsertKey();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"h"}, {"r1"}, {""}, {"r2"}}));
    EXPECT_EQ(table.Row(), 2);
    EXPECT_THROW(table.InsertRowAt(0), std::out_of_range);  // nothing goes above the header
}

TEST(RecordTableTest, DeleteKeyRemovesTheRecordOrEmptiesTheOnlyOne) {
    RecordTable table;
    Fill(table, {{"h"}, {"r1"}, {"r2"}});
    table.SetCurrentCell(0, 2);
    table.DeleteKey();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"h"}, {"r1"}}));
    EXPECT_EQ(table.Row(), 1);  // the last row becomes current
    // Only the header and one record are left, so the row is emptied instead of removed. The
    // header keeps its text, unlike when the only column is deleted.
    table.DeleteKey();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"h"}, {""}}));
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_THROW(table.RemoveRowAt(0), std::out_of_range);
}

TEST(RecordTableTest, AppendAddsEmptyColumnOrRowAtTheEnd) {
    RecordTable table;
    // The last cell of the default table, next to both the new column and the new row, so a
    // shifted text would show.
    table.SetCell(2, 4, "x");
    table.AppendColumn();
    table.AppendRow();
    EXPECT_EQ(table.ColCount(), 4);
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.ColWidth(3), 64);
    EXPECT_EQ(table.Cell(3, 4), "");
    EXPECT_EQ(table.Cell(2, 5), "");
    EXPECT_EQ(table.Cell(2, 4), "x");
}

TEST(RecordTableTest, EmptyTableRestoresTheStartState) {
    RecordTable table;
    Fill(table, {{"a", "b", "c", "d"}, {"1", "2", "3", "4"}, {"5", "6", "7", "8"}});
    // Nine rows make row 8 a valid current row for the call below.
    table.SetRowCount(9);
    table.SetColWidth(0, 10);
    table.SetCurrentCell(3, 8);
    table.EmptyTable();
    RecordTable fresh;
    EXPECT_EQ(Texts(table), Texts(fresh));
    EXPECT_EQ(Widths(table), Widths(fresh));
    // The current cell is not sent back to its starting place; (3, 8) is only pulled inside the
    // three by five table, to its last cell.
    EXPECT_EQ(table.Col(), 2);
    EXPECT_EQ(table.Row(), 4);
}

TEST(RecordTableTest, CurrentCellStaysInARecordRow) {
    RecordTable table;
    // Both indexes are clamped instead of refused: the column to 0, and the row to 1, because the
    // header cannot be current.
    table.SetCurrentCell(-3, 0);
    EXPECT_EQ(table.Col(), 0);
    EXPECT_EQ(table.Row(), 1);
    table.SetCurrentCell(7, 9);
    EXPECT_EQ(table.Col(), 2);
    EXPECT_EQ(table.Row(), 4);
    // Shrinking the table clamps too: row 4 is gone, so the last row left, 2, becomes current.
    table.SetRowCount(3);
    EXPECT_EQ(table.Row(), 2);
}

TEST(RecordTableTest, SetRowTextsWritesOnlyAsFarAsBothReach) {
    RecordTable table;
    Fill(table, {{"a", "b", "c"}, {"1", "2", "3"}});
    // One text against three columns writes column 0 and leaves the other two as they were.
    table.SetRowTexts(1, {"x"});
    EXPECT_EQ(Texts(table)[1], (std::vector<std::string>{"x", "2", "3"}));
    // Five texts against three columns: "s" and "t" are dropped and the table does not grow.
    table.SetRowTexts(1, {"p", "q", "r", "s", "t"});
    EXPECT_EQ(table.ColCount(), 3);
    EXPECT_EQ(Texts(table)[1], (std::vector<std::string>{"p", "q", "r"}));
}

TEST(RecordTableTest, MoveColumnCarriesCellsWidthAndCurrentCell) {
    RecordTable table;
    Fill(table, {{"a", "b", "c", "d"}, {"1", "2", "3", "4"}});
    table.SetColWidth(0, 10);
    table.SetCurrentCell(0, 1);
    // The second index is the place after the move: "a" is taken out, leaving b, c, d, and put
    // back at 2, which gives b, c, a, d.
    table.MoveColumn(0, 2);
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"b", "c", "a", "d"}, {"2", "3", "1", "4"}}));
    EXPECT_EQ(Widths(table), (std::vector<int>{64, 64, 10, 64}));
    EXPECT_EQ(table.Col(), 2);
    table.SetCurrentCell(1, 1);  // "c", between the two places of the next move
    // Taking "d" from 3 to 0 pushes the columns before it one to the right, so the current "c"
    // goes from 1 to 2.
    table.MoveColumn(3, 0);
    EXPECT_EQ(Texts(table)[0], (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(table.Cell(table.Col(), 0), "c");
}

TEST(RecordTableTest, SortOrdersRecordsByBytesAndFlipsOnTheSameColumn) {
    RecordTable table;
    Fill(table, {{"name", "n"}, {"b", "10"}, {"B", "9"}, {"\xe4", "2"}, {"a", "1"}});
    table.SetCurrentCell(1, 3);

    // Column 0 starts as the sort column, ascending: its first click flips to descending.
    ASSERT_TRUE(table.SortByColumn(0));
    EXPECT_FALSE(table.SortAscending());
    std::vector<std::string> firstColumn;
    for (int row = 1; row < table.RowCount(); ++row) firstColumn.emplace_back(table.Cell(0, row));
    // Bytes compare as unsigned: 0xE4 is 228, above "b" (98), "a" (97) and "B" (66). Compared as
    // signed, 0xE4 would be negative and come last in this descending order.
    EXPECT_EQ(firstColumn, (std::vector<std::string>{"\xe4", "b", "a", "B"}));

    // A new column sorts ascending, texts compared as bytes: "10" before "9".
    ASSERT_TRUE(table.SortByColumn(1));
    EXPECT_TRUE(table.SortAscending());
    EXPECT_EQ(table.SortColumn(), 1);
    std::vector<std::string> second;
    for (int row = 1; row < table.RowCount(); ++row) second.emplace_back(table.Cell(1, row));
    EXPECT_EQ(second, (std::vector<std::string>{"1", "10", "2", "9"}));
    EXPECT_EQ(table.Cell(0, 0), "name");  // the header stays on top
    EXPECT_EQ(table.Row(), 3);            // the current row index is kept
    EXPECT_EQ(table.Cell(1, table.Row()), "2");
}

TEST(RecordTableTest, SortNeedsTwoRecords) {
    RecordTable table(2, 2);
    table.SetCell(0, 1, "x");
    // The header does not count, so two rows are one record and there is nothing to sort. The
    // refused call leaves the sort column and direction untouched.
    EXPECT_FALSE(table.SortByColumn(1));
    EXPECT_EQ(table.SortColumn(), 0);
    EXPECT_TRUE(table.SortAscending());
}

TEST(RecordTableTest, ReorderRecordsTakesOnlyAnOrderOfEveryRecordOnce) {
    RecordTable table(1, 4);
    Fill(table, {{"h"}, {"a"}, {"b"}, {"c"}});
    table.SetCurrentCell(0, 2);
    // Each entry names the old row that goes to the next place from row 1 on: old row 3 ("c")
    // comes first, then 1 ("a"), then 2 ("b").
    table.ReorderRecords({3, 1, 2});
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"h"}, {"c"}, {"a"}, {"b"}}));
    // The index stays and does not follow its record: row 2 held "b" and now holds "a".
    EXPECT_EQ(table.Row(), 2);
    // A row twice, the header, a row outside or a short list is refused, and nothing moves.
    for (const std::vector<int>& bad : std::vector<std::vector<int>>{{1, 1, 2}, {0, 1, 2}, {1, 2, 4}, {1, 2}}) {
        // The whole list has to be checked before a row moves: {1, 2, 4} starts with two good rows
        // and fails only at 4, one past the last.
        EXPECT_THROW(table.ReorderRecords(bad), std::invalid_argument);
        EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"h"}, {"c"}, {"a"}, {"b"}}));
    }
}

TEST(RecordTableTest, FitColumnWidthsTakesTheWidestTextPlusNine) {
    RecordTable table;
    Fill(table, {{"name", "", ""}, {"abcdefgh", "", ""}, {"", "xy", ""}});
    table.FitColumnWidths(ByteCount);
    // The header counts like a record, though here "abcdefgh" (8) beats "name" (4). The last
    // column has no text and gets the margin alone, so fitting can go below the default 64.
    EXPECT_EQ(Widths(table), (std::vector<int>{8 + 9, 2 + 9, 9}));
}

TEST(RecordTableTest, EditingWidensAColumnButNeverNarrowsIt) {
    RecordTable table;
    table.SetCell(0, 1, std::string(100, 'x'));
    table.WidenColumnToTexts(0, ByteCount);
    // The margin here is 4, not the 9 that FitColumnWidths adds: 100 bytes give 104.
    EXPECT_EQ(table.ColWidth(0), 104);
    table.SetCell(0, 1, "x");
    table.WidenColumnToTexts(0, ByteCount);
    EXPECT_EQ(table.ColWidth(0), 104);
}

TEST(RecordTableTest, ObserverHearsEveryChange) {
    RecordTable table;
    std::vector<TableChange::Kind> heard;
    table.SetOnChanged([&](const TableChange& Change) { heard.push_back(Change.What); });
    unsigned long before = table.Revision();
    table.SetCell(1, 2, "x");
    table.InsertKey();
    table.SortByColumn(1);
    table.SetColWidth(0, 5);
    table.SetCurrentCell(1, 1);
    using K = TableChange::Kind;
    // One notice for each call, in call order. A sort is heard as Layout, while an inserted record
    // is heard as Structure.
    EXPECT_EQ(heard, (std::vector<K>{K::Cell, K::Structure, K::Layout, K::Widths, K::Current}));
    // Width and current cell changes raise the revision as well, not just changes to texts.
    EXPECT_EQ(table.Revision(), before + 5);

    RecordTable copy = table;  // a copy is no longer the view's table
    copy.SetCell(0, 1, "y");
    EXPECT_EQ(heard.size(), 5u);
}

// Random operations against a plain vector-of-vectors model: the compact row storage and the widths
// (held only as far as one was set) must agree.
TEST(RecordTableTest, AgreesWithAPlainModelUnderRandomOperations) {
    // The fixed seed repeats the same run, so a step number in a failure message can be reached
    // again.
    std::mt19937 random(12345);
    RecordTable table;
    std::vector<std::vector<std::string>> model(5, std::vector<std::string>(3));
    std::vector<int> widths(3, 64);
    // Count must be above zero. The callers keep to that because the model never has fewer than
    // one column and two rows.
    auto pick = [&](int Count) { return static_cast<int>(random() % static_cast<unsigned>(Count)); };
    // Empty, short and long texts make a cell's new text now longer, now shorter than the old one,
    // which moves its neighbours in a compact row.
    const std::vector<std::string> words{"", "a", "bb", "ccc\r\n", std::string(40, 'z'), "\"q\""};
    for (int step = 0; step < 4000; ++step) {
        // The sizes come from the model, so a table that went wrong cannot steer the next
        // operation.
        int cols = static_cast<int>(model[0].size());
        int rows = static_cast<int>(model.size());
        switch (pick(9)) {
            case 0:
            case 1: {
                int col = pick(cols), row = pick(rows);
                const std::string& word = words[pick(static_cast<int>(words.size()))];
                table.SetCell(col, row, word);
                model[row][col] = word;
                break;
            }
            case 2: {
                // The index may equal the column count, which adds the new column at the end.
                int at = pick(cols + 1);
                table.InsertColumnAt(at);
                for (auto& row : model) row.insert(row.begin() + at, "");
                widths.insert(widths.begin() + at, 64);
                break;
            }
            case 3: {
                int at = pick(cols);
                table.RemoveColumnAt(at);
                // The only column is emptied and set back to 64 instead of removed, as in the
                // table.
                if (cols == 1) {
                    for (auto& row : model) row[0].clear();
                    widths[0] = 64;
                } else {
                    for (auto& row : model) row.erase(row.begin() + at);
                    widths.erase(widths.begin() + at);
                }
                break;
            }
            case 4: {
                // Runs from 1 to the row count: never above the header, and at the top end after
                // the last row.
                int at = 1 + pick(rows);
                table.InsertRowAt(at);
                model.insert(model.begin() + at, std::vector<std::string>(cols));
                break;
            }
            case 5: {
                // Runs over the records only, 1 to the last row; with a single record left, the
                // model clears it instead of erasing it.
                int at = 1 + pick(rows - 1);
                table.RemoveRowAt(at);
                if (rows == 2)
                    for (auto& text : model[1]) text.clear();
                else
                    model.erase(model.begin() + at);
                break;
            }
            case 6: {
                int from = pick(cols), to = pick(cols);
                table.MoveColumn(from, to);
                for (auto& row : model) {
                    // A copy, because erasing would invalidate a reference to the text. After the
                    // erase the target index is at most the end of the row, so the insert is valid
                    // even for the last place.
                    std::string text = row[from];
                    row.erase(row.begin() + from);
                    row.insert(row.begin() + to, text);
                }
                int width = widths[from];
                widths.erase(widths.begin() + from);
                widths.insert(widths.begin() + to, width);
                break;
            }
            case 7: {
                // About a third of the picks set 64 outright, so a width set to the default is
                // tried as well as one never set.
                int col = pick(cols), width = pick(3) == 0 ? 64 : pick(200);
                table.SetColWidth(col, width);
                widths[col] = width;
                break;
            }
            case 8: {
                // Shrinks, keeps or grows the table by up to two columns. A column cut off and
                // grown again must come back empty and 64 wide.
                int count = 1 + pick(cols + 2);
                table.SetColCount(count);
                for (auto& row : model) row.resize(count);
                widths.resize(count, 64);
                break;
            }
        }
        // Comparing after each step makes a failure name the first step that went wrong.
        ASSERT_EQ(Texts(table), model) << "after step " << step;
        ASSERT_EQ(Widths(table), widths) << "after step " << step;
    }
}

// The rows a file's reader stores share their table's room: every way a row or a table is copied,
// moved, edited, reordered or replaced leaves each table with texts of its own (the sanitizer build
// tells a row that outlived the room it was cut from).
TEST(RecordTableTest, RowsReadFromAFileLiveAsLongAsTheirTable) {
    std::string text = "id,name,note\r\n";
    for (int record = 1; record <= 3000; ++record)
        text += std::to_string(record) + ",n" + std::to_string(record % 97) + "," + std::string(record % 40, 'x') + "\r\n";
    // Each call parses the text anew, so no two of these tables start from the same read.
    auto read = [&] {
        RecordTable table;
        table.KeepFileExtent();
        ReadTableText(table, text);
        return table;
    };
    RecordTable kept;
    {
        RecordTable first = read();
        kept = first;                   // a copy, its source ended below
        RecordTable moved = std::move(first);
        moved.SetCell(1, 5, "edited");  // the row leaves the shared room
        moved.SortByColumn(1);
    }
    // Record 5 reads "n5" since 5 % 97 is 5. The edit and the sort made in the other table must
    // not show here, even after that table is gone.
    EXPECT_EQ(kept.Cell(1, 5), "n5");
    // 3000 % 40 is 0, so the last record has an empty note.
    EXPECT_EQ(kept.Cell(2, 3000), std::string(0, 'x'));
    kept = read();  // replaced by a table of its own room, as File > Open does
    kept.SetColCount(2);
    kept.SortByColumn(1);
    kept.ReorderRecords([&] {
        std::vector<int> order;
        // Last row to first names each record once and leaves out the header, as ReorderRecords
        // demands.
        for (int row = kept.RowCount() - 1; row >= 1; --row) order.push_back(row);
        return order;
    }());
    // Column edits rebuild every row in its room or in a fresh arena: the texts are those of a table
    // whose rows were never read from a file.
    RecordTable built;
    // Filled cell by cell through SetCell from copied texts, so its rows never came from the
    // reader.
    Fill(built, Texts(read()));
    // The first table starts from a fresh read because it was cut and reordered above; the other
    // is assigned a copy of itself. Both then go through the same edits.
    for (RecordTable* table : {&kept, &built}) {
        *table = table == &kept ? read() : *table;
        // For record 7 the row 7, n7, xxxxxxx becomes 7, "", n7, xxxxxxx; the gap is filled with
        // "new", the id removed and "new" moved to the end. The column inserted at 3 is then cut
        // off again, which leaves n7, xxxxxxx, new.
        table->InsertColumnAt(1);
        table->SetCell(1, 7, "new");
        table->RemoveColumnAt(0);
        table->MoveColumn(0, 2);
        table->InsertColumnAt(3);
        table->SetColCount(3);
    }
    EXPECT_EQ(Texts(kept), Texts(built));
    // A table moved from reads anew into room of its own.
    RecordTable source = read();
    RecordTable taken = std::move(source);
    ReadTableText(source, text);  // NOLINT(bugprone-use-after-move): a moved-from table is an empty one
    // The second read must give the same texts and leave the table that took over the first rows
    // unharmed.
    EXPECT_EQ(Texts(source), Texts(taken));
    RecordTable again = read();
    const RecordTable& same = again;
    // Source and target are one object here, so an assignment that let go of its old rows before
    // copying would lose them.
    again = same;  // a table assigned to itself keeps its rows
    EXPECT_EQ(again.Cell(0, 3000), "3000");
    again.EmptyTable();
    EXPECT_EQ(again.RowCount(), 5);
    // Emptying the other table leaves this one with the three columns its edits ended on.
    EXPECT_EQ(kept.ColCount(), 3);
}

}  // namespace
}  // namespace vorn
