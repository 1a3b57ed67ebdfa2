// SPDX-License-Identifier: GPL-3.0-or-later
// The Record page's grid on its own: its rows, and what a running program reads and writes in it
// while the user may be typing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "table_grid/RecordGrid.h"

namespace {

class RecordGridTest : public ::testing::Test {
protected:
    RecordGridTest() : grid(model)
    {
        grid.resize(460, 300);
        grid.show();
    }

    QLineEdit* EditValue(int Row)
    {
        const QModelIndex Index = model.index(Row, 0);
        grid.setCurrentIndex(Index);
        grid.edit(Index);
        return qobject_cast<QLineEdit*>(grid.indexWidget(Index));
    }

    // A table with the fields name, price, note and a current record in row 2.
    static vorn::RecordTable Table()
    {
        vorn::RecordTable Table(3, 3);
        const char* Rows[3][3] = {{"name", "price", "note"}, {"apple", "1.5", ""}, {"pear", "2", "ripe"}};
        for (int Row = 0; Row < 3; ++Row)
            for (int Col = 0; Col < 3; ++Col)
                Table.SetCell(Col, Row, Rows[Row][Col]);
        Table.SetCurrentCell(0, 2);
        return Table;
    }

    TRecordPageModel model;
    TRecordGrid grid;
};

TEST_F(RecordGridTest, StartsWithFiveEmptyRowsBesideAFixedNameColumn)
{
    EXPECT_EQ(grid.FieldCount(), 5);
    for (int Row = 0; Row < 5; ++Row) {
        EXPECT_EQ(grid.FieldName(Row), QString());
        EXPECT_EQ(grid.FieldValue(Row), QString());
    }
    EXPECT_FALSE(grid.horizontalHeader()->isVisible());  // no fixed row
    EXPECT_TRUE(grid.verticalHeader()->isVisible());     // the name column, in header style
    EXPECT_EQ(grid.verticalHeader()->width(), 200);
    EXPECT_EQ(grid.ValueColWidth(), 200);
    EXPECT_EQ(grid.rowHeight(0), 21);
    EXPECT_EQ(model.columnCount(), 1);  // only the values are cells, so only they can be edited
}

TEST_F(RecordGridTest, EditCopiesTheHeaderAndTheCurrentRecordAndFillsTheGrid)
{
    grid.Edit(Table());
    ASSERT_EQ(grid.FieldCount(), 3);
    EXPECT_EQ(grid.FieldName(1), "price");
    EXPECT_EQ(grid.FieldValue(1), "2");
    EXPECT_EQ(grid.FieldValue(2), "ripe");
    EXPECT_EQ(grid.ValueColWidth(), grid.contentsRect().width() - 200);

    grid.resize(600, 300);  // the value column fills the grid only on Edit
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.ValueColWidth(), 460 - 2 * grid.frameWidth() - 200);
}

TEST_F(RecordGridTest, ReadingAValueTakesOverWhatIsBeingTypedAndLeavesTheEditorAsItWas)
{
    grid.Edit(Table());
    QLineEdit* Editor = EditValue(1);
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, "3.25");
    Editor->setCursorPosition(1);
    EXPECT_EQ(grid.FieldValue(1), "3.25");
    EXPECT_EQ(model.Page().Value(1), "3.25");
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(Editor->cursorPosition(), 1);
    EXPECT_EQ(grid.FieldValue(2), "ripe");  // other rows are read as they stand
}

TEST_F(RecordGridTest, WritingAValueShowsInTheCellAndInAnEditorOpenOnIt)
{
    grid.Edit(Table());
    grid.SetFieldValue(2, "12.5");
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "12.5");
    QLineEdit* Editor = EditValue(0);
    ASSERT_NE(Editor, nullptr);
    grid.SetFieldValue(0, "written");
    EXPECT_EQ(Editor->text(), "written");
    EXPECT_EQ(grid.FieldValue(0), "written");
}

TEST_F(RecordGridTest, FinishEditingKeepsTheTypedValue)
{
    grid.Edit(Table());
    QLineEdit* Editor = EditValue(2);
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, "green");
    grid.FinishEditing();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(model.Page().Value(2), "green");
}

}  // namespace
