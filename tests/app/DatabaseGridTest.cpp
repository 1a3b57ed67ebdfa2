// SPDX-License-Identifier: GPL-3.0-or-later
// The record table's grid on its own: what it shows, and what the user's keys, clicks and drags do
// to the table under it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "DatabaseGridDriver.h"
#include "table_grid/CellAlignment.h"

namespace {

namespace driver = database_grid_driver;

using driver::TRecordingOpener;

// Fills a record table, drives the grid that shows it with clicks, drags and keys, and then checks
// the table, the model and the view against each other. The fixture's model holds the table and
// the grid displays that model, so a change made on either side has to show up on the other. Two
// row counts are in play: the table counts the field names as row 0, while the model leaves them
// out, so table row 2 is model row 1. The fixture's helpers take the column first and the table's
// row second, whereas model.index takes the model's row first. The last two tests need no grid and
// check the text measurement alone.
std::string Text(std::string_view View)
{
    return std::string(View);
}

class DatabaseGridTest : public ::testing::Test {
protected:
    DatabaseGridTest() : grid(model)
    {
        // The opener collects the addresses in a list, so clicks on links in these tests start
        // nothing on the desktop.
        grid.SetLinkOpener(opener);
        grid.resize(500, 300);
        // Clicks are aimed at cell positions in the viewport, so the grid must be shown and large
        // enough for the cells used. At 64 by 21 pixels per cell, seven columns and well over five
        // records fit.
        grid.show();
    }

    vorn::RecordTable& Table() { return model.Table(); }

    // Fills the table with Rows (the first is the header row), growing it as needed.
    void Fill(const std::vector<std::vector<std::string>>& Rows)
    {
        // This has to be a named variable: it then lives until Fill returns and spans all the
        // changes below, while a temporary would end with this line.
        THeldBackUpdates Held(model);
        // The row count is set exactly, so records left from an earlier, longer Fill disappear.
        Table().SetRowCount(static_cast<int>(Rows.size()));
        for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row) {
            // Columns are only ever added here. A new table already has three, so shorter rows
            // leave the remaining columns standing, and cells that Rows does not mention are not
            // written.
            if (static_cast<int>(Rows[Row].size()) > Table().ColCount())
                Table().SetColCount(static_cast<int>(Rows[Row].size()));
            for (int Col = 0; Col < static_cast<int>(Rows[Row].size()); ++Col)
                Table().SetCell(Col, Row, Rows[Row][Col]);
        }
    }

    std::vector<std::string> Column(int Col) { return driver::ColumnTexts(Table(), Col); }
    // Row is the table's row, from 1 for the first record; the driver subtracts 1 for the model.
    // Row 0 has no cell in the view, so use ClickHeader for it.
    QPoint CellCentre(int Col, int Row) { return driver::CellCentre(grid, Col, Row); }
    void ClickCell(int Col, int Row, Qt::MouseButton Button = Qt::LeftButton)
    {
        driver::ClickCell(grid, Col, Row, Button);
    }
    void ClickHeader(int Col) { driver::ClickHeader(grid, Col); }
    void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) { QTest::keyClick(&grid, Key, Modifiers); }
    QLineEdit* EditCell(int Col, int Row) { return driver::EditCell(grid, Col, Row); }
    static void Confirm(QLineEdit* Editor) { driver::Confirm(Editor); }

    // Declared before the grid because members are built in this order and destroyed in reverse:
    // the model exists when the grid's constructor takes it and is still there when the grid goes.
    TRecordTableModel model;
    TDatabaseGrid grid;
    TRecordingOpener opener;
};

TEST_F(DatabaseGridTest, ShowsRecordsUnderTheFieldNamesWithoutACopy)
{
    Fill({{"name", "price"}, {"apple", "1.5"}, {"pear", "2"}});
    EXPECT_EQ(model.rowCount(), 2);
    // The rows filled in have two fields, but the table keeps the three columns it started with.
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "price");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "pear");

    // A change in the table is seen at once: the model reads the table's own cells.
    Table().SetCell(0, 2, "quince");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "quince");
    Table().SetFieldName(0, "fruit");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "fruit");

    // A cell is drawn on one line; editing gets the text as it is.
    Table().SetCell(1, 1, "two\r\nlines\nand\rmore");
    // The pair \r\n becomes one blank, not two, and a lone \n or \r becomes one as well.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "two lines and more");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "two\r\nlines\nand\rmore");

    // Edits go into the table; the header row has no cell in the view, so it cannot be edited in place.
    EXPECT_TRUE(model.setData(model.index(0, 1), "1.75"));
    // Model row 0 is table row 1, so the edit lands in the first record and the field name above
    // it stays.
    EXPECT_EQ(Text(Table().Cell(1, 1)), "1.75");
    EXPECT_EQ(Text(Table().FieldName(1)), "price");
}

TEST_F(DatabaseGridTest, NumbersStandToTheRightAndTextsToTheLeft) {
    Fill({{"name", "price", "code"}, {"apple", "1.5", "12a"}, {"pear", " -2,25e3 ", ""}});
    // The role also carries vertical alignment bits; the mask removes them so that only left or
    // right is compared.
    const auto alignment = [&](int Row, int Col) {
        return Qt::Alignment(model.data(model.index(Row, Col), Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0, 0), Qt::AlignLeft);
    EXPECT_EQ(alignment(0, 1), Qt::AlignRight);
    // Blanks around the number, a sign, a decimal comma and an exponent together still count as a
    // number.
    EXPECT_EQ(alignment(1, 1), Qt::AlignRight);
    EXPECT_EQ(alignment(0, 2), Qt::AlignLeft);
    EXPECT_EQ(alignment(1, 2), Qt::AlignLeft);
    // At least one digit is needed, "-." has none, and only one decimal mark is allowed, so "1,5,"
    // fails. In the second list "+.5" and "3." pass with digits on just one side of the mark.
    for (const char* text : {"", "+", "-.", "1e", "1.2.3", "e5", "1,5,", "0x10", "1 2", "Inf"})
        EXPECT_FALSE(LooksLikeNumber(QString::fromLatin1(text))) << text;
    for (const char* text : {"0", "-7", "+.5", "3.", "1,5", "1E-9", " 42 "})
        EXPECT_TRUE(LooksLikeNumber(QString::fromLatin1(text))) << text;
}

TEST_F(DatabaseGridTest, HasTheRecordTablesLook)
{
    EXPECT_FALSE(grid.verticalHeader()->isVisible());  // no fixed column
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());  // the fixed header row
    EXPECT_EQ(grid.horizontalHeader()->height(), 21);
    EXPECT_EQ(grid.rowHeight(0), 21);
    // Later tests build on this default width: it is the 64 they expect for columns nobody has
    // widened.
    EXPECT_EQ(grid.columnWidth(0), 64);
    EXPECT_TRUE(grid.showGrid());
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_TRUE(grid.tabKeyNavigation());
    EXPECT_TRUE(grid.horizontalHeader()->sectionsMovable());
}

TEST_F(DatabaseGridTest, KeepsTheCurrentCellInStepWithTheTable)
{
    // Nothing is filled in here, so this relies on a new table having at least three columns and
    // three records.
    ClickCell(2, 3);
    EXPECT_EQ(Table().Col(), 2);
    EXPECT_EQ(Table().Row(), 3);

    Table().SetCurrentCell(1, 2);
    // Column 1, table row 2 is model.index(1, 1): the row loses the header, and the order of the
    // arguments is swapped.
    EXPECT_EQ(grid.currentIndex(), model.index(1, 1));

    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Table().Col(), 2);
    EXPECT_EQ(Table().Row(), 2);
    PressKey(Qt::Key_Tab);  // past the last column: the first cell of the next record
    EXPECT_EQ(Table().Col(), 0);
    EXPECT_EQ(Table().Row(), 3);
}

TEST_F(DatabaseGridTest, FollowsTheTablesColumnWidthsAndPassesDraggedWidthsOn)
{
    // A width this small gets through only if the header's minimum section size does not raise it.
    Table().SetColWidth(1, 9);
    EXPECT_EQ(grid.columnWidth(1), 9);
    grid.horizontalHeader()->resizeSection(2, 120);  // as a drag of the section's edge does
    EXPECT_EQ(Table().ColWidth(2), 120);
    // Adding a column must not reset the widths set above; only the new column starts at 64.
    Table().AppendColumn();
    EXPECT_EQ(grid.columnWidth(1), 9);
    EXPECT_EQ(grid.columnWidth(2), 120);
    EXPECT_EQ(grid.columnWidth(3), 64);
}

TEST_F(DatabaseGridTest, InsertAndDeleteKeysChangeRecords)
{
    // Each case starts with record "b" current in table row 2. The row number stays 2 throughout,
    // but the record behind it changes: after Insert it is the new empty one, after Delete it is
    // "c", which moved up.
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::vector<std::string> Column0;  // header first
        int CurrentRow;
    };
    const std::vector<Case> Cases = {
        {"Insert puts an empty record before the current one", Qt::Key_Insert, {}, {"h", "a", "", "b", "c"}, 2},
        {"Insert with Ctrl does nothing", Qt::Key_Insert, Qt::ControlModifier, {"h", "a", "b", "c"}, 2},
        {"Insert with Shift does nothing", Qt::Key_Insert, Qt::ShiftModifier, {"h", "a", "b", "c"}, 2},
        {"Delete removes the current record", Qt::Key_Delete, {}, {"h", "a", "c"}, 2},
        {"Ctrl+Delete removes it too", Qt::Key_Delete, Qt::ControlModifier, {"h", "a", "c"}, 2},
        {"Shift+Delete removes it too", Qt::Key_Delete, Qt::ShiftModifier, {"h", "a", "c"}, 2},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        // Refilling restores four rows, whatever the case before has inserted or deleted.
        Fill({{"h"}, {"a"}, {"b"}, {"c"}});
        ClickCell(0, 2);
        PressKey(Row.Key, Row.Modifiers);
        EXPECT_EQ(Column(0), Row.Column0);
        EXPECT_EQ(Table().Row(), Row.CurrentRow);
        // The view counts without the header row, so 1 is added to compare it with the table's
        // row.
        EXPECT_EQ(grid.currentIndex().row() + 1, Row.CurrentRow);
        EXPECT_EQ(model.rowCount(), Table().RecordCount());
    }
}

TEST_F(DatabaseGridTest, DeleteOnTheLastRecordRemovesItAndOnTheOnlyOneEmptiesIt)
{
    Fill({{"h"}, {"a"}, {"b"}});
    ClickCell(0, 2);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"h", "a"}));
    EXPECT_EQ(Table().Row(), 1);  // the current row fell off the end: the last row is current
    PressKey(Qt::Key_Delete);
    // The row itself stays and only its cell is emptied, so the table keeps one record under its
    // field names.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"h", ""}));
    EXPECT_EQ(Text(Table().FieldName(0)), "h");
}

TEST_F(DatabaseGridTest, KeysTypedIntoACellEditItInsteadOfChangingRecords)
{
    Fill({{"h"}, {"a"}, {"b"}});
    QLineEdit* Editor = EditCell(0, 1);
    ASSERT_NE(Editor, nullptr);
    // Typing replaces the old "a", which leaves "xyz". Home and Delete then take away the x,
    // giving "yz", and both records are still there, so Delete acted on the text and not on the
    // record.
    QTest::keyClicks(Editor, "xyz");
    QTest::keyClick(Editor, Qt::Key_Home);
    QTest::keyClick(Editor, Qt::Key_Delete);
    Confirm(Editor);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"h", "yz", "b"}));
}

TEST_F(DatabaseGridTest, EditingACellWithLineBreaksKeepsThem)
{
    Fill({{"h"}, {"two\r\nlines"}});
    QLineEdit* Editor = EditCell(0, 1);
    ASSERT_NE(Editor, nullptr);
    // End drops any selection and goes behind the last character, so the "!" is appended and does
    // not replace the text.
    QTest::keyClick(Editor, Qt::Key_End);
    QTest::keyClicks(Editor, "!");
    Confirm(Editor);
    EXPECT_EQ(Text(Table().Cell(0, 1)), "two\r\nlines!");
}

TEST_F(DatabaseGridTest, ColumnWidensWhileTypingButNeverNarrows)
{
    Fill({{"f", "g"}, {"", "x"}, {"", ""}});
    const TDatabaseTextWidth Measure = grid.TextWidth();
    QLineEdit* Editor = EditCell(0, 1);
    ASSERT_NE(Editor, nullptr);
    const QString Long = QStringLiteral("a rather long text typed into the cell");
    // The width is checked after each key, because the column has to grow during typing and not
    // just when the text is confirmed.
    for (int Length = 1; Length <= Long.size(); ++Length) {
        QTest::keyClick(Editor, Long[Length - 1].toLatin1());
        // The column needs the text's width plus 4 pixels and never less than its present 64: a
        // text of 60 pixels still fits, one of 61 widens the column to 65.
        const int Wanted = Measure(Long.left(Length)) + 4;
        ASSERT_EQ(Table().ColWidth(0), std::max(64, Wanted)) << "after " << Length << " keys";
    }
    const int Widest = Table().ColWidth(0);
    EXPECT_EQ(grid.columnWidth(0), Widest);
    // Replacing the long text with a short one must leave the width at its highest value, also
    // after the text is confirmed.
    QTest::keyClick(Editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Editor, Qt::Key_Backspace);
    QTest::keyClicks(Editor, "ab");
    EXPECT_EQ(Table().ColWidth(0), Widest);
    Confirm(Editor);
    EXPECT_EQ(Text(Table().Cell(0, 1)), "ab");
    EXPECT_EQ(Table().ColWidth(1), 64);  // the other columns stay as they were
}

TEST_F(DatabaseGridTest, WideningMeasuresTheWidestOtherTextOfTheColumnHeaderIncluded)
{
    const std::string LongName = "a field name much wider than the column";
    Fill({{LongName}, {"short"}, {""}});
    const TDatabaseTextWidth Measure = grid.TextWidth();
    QLineEdit* Editor = EditCell(0, 2);
    ASSERT_NE(Editor, nullptr);
    // A single x needs no wider column. Typing it triggers the measurement, and the field name in
    // the header row then decides the width.
    QTest::keyClicks(Editor, "x");
    EXPECT_EQ(Table().ColWidth(0), Measure(LongName) + 4);
}

TEST_F(DatabaseGridTest, CommitPendingEditTakesOverTheTypedTextAndKeepsEditing)
{
    Fill({{"h"}, {"a"}});
    QLineEdit* Editor = EditCell(0, 1);
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, "typed");
    // Typing left the cursor at 5; moving it to 2 makes it noticeable if taking over the text were
    // to reset the editor.
    Editor->setCursorPosition(2);
    // Typed text stays in the editor until it is taken over, so the table still has the old value
    // at this point.
    EXPECT_EQ(Text(Table().Cell(0, 1)), "a");
    grid.CommitPendingEdit();
    EXPECT_EQ(Text(Table().Cell(0, 1)), "typed");
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(Editor->cursorPosition(), 2);
    grid.FinishEditing();
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(DatabaseGridTest, HeaderClickSortsAndShowsTheDirection)
{
    Fill({{"n", "name"}, {"2", "b"}, {"10", "C"}, {"1", "a"}});
    // Makes table row 2 current, so that the checks below can tell a row index that stays from one
    // that follows its record.
    ClickCell(0, 2);
    QHeaderView* Header = grid.horizontalHeader();
    EXPECT_FALSE(Header->isSortIndicatorShown());

    ClickHeader(1);  // a new sort column sorts ascending, by bytes: capitals first
    EXPECT_EQ(Column(1), (std::vector<std::string>{"name", "C", "a", "b"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "10", "1", "2"}));  // whole records move
    EXPECT_TRUE(Header->isSortIndicatorShown());
    EXPECT_EQ(Header->sortIndicatorSection(), 1);
    EXPECT_EQ(Header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Row 2 held the record "10" before the sort and holds "1" after it; the current row does not
    // travel with its record.
    EXPECT_EQ(Table().Row(), 2);  // the current row index stays
    EXPECT_EQ(grid.currentIndex(), model.index(1, 0));

    ClickHeader(1);  // the sort column again: the direction flips
    EXPECT_EQ(Column(1), (std::vector<std::string>{"name", "b", "a", "C"}));
    EXPECT_EQ(Header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Compared as texts, "10" comes before "2"; by value the order would be 1, 2, 10. Changing to
    // another column also starts again with ascending order, although the last sort was
    // descending.
    ClickHeader(0);  // texts, not numbers
    EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "1", "10", "2"}));
    EXPECT_EQ(Header->sortIndicatorSection(), 0);
    EXPECT_EQ(Header->sortIndicatorOrder(), Qt::AscendingOrder);
    // A header click neither selects the column nor moves the current cell.
    EXPECT_EQ(grid.currentIndex(), model.index(1, 0));
    // Just the current cell is selected; a selected column would give one index per record.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1);
}

TEST_F(DatabaseGridTest, FirstClickOnTheFirstColumnSortsDescending)
{
    // The table starts with column 0 as its sort column, ascending, so a click there flips it.
    Fill({{"n"}, {"b"}, {"c"}, {"a"}});
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "c", "b", "a"}));
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(DatabaseGridTest, HeaderClickWithOneRecordDoesNotSort)
{
    Fill({{"name"}, {"b"}});
    ClickHeader(0);
    ClickHeader(0);
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
    // With a single record the clicks leave the table's sort state at its starting values, column
    // 0 ascending.
    EXPECT_EQ(Table().SortColumn(), 0);
    EXPECT_TRUE(Table().SortAscending());
}

TEST_F(DatabaseGridTest, DraggingAHeaderMovesTheColumnWithItsCellsAndWidth)
{
    Fill({{"a", "b", "c"}, {"a1", "b1", "c1"}});
    // The odd width marks column "a", so the checks can see the width travel together with the
    // cells.
    Table().SetColWidth(0, 80);
    // The columns begin at 0, 80 and 144 pixels, so the drag runs from x = 10 to 144 + 64 - 5 =
    // 203, near the far edge of the last one.
    driver::DragHeader(grid, 0, 2);

    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "b1"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"a", "a1"}));
    EXPECT_EQ(Table().ColWidth(2), 80);
    EXPECT_EQ(grid.columnWidth(2), 80);
    EXPECT_EQ(grid.columnWidth(0), 64);
    // The view shows the table's order: no column is left displaced on screen.
    QHeaderView* Header = grid.horizontalHeader();
    // Moving a header section changes only the view's order. The move has to end up in the table
    // and the header has to return to its plain order, otherwise the columns would appear moved
    // twice.
    for (int Col = 0; Col < 3; ++Col)
        EXPECT_EQ(Header->visualIndex(Col), Col);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "a");
    EXPECT_FALSE(Header->isSortIndicatorShown());  // a drag is not a click
}

TEST_F(DatabaseGridTest, ClickOnALinkCellSelectsItAndOpensOnlyWebAndMailAddresses)
{
    Fill({{"link"}, {"https://example.org/page?q=1"}, {"mailto:someone@example.org"}, {"file:///etc/passwd"},
          {"see http://example.org"}, {"plain text"}});
    ClickCell(0, 1);
    ClickCell(0, 2);
    ClickCell(0, 3);
    ClickCell(0, 4);
    ClickCell(0, 5);
    EXPECT_EQ(opener.Opened,
              (std::vector<QString>{"https://example.org/page?q=1", "mailto:someone@example.org"}));
    // The last click was on plain text, which opens nothing but still makes its cell current.
    EXPECT_EQ(Table().Row(), 5);

    ClickCell(0, 1, Qt::RightButton);
    EXPECT_EQ(opener.Opened.size(), 2u);  // only a left click opens
}

// A link too long to pass to the desktop is not opened, and the user is told why.
TEST_F(DatabaseGridTest, AClickOnATooLongLinkGivesTheReasonAndOpensNothing)
{
    const std::string Longest = "https://example.org/" + std::string(MaxLinkLength - 20, 'a');
    Fill({{"link"}, {Longest + "a"}, {Longest}});
    std::vector<QString> Reasons;
    QObject::connect(&grid, &TDatabaseGrid::LinkRefused, [&](const QString& Reason) { Reasons.push_back(Reason); });
    ClickCell(0, 1);
    EXPECT_TRUE(opener.Opened.empty());
    ASSERT_EQ(Reasons.size(), 1u);
    EXPECT_EQ(Reasons[0], QStringLiteral("The link is not opened: it is longer than 8192 characters."));
    // A link of exactly the greatest length still opens and adds no further reason: the limit
    // itself is allowed.
    ClickCell(0, 2);
    EXPECT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(Reasons.size(), 1u);
}

TEST_F(DatabaseGridTest, LinkCellsShowAHandAndAreDrawnInBlue)
{
    Fill({{"link", "other"}, {"http://example.org", "example.org"}});
    QTest::mouseMove(grid.viewport(), CellCentre(0, 1));
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // "example.org" has no scheme in front, so it is not treated as a link.
    QTest::mouseMove(grid.viewport(), CellCentre(1, 1));
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::ArrowCursor);

    // This is the third column, which exists although Fill gave only two, and it lies outside both
    // cells examined below.
    grid.setCurrentIndex(model.index(0, 2));  // neither cell selected, so neither is highlighted
    // The viewport is grabbed, not the whole grid, because visualRect gives viewport coordinates;
    // at a device pixel ratio of 1 they are the image's pixels.
    const QImage Shot = grid.viewport()->grab().toImage();
    // Only pure blue counts. Smoothed edges of the letters have mixed colours and are left out,
    // which is why a small number is enough as proof.
    auto BluePixels = [&Shot](const QRect& Cell) {
        int Count = 0;
        for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
            for (int X = Cell.left(); X <= Cell.right(); ++X)
                if (Shot.pixelColor(X, Y) == QColor(Qt::blue))
                    ++Count;
        return Count;
    };
    EXPECT_GT(BluePixels(grid.visualRect(model.index(0, 0))), 10);
    EXPECT_EQ(BluePixels(grid.visualRect(model.index(0, 1))), 0);
}

TEST(DatabaseTextWidth, AddedUpAdvancesEqualTheFontsOwnLayout)
{
    // Adding up single advances can go wrong where neighbouring letters affect each other, so
    // there are kerning pairs ("WAVE To") and possible ligatures ("fi ff ffl"), besides a tab and
    // letters outside ASCII.
    const char* Texts[] = {"", "a", "WAVE To", "1234567890.25", "The quick brown fox jumps over the lazy dog",
                           "iiiiiiiiii", "MMMMMMMM", "a,b;\"c\"|d#e", "Straße ÄÖÜ", "tab\there", "fi ff ffl"};
    QFont WindowFont(QStringLiteral("MS Sans Serif"));
    WindowFont.setPixelSize(13);
    QFont Sans(QStringLiteral("Liberation Sans"));
    Sans.setPointSize(11);
    QFont Serif(QStringLiteral("DejaVu Serif"));
    Serif.setPixelSize(17);
    for (const QFont& Font : {WindowFont, Sans, Serif, QApplication::font()}) {
        SCOPED_TRACE(Font.toString().toStdString());
        const TDatabaseTextWidth Measure(Font);
        // The reference uses the font that RegularStyle returns, not Font itself; the two could
        // give different widths.
        const QFontMetrics Layout(TDatabaseTextWidth::RegularStyle(Font));
        for (const char* Text : Texts) {
            SCOPED_TRACE(Text);
            // The measure takes both QString and string_view, so the conversion is written out to
            // choose the one for UTF-8 bytes.
            EXPECT_EQ(Measure(std::string_view(Text)), Layout.horizontalAdvance(QString::fromUtf8(Text)));
        }
        // Long texts: plain ones are added up whole; others are laid out in pieces of 4096 characters,
        // each rounded to whole pixels.
        const std::string Plain(20000, 'w');
        EXPECT_EQ(Measure(std::string_view(Plain)), Layout.horizontalAdvance(QString::fromStdString(Plain)));
        std::string Umlauts;
        for (int Count = 0; Count < 9000; ++Count)
            Umlauts += "\xc3\xa4";
        // 9000 characters make three pieces (4096, 4096 and 808). With the reference that is four
        // roundings of up to half a pixel, hence the 2 allowed.
        EXPECT_NEAR(Measure(std::string_view(Umlauts)), Layout.horizontalAdvance(QString::fromStdString(Umlauts)), 2);
    }
}

TEST(DatabaseTextWidth, WidthsStopAtTheLimit)
{
    const TDatabaseTextWidth Measure(QApplication::font(), 500);
    // The result is exactly the limit, however far the text would go beyond it.
    EXPECT_EQ(Measure(std::string_view(std::string(10000, 'm'))), 500);
    std::string Umlauts;
    for (int Count = 0; Count < 50000; ++Count)
        Umlauts += "\xc3\xa4";
    // The limit also holds for text outside ASCII that is far longer than one piece of 4096
    // characters.
    EXPECT_EQ(Measure(std::string_view(Umlauts)), 500);
    // Short text stays below the limit, so 500 is a cap and not a fixed result.
    EXPECT_LT(Measure(std::string_view("m")), 500);
}

}  // namespace
