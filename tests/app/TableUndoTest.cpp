// SPDX-License-Identifier: GPL-3.0-or-later
// Every edit of the record table can be undone and redone, Delete says which record went, and a
// header click sorts numbers by their value.
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "DatabaseGridDriver.h"
#include "WindowFixture.h"

namespace {

namespace driver = database_grid_driver;
using TChoice = TDialogs::TChoice;

class TableUndoTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        ShowActive();
        Pages().setCurrentWidget(&DatabasePage());
        DatabaseGrid().setFocus();
    }

    vorn::RecordTable& Table() { return DatabaseGrid().Table(); }
    bool Unsaved() const { return window->isWindowModified(); }

    QString OpenTable(const QByteArray& Bytes) {
        const QString path = PathInFolder("fruit.csv");
        WriteFile(path, Bytes);
        if (Unsaved()) dialogs->ChoiceAnswers.push_back(TChoice::No);
        dialogs->FileAnswers.push_back(path);
        Trigger("openTableAction");
        return path;
    }

    // Every cell and width, to compare whole tables.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> all;
        for (int row = 0; row < Table().RowCount(); ++row) {
            std::string line;
            for (int col = 0; col < Table().ColCount(); ++col) line += std::string(Table().Cell(col, row)) + '|';
            all.push_back(line);
        }
        std::string widths;
        for (int col = 0; col < Table().ColCount(); ++col) widths += std::to_string(Table().ColWidth(col)) + ' ';
        all.push_back(widths);
        return all;
    }

    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&DatabaseGrid(), static_cast<Qt::Key>(Key), Modifiers);
    }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    static constexpr const char* Fruit = "name,price\r\napple,1.5\r\npear,12\r\nfig,8\r\n";
};

TEST_F(TableUndoTest, EveryEditOfTheTableIsUndoneAndRedoneWithCtrlZAndCtrlShiftZ) {
    const struct {
        const char* what;
        std::function<void()> edit;
    } rows[] = {
        {"a cell typed into",
         [this] {
             QLineEdit* editor = driver::EditCell(DatabaseGrid(), 0, 2);
             editor->setText("plum");
             driver::Confirm(editor);
             DatabaseGrid().setFocus();
         }},
        {"a field renamed",
         [this] {
             dialogs->InputBoxAnswers.push_back(QStringLiteral("kind"));
             Trigger("fieldNameAction");
         }},
        {"a column inserted", [this] { Trigger("insertColumnAction"); }},
        {"a column deleted", [this] { Trigger("deleteColumnAction"); }},
        {"a column appended", [this] { Trigger("appendColumnAction"); }},
        {"a row appended", [this] { Trigger("appendRowAction"); }},
        {"the Insert key", [this] { Key(Qt::Key_Insert); }},
        {"the Delete key", [this] { Key(Qt::Key_Delete); }},
        {"sorted by a header click", [this] { driver::ClickHeader(DatabaseGrid(), 0); }},
        {"a column dragged", [this] { driver::DragHeader(DatabaseGrid(), 1, 0); }},
        {"a record confirmed with OK",
         [this] {
             Trigger("editRecordAction");
             RecordPage().SetFieldValue(0, QStringLiteral("a much longer name than before"));
             Child<QAbstractButton>("okButton").click();
             DatabaseGrid().setFocus();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenTable(Fruit);
        driver::ClickCell(DatabaseGrid(), 0, 1);
        const auto before = Snapshot();
        row.edit();
        const auto after = Snapshot();
        ASSERT_NE(after, before);
        ASSERT_TRUE(Unsaved());
        Undo();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Unsaved());  // back where the file was read
        Redo();
        EXPECT_EQ(Snapshot(), after);
        EXPECT_TRUE(Unsaved());
    }
}

// Records laid out otherwise than the file's form writes them (a needless quote, an LF inside quotes
// in a CR LF file, a field like "a"b) keep their bytes through every edit taken back: the file saved
// after an undo is the file that was opened.
TEST_F(TableUndoTest, AnEditTakenBackLeavesEveryRecordsBytesAsTheFileHadThem) {
    const QByteArray irregular =
        "name,price,note\r\n\"apple\",1.5,x\r\npear,12,\"one\ntwo\"\r\nfig,8,\"a\"b\r\nkiwi,3,\"\"\r\n";
    const struct {
        const char* what;
        std::function<void()> edit;
    } rows[] = {
        {"a cell typed into",
         [this] {
             QLineEdit* editor = driver::EditCell(DatabaseGrid(), 0, 1);
             editor->setText("plum");
             driver::Confirm(editor);
             DatabaseGrid().setFocus();
         }},
        {"a column deleted", [this] { Trigger("deleteColumnAction"); }},
        {"a column inserted", [this] { Trigger("insertColumnAction"); }},
        {"the Insert key", [this] { Key(Qt::Key_Insert); }},
        {"the Delete key", [this] { Key(Qt::Key_Delete); }},
        {"sorted by a header click", [this] { driver::ClickHeader(DatabaseGrid(), 1); }},
        {"a column dragged", [this] { driver::DragHeader(DatabaseGrid(), 1, 0); }},
        {"a record confirmed with OK",
         [this] {
             Trigger("editRecordAction");
             RecordPage().SetFieldValue(0, QStringLiteral("quince"));
             Child<QAbstractButton>("okButton").click();
             DatabaseGrid().setFocus();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = OpenTable(irregular);
        driver::ClickCell(DatabaseGrid(), 0, 1);
        row.edit();
        ASSERT_TRUE(Unsaved());
        Trigger("saveTableAction");
        EXPECT_NE(ReadFile(path), irregular);
        Undo();
        Trigger("saveTableAction");
        EXPECT_EQ(ReadFile(path), irregular);
    }
}

TEST_F(TableUndoTest, TheEditMenuUndoesTheTableAndStepsBackAndForthThroughSeveralEdits) {
    OpenTable(Fruit);
    const auto opened = Snapshot();
    Trigger("appendRowAction");
    const auto oneStep = Snapshot();
    Trigger("appendColumnAction");
    const auto twoSteps = Snapshot();
    Trigger("undoAction");
    EXPECT_EQ(Snapshot(), oneStep);
    Trigger("undoAction");
    EXPECT_EQ(Snapshot(), opened);
    EXPECT_FALSE(Child<QAction>("undoAction").isEnabled());
    Trigger("redoAction");
    Trigger("redoAction");
    EXPECT_EQ(Snapshot(), twoSteps);

    // Saved here: undoing past the save is unsaved work again, coming back is not.
    Trigger("saveTableAction");
    EXPECT_FALSE(Unsaved());
    Undo();
    EXPECT_TRUE(Unsaved());
    Redo();
    EXPECT_FALSE(Unsaved());

    // Another table starts a history of its own.
    OpenTable("x\r\n1\r\n");
    const auto other = Snapshot();
    Undo();
    EXPECT_EQ(Snapshot(), other);
    EXPECT_FALSE(Child<QAction>("undoAction").isEnabled());
}

TEST_F(TableUndoTest, DeleteSaysWhichRecordWentAndCtrlZBringsItBack) {
    OpenTable(Fruit);
    driver::ClickCell(DatabaseGrid(), 1, 2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"name", "apple", "fig", ""}));
    EXPECT_EQ(window->StatusText(), "Record 2 (pear) deleted; Ctrl+Z brings it back");
    Undo();
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"name", "apple", "pear", "fig", ""}));
    EXPECT_EQ(std::string(Table().Cell(1, 2)), "12");
    EXPECT_EQ(Table().Row(), 2);  // the record is current again
    EXPECT_EQ(window->StatusText(), "");  // the message went with the deletion
}

TEST_F(TableUndoTest, AHeaderClickSortsNumbersByValueAndTextsByTheirBytes) {
    OpenTable("name,salary\r\nBo,12000\r\nal,30000\r\nCy,8000\r\nDi,9000\r\n");
    driver::ClickHeader(DatabaseGrid(), 1);
    EXPECT_EQ(driver::ColumnTexts(Table(), 1),
              (std::vector<std::string>{"salary", "8000", "9000", "12000", "30000"}));
    driver::ClickHeader(DatabaseGrid(), 1);
    EXPECT_EQ(driver::ColumnTexts(Table(), 1),
              (std::vector<std::string>{"salary", "30000", "12000", "9000", "8000"}));
    driver::ClickHeader(DatabaseGrid(), 0);  // texts: upper case before lower case, as bytes
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"name", "Bo", "Cy", "Di", "al"}));

    // Numbers as GET reads them: signs, decimals and exponents; numbers before texts. The first
    // click on column 0, the sort column from the start, sorts it descending.
    OpenTable("v\r\n1e3\r\n-2\r\nten\r\n10.5\r\n 7 \r\n");
    driver::ClickHeader(DatabaseGrid(), 0);
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"v", "ten", "1e3", "10.5", " 7 ", "-2"}));
    driver::ClickHeader(DatabaseGrid(), 0);
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"v", "-2", " 7 ", "10.5", "1e3", "ten"}));
}

// The grid shows a small file's records above empty rows of its least shape: a sort orders the
// records and leaves those rows below, so the file saved holds its records and nothing more.
TEST_F(TableUndoTest, ASortOfASmallTableGivesItsFileNoEmptyRecords) {
    const QString path = OpenTable("k,v\r\n1,a\r\n2,b\r\n");
    driver::ClickHeader(DatabaseGrid(), 0);  // the sort column from the start: descending
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"k", "2", "1", "", ""}));
    Trigger("saveTableAction");
    EXPECT_EQ(ReadFile(path), "k,v\r\n2,b\r\n1,a\r\n");
    Table().SortByColumn(1);  // the table's own sort, as the grid's without a history
    Table().SortByColumn(1);
    EXPECT_EQ(driver::ColumnTexts(Table(), 1), (std::vector<std::string>{"v", "b", "a", "", ""}));
}

TEST_F(TableUndoTest, SortingAnEmptyTableChangesAndMarksNothing) {
    for (int col = 0; col < 3; ++col) driver::ClickHeader(DatabaseGrid(), col);
    EXPECT_FALSE(Unsaved());
    EXPECT_FALSE(Child<QAction>("undoAction").isEnabled());
    EXPECT_FALSE(DatabaseGrid().horizontalHeader()->isSortIndicatorShown());
}

}  // namespace
