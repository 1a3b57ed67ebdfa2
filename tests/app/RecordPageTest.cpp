// SPDX-License-Identifier: GPL-3.0-or-later
// The Record page in the real window: Record > Edit, OK and Cancel, and programs reading and
// writing the page with GET and SET.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "DatabaseGridDriver.h"
#include "table_grid/RecordGrid.h"
#include "WindowFixture.h"

namespace {

namespace driver = database_grid_driver;
using Texts = std::vector<std::string>;

// Drives the Record page through the window's actions, buttons and keys and checks it against the
// record table. A typical test loads a CSV with Open, makes a record current with ClickCell,
// copies it to the page through editRecordAction, changes values and clicks OK to write them back.
// The page keeps its own copy, so the table stays as it was until OK. Table columns become page
// rows counted from 0, while table row 0 holds the field names and the first record is row 1.
class RecordPageTest : public WindowFixture {
protected:
    void SetUp() override
    {
        Create();
        window->show();
    }

    TDatabaseGrid& Base() { return DatabaseGrid(); }
    vorn::RecordTable& Table() { return Base().Table(); }
    TRecordGrid& Record() { return RecordGrid(); }

    void Open(const QByteArray& Bytes)
    {
        const QString Path = PathInFolder(QStringLiteral("data.csv"));
        WriteFile(Path, Bytes);
        dialogs->FileAnswers.push_back(Path);
        Trigger("openTableAction");
    }

    QStringList Names()
    {
        QStringList Names;
        for (int Row = 0; Row < Record().FieldCount(); ++Row)
            Names << Record().FieldName(Row);
        return Names;
    }

    QStringList Values()
    {
        QStringList Values;
        for (int Row = 0; Row < Record().FieldCount(); ++Row)
            Values << Record().FieldValue(Row);
        return Values;
    }

    Texts Row(int Row)
    {
        Texts Cells;
        for (int Col = 0; Col < Table().ColCount(); ++Col)
            Cells.emplace_back(Table().Cell(Col, Row));
        return Cells;
    }

    // Leaves the editor open, so a test can check what happens before the text is confirmed. Row
    // is the field's number from 0. The result is null when no line edit came up there, so callers
    // check it.
    QLineEdit* EditValue(int Row)
    {
        const QModelIndex Index = Record().model()->index(Row, 0);
        Record().setCurrentIndex(Index);
        Record().edit(Index);
        return qobject_cast<QLineEdit*>(Record().indexWidget(Index));
    }

    // Selecting all first makes the typed text replace the old value. The assertion leaves only
    // this helper on failure, so the calling test still runs on.
    void TypeValue(int Row, const char* Text)
    {
        QLineEdit* Editor = EditValue(Row);
        ASSERT_NE(Editor, nullptr);
        Editor->selectAll();
        QTest::keyClicks(Editor, Text);
        driver::Confirm(Editor);
    }

    // The first line becomes the field names, apple and pear become table rows 1 and 2. Apple's
    // note is empty, which lets the tests see an empty value copied and written back.
    static constexpr const char* Fruit = "name,price,note\r\napple,1.5,\r\npear,12,ripe\r\n";
};

TEST_F(RecordPageTest, HasItsGridAboveAPanelWithTheTwoButtons)
{
    EXPECT_EQ(Record().parentWidget(), &RecordPage());
    EXPECT_EQ(Record().FieldCount(), 5);
    EXPECT_EQ(Names(), QStringList(5, QString()));
    ShowActive();
    Trigger("editRecordAction");
    QApplication::processEvents();
    auto& ok = Child<QPushButton>("okButton");
    auto& cancel = Child<QPushButton>("cancelButton");
    EXPECT_EQ(ok.text(), "OK");
    EXPECT_EQ(cancel.text(), "Cancel");
    // Real buttons, framed, under the grid, in the order the desktop's dialogs use.
    EXPECT_FALSE(ok.isFlat());
    EXPECT_FALSE(cancel.isFlat());
    const QWidget& panel = Child<QWidget>("buttonPanel");
    EXPECT_GE(panel.geometry().top(), Record().geometry().bottom());
    EXPECT_TRUE(panel.rect().contains(QRect(ok.mapTo(&panel, QPoint(0, 0)), ok.size())));
    EXPECT_TRUE(panel.rect().contains(QRect(cancel.mapTo(&panel, QPoint(0, 0)), cancel.size())));
    // The expected order comes from the running style: Windows and KDE layouts put OK left of
    // Cancel, others such as GNOME the other way round. mapTo gives both positions in the panel's
    // coordinates.
    const int layout = ok.style()->styleHint(QStyle::SH_DialogButtonLayout);
    const bool okFirst = layout == QDialogButtonBox::WinLayout || layout == QDialogButtonBox::KdeLayout;
    EXPECT_EQ(ok.mapTo(&panel, QPoint(0, 0)).x() < cancel.mapTo(&panel, QPoint(0, 0)).x(), okFirst);
}

TEST_F(RecordPageTest, EditOnAFreshTableGivesThreeEmptyFields)
{
    Trigger("editRecordAction");
    EXPECT_EQ(Pages().currentWidget(), &RecordPage());
    EXPECT_EQ(Names(), QStringList(3, QString()));
    EXPECT_EQ(Values(), QStringList(3, QString()));
}

TEST_F(RecordPageTest, EditCopiesTheFieldNamesAndTheCurrentRecordFromAnyPage)
{
    ShowActive();
    Open(Fruit);
    driver::ClickCell(Base(), 1, 2);
    // F2 is pressed with the Program page in front, so it has to work as a window-wide command;
    // the record still comes from the table's current row 2.
    Pages().setCurrentWidget(&ProgramPage());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(Pages().currentWidget(), &RecordPage());
    EXPECT_EQ(Names(), (QStringList{"name", "price", "note"}));
    EXPECT_EQ(Values(), (QStringList{"pear", "12", "ripe"}));
    // The value column fills the grid beside the 200-pixel name column.
    EXPECT_EQ(Record().ValueColWidth(), Record().contentsRect().width() - 200);
    EXPECT_GT(Record().ValueColWidth(), 200);

    // F2 in the record table is Record > Edit too, not the grid's own edit key.
    Pages().setCurrentWidget(&DatabasePage());
    Base().setFocus();
    driver::ClickCell(Base(), 0, 1);
    QTest::keyClick(&Base(), Qt::Key_F2);
    EXPECT_EQ(Pages().currentWidget(), &RecordPage());
    EXPECT_EQ(Values(), (QStringList{"apple", "1.5", ""}));
    EXPECT_FALSE(Base().IsEditing());
}

TEST_F(RecordPageTest, CancelKeepsTheEditedValueUntilALaterOk)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 1);
    Trigger("editRecordAction");
    TypeValue(1, "2.25");
    Child<QAbstractButton>("cancelButton").click();
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(Row(1), (Texts{"apple", "1.5", ""}));

    // Switching pages directly does not go through Edit, so the record is not copied again and the
    // 2.25 typed before Cancel is still there for OK.
    Pages().setCurrentWidget(&RecordPage());  // back by its tab
    EXPECT_EQ(Values(), (QStringList{"apple", "2.25", ""}));
    Child<QAbstractButton>("okButton").click();
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(Row(1), (Texts{"apple", "2.25", ""}));
}

TEST_F(RecordPageTest, OkWritesIntoTheRowCurrentAtThatMomentAndFitsTheColumns)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 1);
    Trigger("editRecordAction");
    TypeValue(0, "plum");
    Pages().setCurrentWidget(&DatabasePage());
    // OK uses the row current when it is clicked, so moving from row 1 to row 3 redirects the
    // write. Row 3 receives the whole page: the typed plum and the 1.5 copied from apple.
    driver::ClickCell(Base(), 2, 3);  // the empty record
    Pages().setCurrentWidget(&RecordPage());
    Child<QAbstractButton>("okButton").click();
    EXPECT_EQ(Row(1), (Texts{"apple", "1.5", ""}));
    EXPECT_EQ(Row(3), (Texts{"plum", "1.5", ""}));
    const TDatabaseTextWidth Measure = Base().TextWidth();
    // The widest text in column 1 is its heading, price, so that sets the fitted width, and the
    // grid must show the width the table stores.
    EXPECT_EQ(Table().ColWidth(1), Measure(std::string_view("price")) + 9);
    EXPECT_EQ(Base().columnWidth(1), Table().ColWidth(1));
}

TEST_F(RecordPageTest, OkWritesOnlyAsFarAsBothThePageAndTheTableReach)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 2);
    Trigger("editRecordAction");
    Trigger("appendColumnAction");  // a column the page has no row for
    Table().SetCell(3, 2, "kept");
    TypeValue(2, "soft");
    Child<QAbstractButton>("okButton").click();
    // Three page rows meet four columns, so OK writes columns 0 to 2 and leaves the text in column
    // 3 alone, though its width is still fitted.
    EXPECT_EQ(Row(2), (Texts{"pear", "12", "soft", "kept"}));
    EXPECT_EQ(Table().ColWidth(3), Base().TextWidth()(std::string_view("kept")) + 9);

    Trigger("editRecordAction");
    EXPECT_EQ(Record().FieldCount(), 4);
    Trigger("deleteColumnAction");  // the current column, the last: the page now has a row too many
    Trigger("deleteColumnAction");
    // Now four page rows meet two columns: only quince and 12 have a cell to go to, and the write
    // ends there.
    TypeValue(0, "quince");
    Child<QAbstractButton>("okButton").click();
    EXPECT_EQ(Row(2), (Texts{"quince", "12"}));
}

TEST_F(RecordPageTest, OkTakesOverAValueStillBeingTyped)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 1);
    Trigger("editRecordAction");
    QLineEdit* Editor = EditValue(1);
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, "9.5");
    Child<QAbstractButton>("okButton").click();  // a flat button takes no focus, so the editor is still open here
    EXPECT_EQ(Row(1), (Texts{"apple", "9.5", ""}));
}

TEST_F(RecordPageTest, ProgramsGetAndSetTheRecordPageAndTheTableChangesOnlyOnOk)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 2);
    Trigger("editRecordAction");
    // GET finds price despite the capital P and reads 12, the assignment gives 12 * 2 + 1 = 25,
    // and SET puts 25 into note. n was never assigned, so its value 0 replaces pear.
    SetProgram(QStringLiteral("total get Price\r\ntotal := total * 2 + 1\r\ntotal set note\r\nn set name\r\n"));
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Values(), (QStringList{"0", "12", "25"}));
    EXPECT_EQ(Row(2), (Texts{"pear", "12", "ripe"}));
    Child<QAbstractButton>("okButton").click();
    EXPECT_EQ(Row(2), (Texts{"0", "12", "25"}));
}

TEST_F(RecordPageTest, GetReadsAValueTypedButNotConfirmed)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 1);
    Trigger("editRecordAction");
    QLineEdit* Editor = EditValue(1);
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, "4.5");
    SetProgram(QStringLiteral("p get price\r\nq := p * 2\r\nq set note\r\n"));
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Values(), (QStringList{"apple", "4.5", "9"}));
    // GET takes the 4.5 out of the open editor, so q is 9, and running the program must not close
    // that editor.
    EXPECT_TRUE(Record().IsEditing());
}

TEST_F(RecordPageTest, GetOfAMissingOrNonNumericFieldFails)
{
    Open(Fruit);
    driver::ClickCell(Base(), 0, 1);
    Trigger("editRecordAction");
    SetProgram(QStringLiteral("x get weight\r\n"));
    EXPECT_EQ(Run(), "Get Error");
    SetProgram(QStringLiteral("x get name\r\n"));
    EXPECT_EQ(Run(), "invalid field value in name");
}

TEST_F(RecordPageTest, AValueLongerThanALineEditsDefaultLimitSurvivesEditing)
{
    // QLineEdit stops at 32767 characters by default, so without a raised limit the editor would
    // cut this value and OK would write the shortened text back.
    const std::string Long(100000, 'x');
    Table().SetCell(1, 1, Long);
    Trigger("editRecordAction");
    QLineEdit* Editor = EditValue(1);
    ASSERT_NE(Editor, nullptr);
    QTest::keyClick(Editor, Qt::Key_End);
    QTest::keyClicks(Editor, "y");
    driver::Confirm(Editor);
    Child<QAbstractButton>("okButton").click();
    EXPECT_EQ(std::string(Table().Cell(1, 1)), Long + "y");
}

TEST_F(RecordPageTest, TheValueColumnFillsTheGridAlsoWhenTheFieldsNeedAScrollBar)
{
    Table().SetColCount(40);
    Trigger("editRecordAction");
    QCoreApplication::processEvents();
    ASSERT_TRUE(Record().verticalScrollBar()->isVisible());
    // The viewport excludes the scroll bar, so a width computed without regard to it would be too
    // large and bring up the horizontal bar as well.
    EXPECT_EQ(Record().ValueColWidth(), Record().viewport()->width());
    EXPECT_FALSE(Record().horizontalScrollBar()->isVisible());
}

}  // namespace
