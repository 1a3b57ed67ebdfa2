// SPDX-License-Identifier: GPL-3.0-or-later
// The Database page in the real window: the table file commands with their dialogs, the popup
// commands, and the grid's keys, clicks and drags on a table read from a file.
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <functional>

#include "DatabaseGridDriver.h"
#include "WindowFixture.h"

namespace {

namespace driver = database_grid_driver;
using Texts = std::vector<std::string>;

// Runs the page's commands as a user would and checks the result in several places at once: the
// record table, the grid's model and column widths, the window title and the bytes on disk. A test
// queues the answers in the scripted dialogs, triggers an action by its object name, then reads
// those places back; the queueing has to come first, because the command asks while it is being
// triggered. The helpers share one window per test, made in SetUp. Table cells are addressed
// column first, then row, and row 0 holds the field names, so record 1 is table row 1 but model
// row 0.
class DatabasePageTest : public WindowFixture {
protected:
    void SetUp() override
    {
        Create();
        window->show();
    }

    TDatabaseGrid& Grid() { return DatabaseGrid(); }
    vorn::RecordTable& Table() { return Grid().Table(); }
    Texts Column(int Col) { return driver::ColumnTexts(Table(), Col); }
    // Asks the grid's own width function, so the expected widths follow whatever font the test
    // machine uses instead of being fixed pixel numbers.
    int Measure(const char* Text) { return Grid().TextWidth()(std::string_view(Text)); }

    // File > Open of a file with these bytes, chosen in the open dialog.
    QString Open(const QByteArray& Bytes, const QString& Name = QStringLiteral("data.csv"))
    {
        // The answer is queued before the trigger, as the dialog takes it from the queue while the
        // command runs. Calls that leave out the name write to the same data.csv again, so a
        // second such call in one test replaces the file on disk before the page reads it.
        const QString Path = PathInFolder(Name);
        WriteFile(Path, Bytes);
        dialogs->FileAnswers.push_back(Path);
        Trigger("openTableAction");
        return Path;
    }

    // The state both of a new window and of a closed table. Texts(5, "") covers the field name row
    // too, so a leftover name fails here as well as a leftover record.
    void ExpectInitialTable()
    {
        EXPECT_EQ(Table().ColCount(), 3);
        EXPECT_EQ(Table().RowCount(), 5);
        for (int Col = 0; Col < 3; ++Col) {
            EXPECT_EQ(Column(Col), Texts(5, ""));
            EXPECT_EQ(Table().ColWidth(Col), 64);
            EXPECT_EQ(Grid().columnWidth(Col), 64);
        }
        // One less than the table's five rows: the field names are shown as the header and are no
        // row of the model.
        EXPECT_EQ(Grid().model()->rowCount(), 4);
    }
};

TEST_F(DatabasePageTest, StartsWithAnEmptyTableOfThreeFieldsAndFourRecords)
{
    ExpectInitialTable();
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(Grid().parentWidget(), &DatabasePage());
    EXPECT_EQ(Grid().geometry(), DatabasePage().rect());  // it fills the page
}

TEST_F(DatabasePageTest, OpenGrowsTheTableFitsTheColumnsAndNamesTheFile)
{
    Open("name,price\r\napple,1.5\r\npear,12\r\n");
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    const TFileDialogSettings& Asked = dialogs->FileRequests[0].Settings;
    EXPECT_FALSE(dialogs->FileRequests[0].Save);
    EXPECT_EQ(Asked.Filter, "Comma Separated Values|*.csv");
    EXPECT_EQ(Asked.DefaultExtension, "csv");
    EXPECT_EQ(Asked.InitialFolder, QDir::homePath());  // no table file, no folder chosen before

    // The file covers two columns and three rows; the table keeps its third column and last rows.
    EXPECT_EQ(Table().ColCount(), 3);
    EXPECT_EQ(Table().RowCount(), 5);
    EXPECT_EQ(Column(0), (Texts{"name", "apple", "pear", "", ""}));
    EXPECT_EQ(Column(1), (Texts{"price", "1.5", "12", "", ""}));
    EXPECT_EQ(Grid().model()->headerData(1, Qt::Horizontal).toString(), "price");
    EXPECT_EQ(Grid().model()->data(Grid().model()->index(1, 0)).toString(), "pear");

    // A column is as wide as its widest text, field name included, plus 9 pixels. With no text at
    // all only the 9 remain, as the third column shows.
    EXPECT_EQ(Table().ColWidth(0), std::max(Measure("name"), Measure("apple")) + 9);
    EXPECT_EQ(Table().ColWidth(1), std::max(Measure("price"), Measure("12")) + 9);
    EXPECT_EQ(Table().ColWidth(2), 9);  // an all-empty column
    for (int Col = 0; Col < 3; ++Col)
        EXPECT_EQ(Grid().columnWidth(Col), Table().ColWidth(Col));
    EXPECT_EQ(DatabasePage().TableFileName(), PathInFolder("data.csv"));
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - data.csv");
}

TEST_F(DatabasePageTest, OpenReplacesTheTableWithTheFileOnAFreshOne)
{
    // Six rows of four columns, more than the 3 x 5 the grid shows at least. Opening the 2 x 2
    // file afterwards must therefore shrink the table again, and the 17 in the sixth row is the
    // cell to look for in the saved file.
    Open("a,b,c,d\r\n1,2,3,4\r\n5,6,7,8\r\n9,10,11,12\r\n13,14,15,16\r\n17,18,19,20\r\n", "big.csv");
    Open("x;y\r\n0;0\r\n", "small.csv");
    // No cell of the first file survives, so Save cannot write one into the second.
    EXPECT_EQ(Table().ColCount(), 3);
    EXPECT_EQ(Table().RowCount(), 5);
    EXPECT_EQ(Column(0), (Texts{"x", "0", "", "", ""}));
    EXPECT_EQ(Column(2), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - small.csv");
    Trigger("saveTableAction");
    const QByteArray Saved = ReadFile(PathInFolder("small.csv"));
    EXPECT_EQ(Saved, "x;y\r\n0;0\r\n");
    EXPECT_FALSE(Saved.contains("17")) << Saved.toStdString();
}

TEST_F(DatabasePageTest, OpenCancelledChangesNothing)
{
    // An answer of nullopt is the dialog being cancelled. It still has to be queued, as the
    // command does ask.
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("openTableAction");
    ExpectInitialTable();
    EXPECT_TRUE(DatabasePage().TableFileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), "Kels Vorn");
}

TEST_F(DatabasePageTest, OpenOfAMissingFileShowsTheSystemsTextAndKeepsTheTableAndItsName)
{
    const QString Missing = PathInFolder("missing.csv");
    dialogs->FileAnswers.push_back(Missing);
    Trigger("openTableAction");
    ASSERT_EQ(dialogs->Errors.size(), 1);
    EXPECT_TRUE(dialogs->Errors[0].contains("No such file or directory")) << dialogs->Errors[0].toStdString();
    EXPECT_TRUE(DatabasePage().TableFileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), "Kels Vorn");
    ExpectInitialTable();                          // nor the widths
}

TEST_F(DatabasePageTest, SaveAsWritesTheTableAndNamesTheFileThenSaveWritesWithoutAsking)
{
    Table().SetCell(0, 0, "name");
    Table().SetCell(0, 1, "a,b");
    const QString Path = PathInFolder("out.csv");
    dialogs->FileAnswers.push_back(Path);
    Trigger("saveTableAsAction");
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs->FileRequests[0].Save);
    EXPECT_EQ(dialogs->FileRequests[0].Settings.Filter, "Comma Separated Values|*.csv");
    EXPECT_EQ(dialogs->FileRequests[0].Settings.InitialFolder, QDir::homePath());
    // A table that came from no file is written in its whole 3 x 5 shape: five lines of three
    // cells, empty ones as a pair of quotes. The cell a,b is quoted because of its comma, while
    // name needs no quotes.
    EXPECT_EQ(ReadFile(Path), QByteArray("name,\"\",\"\"\r\n\"a,b\",\"\",\"\"\r\n\"\",\"\",\"\"\r\n"
                                         "\"\",\"\",\"\"\r\n\"\",\"\",\"\"\r\n"));
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - out.csv");

    // Column 1, row 1, so the x lands in the second line after "a,b". The change shows that the
    // second save really wrote the file again and did not just leave the first one in place.
    Table().SetCell(1, 1, "x");
    Trigger("saveTableAction");
    EXPECT_EQ(dialogs->FileRequests.size(), 1u);  // no dialog
    EXPECT_TRUE(ReadFile(Path).startsWith("name,\"\",\"\"\r\n\"a,b\",x,\"\"\r\n"));
}

TEST_F(DatabasePageTest, SaveWithoutAFileAsksForOne)
{
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("saveTableAction");
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs->FileRequests[0].Save);
    EXPECT_TRUE(DatabasePage().TableFileName().isEmpty());
}

// The grid's least shape (3 x 5) is what it shows, not what the file gets: Save writes the file's
// columns and rows, and the cells filled beyond them.
TEST_F(DatabasePageTest, SaveWritesTheFilesExtentAndWhatTheUserAdded)
{
    struct Case {
        const char* what;
        QByteArray file;
        std::function<void(vorn::RecordTable&)> edit;
        QByteArray saved;
    };
    // The extent grows to reach a filled cell and stays rectangular. An x in column 2, row 1 of a
    // 2 x 2 file gives the header line a third, empty cell; a 9 in column 1, row 3 brings an empty
    // row 2 along. Row numbers count the field names, so RemoveRowAt(1) takes the first record.
    // The split literals around \x1a keep the digit 3 from being read as part of the hex escape.
    const Case cases[] = {
        {"2 x 2 as it was", "Id,Qty\r\n1,3\r\n", [](vorn::RecordTable&) {}, "Id,Qty\r\n1,3\r\n"},
        {"a header alone", "a,b\r\n", [](vorn::RecordTable&) {}, "a,b\r\n"},
        {"an empty file", "", [](vorn::RecordTable&) {}, ""},
        {"an empty last column kept", "a,b,\"\"\r\n1,2,\"\"\r\n", [](vorn::RecordTable&) {},
         "a,b,\"\"\r\n1,2,\"\"\r\n"},
        {"a cell filled beyond the columns", "Id,Qty\r\n1,3\r\n", [](vorn::RecordTable& T) { T.SetCell(2, 1, "x"); },
         "Id,Qty,\"\"\r\n1,3,x\r\n"},
        {"a cell filled beyond the rows", "Id,Qty\r\n1,3\r\n", [](vorn::RecordTable& T) { T.SetCell(1, 3, "9"); },
         "Id,Qty\r\n1,3\r\n\"\",\"\"\r\n\"\",9\r\n"},
        {"a record removed", "Id\r\n1\r\n2\r\n3\r\n", [](vorn::RecordTable& T) { T.RemoveRowAt(1); },
         "Id\r\n2\r\n3\r\n"},
        {"a record inserted", "Id\r\n1\r\n2\r\n", [](vorn::RecordTable& T) { T.InsertRowAt(2); },
         "Id\r\n1\r\n\"\"\r\n2\r\n"},
        {"a column removed", "a,b,c,d\r\n1,2,3,4\r\n", [](vorn::RecordTable& T) { T.RemoveColumnAt(0); },
         "b,c,d\r\n2,3,4\r\n"},
        {"the bytes after a Ctrl+Z", "a,b\r\n1,2\r\n\x1a tail,\r\n", [](vorn::RecordTable&) {},
         "a,b\r\n1,2\r\n\x1a tail,\r\n"},
        {"a Ctrl+Z inside a record", "a,b\r\n1,2\x1a" "3\r\n", [](vorn::RecordTable& T) { T.SetCell(0, 1, "9"); },
         "a,b\r\n9,2\x1a" "3\r\n"},
    };
    // The cases share one window and one file path, so each Open must also discard the extent the
    // case before it left behind. A remembered third column, for instance, would show up in the
    // next saved file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString Path = Open(c.file);
        c.edit(Table());
        Trigger("saveTableAction");
        EXPECT_EQ(ReadFile(Path), c.saved);
    }
}

TEST_F(DatabasePageTest, SaveTakesOverATextBeingTyped)
{
    const QString Path = Open("f\r\nold\r\n");
    QLineEdit* Editor = driver::EditCell(Grid(), 0, 1);
    ASSERT_NE(Editor, nullptr);
    // The editor is left open and the text is not confirmed with Enter. Save itself must store it
    // in the table before writing, or the file would still hold old.
    Editor->selectAll();
    QTest::keyClicks(Editor, "new");
    Trigger("saveTableAction");
    EXPECT_EQ(ReadFile(Path), "f\r\nnew\r\n");
}

TEST_F(DatabasePageTest, SaveAsIntoAMissingFolderReportsAndKeepsTheOldFile)
{
    const QString Path = Open("f\r\nv\r\n");
    const QByteArray Before = ReadFile(Path);
    // The folders do not exist, so the file cannot be created. The page may take over the new name
    // only after a write that succeeded; otherwise the next Save would aim at a path that failed.
    const QString Unwritable = PathInFolder("no/such/folder/out.csv");
    dialogs->FileAnswers.push_back(Unwritable);
    Trigger("saveTableAsAction");
    ASSERT_EQ(dialogs->Errors.size(), 1);
    EXPECT_TRUE(dialogs->Errors[0].contains("No such file or directory")) << dialogs->Errors[0].toStdString();
    EXPECT_EQ(DatabasePage().TableFileName(), Path);  // Save still writes where it wrote before
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - data.csv");
    EXPECT_EQ(ReadFile(Path), Before);
}

TEST_F(DatabasePageTest, CloseAnsweredNoEmptiesTheTableWithoutSaving)
{
    // Four columns and six rows, larger than the initial table in both directions, so the check
    // after the close proves that the table shrank as well as being emptied.
    const QString Path = Open("a,b,c,d\r\n1,2,3,4\r\n5,6,7,8\r\n9,10,11,12\r\n13,14,15,16\r\n17,18,19,20\r\n");
    const QByteArray Before = ReadFile(Path);
    Table().SetCell(0, 1, "changed");
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);
    Trigger("closeTableAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the table data.csv?"});
    ExpectInitialTable();
    EXPECT_TRUE(DatabasePage().TableFileName().isEmpty());
    // After a close the title keeps the dash with no name behind it, unlike the plain title of a
    // window in which no table was opened yet.
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - ");
    EXPECT_EQ(ReadFile(Path), Before);
}

TEST_F(DatabasePageTest, CloseAnsweredYesSavesFirst)
{
    const QString Path = Open("f\r\nv\r\n");
    Table().SetCell(0, 1, "changed");
    // No file answer is queued, since the table already has a file: the Yes saves straight into
    // it, and the table is emptied only after that.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Yes);
    Trigger("closeTableAction");
    EXPECT_EQ(ReadFile(Path), "f\r\nchanged\r\n");
    ExpectInitialTable();
    EXPECT_EQ(window->windowTitle(), "Kels Vorn - ");
}

TEST_F(DatabasePageTest, CloseOfAnEditedUntitledTableAnsweredYesWithSaveAsCancelledSavesNothingAndKeepsIt)
{
    Table().SetCell(0, 1, "typed");
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Yes);
    // Yes to the question leads on to the save dialog because the table has no file, and this
    // cancels that second dialog. Cancelling there has to stop the close too, or the typed text
    // would be lost although the user asked to save it.
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("closeTableAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the table Untitled?"});
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs->FileRequests[0].Save);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.csv"}).isEmpty());
    EXPECT_EQ(std::string(Table().Cell(0, 1)), "typed");
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as it was set,
    // so its presence in the text does not tell whether the mark is drawn.
    EXPECT_EQ(window->windowTitle(), "Kels Vorn[*]");  // the Close was cancelled
}

TEST_F(DatabasePageTest, CloseKeepsTheTableWhenTheAskedForSaveFails)
{
    Table().SetCell(0, 1, "keep me");
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Yes);
    // The user asked for a save that cannot succeed. Emptying the table after the error would
    // destroy the only copy of the text, so the close must end there.
    dialogs->FileAnswers.push_back(PathInFolder("no/such/folder/out.csv"));
    Trigger("closeTableAction");
    EXPECT_EQ(dialogs->Errors.size(), 1);
    EXPECT_EQ(std::string(Table().Cell(0, 1)), "keep me");
}

TEST_F(DatabasePageTest, ColumnCommandsActOnTheCurrentColumn)
{
    Open("a,b,c\r\n1,2,3\r\n");
    // A width unlike the usual 64 marks the column c, so the check after the insert can tell that
    // widths move along with their columns: the 100 goes from index 2 to index 3.
    Table().SetColWidth(2, 100);
    driver::ClickCell(Grid(), 1, 1);

    Trigger("insertColumnAction");
    EXPECT_EQ(Table().ColCount(), 4);
    EXPECT_EQ(Column(1), Texts(5, ""));  // empty, field name included
    EXPECT_EQ(Column(2), (Texts{"b", "2", "", "", ""}));
    EXPECT_EQ(Column(3), (Texts{"c", "3", "", "", ""}));
    EXPECT_EQ(Table().ColWidth(1), 64);
    EXPECT_EQ(Grid().columnWidth(3), 100);
    EXPECT_EQ(Table().Col(), 1);  // the current cell keeps its index: it lies in the new column
    EXPECT_EQ(Grid().currentIndex().column(), 1);

    // The columns are now a, an empty one, b and c. Deleting index 3 takes c away and leaves no
    // column at that index, so the current one falls back to index 2, which is b.
    driver::ClickCell(Grid(), 3, 1);
    Trigger("deleteColumnAction");
    EXPECT_EQ(Table().ColCount(), 3);
    EXPECT_EQ(Column(2), (Texts{"b", "2", "", "", ""}));
    EXPECT_EQ(Table().Col(), 2);  // the current column was the last: the new last one is current

    Trigger("appendColumnAction");
    EXPECT_EQ(Table().ColCount(), 4);
    EXPECT_EQ(Column(3), Texts(5, ""));
    EXPECT_EQ(Grid().columnWidth(3), 64);
    Trigger("appendRowAction");
    EXPECT_EQ(Table().RowCount(), 6);
    EXPECT_EQ(Grid().model()->rowCount(), 5);
    EXPECT_TRUE(dialogs->Questions.isEmpty());  // no command asks
}

TEST_F(DatabasePageTest, DeleteColumnOnTheOnlyColumnEmptiesIt)
{
    Open("a\r\n1\r\n");
    // The file has one column but the table shows three, so two deletions are needed to reach the
    // last one. The third deletion then clears the cells and the width instead of leaving a table
    // without columns.
    for (int Count = 0; Count < 2; ++Count)
        Trigger("deleteColumnAction");
    EXPECT_EQ(Table().ColCount(), 1);
    Trigger("deleteColumnAction");
    EXPECT_EQ(Table().ColCount(), 1);
    EXPECT_EQ(Column(0), Texts(5, ""));
    EXPECT_EQ(Grid().columnWidth(0), 64);
}

// The scripted dialogs, with the caption and preset text of every input box written down.
class TInputBoxWatch final : public TDialogs {
public:
    explicit TInputBoxWatch(std::unique_ptr<TScriptedDialogs> Inner) : inner_(std::move(Inner)) {}

    std::optional<QString> OpenFile(QWidget* Owner, const TFileDialogSettings& Settings) override
    {
        return inner_->OpenFile(Owner, Settings);
    }
    std::optional<QString> SaveFile(QWidget* Owner, const TFileDialogSettings& Settings) override
    {
        return inner_->SaveFile(Owner, Settings);
    }
    bool Confirm(QWidget* Owner, const QString& Question) override { return inner_->Confirm(Owner, Question); }
    TChoice ConfirmOrCancel(QWidget* Owner, const QString& Question) override
    {
        return inner_->ConfirmOrCancel(Owner, Question);
    }
    TChoice AskToSaveChanges(QWidget* Owner, const QString& Question) override
    {
        return inner_->AskToSaveChanges(Owner, Question);
    }
    std::optional<QString> InputBox(QWidget* Owner, const QString& Caption, const QString& Prompt,
                                    const QString& Default) override
    {
        // Written down before the call is passed on, so a box that is cancelled is recorded too.
        Asked << Caption + QLatin1Char('|') + Prompt + QLatin1Char('|') + Default;
        return inner_->InputBox(Owner, Caption, Prompt, Default);
    }
    void ShowMessage(QWidget* Owner, const QString& Text) override { inner_->ShowMessage(Owner, Text); }
    void ShowError(QWidget* Owner, const QString& Text) override { inner_->ShowError(Owner, Text); }
    std::optional<QString> CalculatorInput(QWidget* Owner, const QString& Prompt, const TInputRefusal& Refusal) override
    {
        return inner_->CalculatorInput(Owner, Prompt, Refusal);
    }

    QStringList Asked;  // "caption|prompt|preset" per input box

private:
    std::unique_ptr<TScriptedDialogs> inner_;
};

TEST_F(DatabasePageTest, FieldNameAsksWithTheCurrentNameAndStoresTheAnswer)
{
    // A window of its own, whose dialogs show what the input box was given.
    auto Scripted = std::make_unique<TScriptedDialogs>();
    // The raw pointer is taken before ownership moves into the watch. Moving a unique_ptr does not
    // move the object it owns, so answers queued through dialogs still reach the scripted dialogs
    // behind the watch, and the same holds for the reference to the watch below.
    dialogs = Scripted.get();
    auto Watch = std::make_unique<TInputBoxWatch>(std::move(Scripted));
    TInputBoxWatch& Asked = *Watch;
    TMainWindow::TOptions Options;
    Options.Dialogs = std::move(Watch);
    Options.ExecutablePath = ExecutablePath();
    // The new window is built first and the assignment then destroys the one from SetUp, so both
    // exist for a moment. From here on the fixture's helpers act on the new window.
    window = std::make_unique<TMainWindow>(std::move(Options));
    window->show();

    Open("price,qty\r\n1,2\r\n");
    driver::ClickCell(Grid(), 1, 1);
    struct Case {
        const char* Name;
        std::optional<QString> Answer;
        const char* Stored;
    };
    // The cases run in order on one table, so the second expects the name the first one stored. A
    // null answer and an empty one differ: nullopt is Cancel and keeps the name, while QString()
    // is OK with nothing typed and empties it.
    const Case Cases[] = {
        {"OK stores the text as typed, unchecked", QStringLiteral("net price, \"gross\""), "net price, \"gross\""},
        {"Cancel keeps the name", std::nullopt, "net price, \"gross\""},
        {"an empty text empties the name", QString(), ""},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        const QString Before = Grid().model()->headerData(1, Qt::Horizontal).toString();
        Asked.Asked.clear();
        dialogs->InputBoxAnswers.push_back(Row.Answer);
        Trigger("fieldNameAction");
        EXPECT_EQ(Asked.Asked, QStringList{"Database|Enter Fieldname:|" + Before});
        EXPECT_EQ(std::string(Table().FieldName(1)), Row.Stored);
        EXPECT_EQ(Grid().model()->headerData(1, Qt::Horizontal).toString().toStdString(), Row.Stored);
        EXPECT_EQ(std::string(Table().FieldName(0)), "price");
    }
}

TEST_F(DatabasePageTest, TheGridsPopupMenuIsBasepop)
{
    const QStringList Expected = {"Insert Column", "Delete Column", "Append Column", "Append Row", "",
                                  "Field Name..."};
    QStringList Shown;
    for (const QAction* Item : Child<QMenu>("gridMenu").actions())
        Shown << Item->text();
    EXPECT_EQ(Shown, Expected);

    // The event is sent straight to the viewport, and sendEvent returns once it is handled. The
    // menu can be checked right afterwards only because it opens without waiting for a choice; a
    // menu that ran its own loop would hold the test here.
    QContextMenuEvent Click(QContextMenuEvent::Mouse, QPoint(20, 20), Grid().viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Grid().viewport(), &Click);
    EXPECT_TRUE(Child<QMenu>("gridMenu").isVisible());
    Child<QMenu>("gridMenu").hide();
}

TEST_F(DatabasePageTest, TheGridSortsMovesInsertsAndDeletesARecordTableReadFromAFile)
{
    Open("name,qty\r\npear,3\r\napple,10\r\nfig,2\r\n");
    // Sort by quantity twice: ascending by value, then descending. The empty row the grid shows
    // below the file's three records is not the file's: it stays below them either way.
    driver::ClickHeader(Grid(), 1);
    // By value 2 comes before 3 and 10; compared as text, 10 would come first. The names follow
    // their quantities, so whole records are moved and not single cells.
    EXPECT_EQ(Column(1), (Texts{"qty", "2", "3", "10", ""}));
    EXPECT_EQ(Column(0), (Texts{"name", "fig", "pear", "apple", ""}));
    driver::ClickHeader(Grid(), 1);
    EXPECT_EQ(Column(1), (Texts{"qty", "10", "3", "2", ""}));

    const int QtyWidth = Table().ColWidth(1);
    driver::DragHeader(Grid(), 1, 0);
    EXPECT_EQ(Column(0), (Texts{"qty", "10", "3", "2", ""}));
    EXPECT_EQ(Column(1), (Texts{"name", "apple", "pear", "fig", ""}));
    EXPECT_EQ(Grid().columnWidth(0), QtyWidth);

    // Row 2 is pear. Insert puts an empty record there and pushes pear to row 3, Down moves on to
    // it, and Delete removes it. Fig then moves up into row 3, which stays the current row.
    driver::ClickCell(Grid(), 0, 2);
    QTest::keyClick(&Grid(), Qt::Key_Insert);
    EXPECT_EQ(Column(1), (Texts{"name", "apple", "", "pear", "fig", ""}));
    QTest::keyClick(&Grid(), Qt::Key_Down);
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    EXPECT_EQ(Column(1), (Texts{"name", "apple", "", "fig", ""}));
    EXPECT_EQ(Table().Row(), 3);
}

TEST_F(DatabasePageTest, LinkCellsOpenWebAndMailAddressesOnly)
{
    driver::TRecordingOpener Opener;
    // Collects the addresses in a list, so the clicks can be checked without starting a browser or
    // mail program.
    Grid().SetLinkOpener(Opener);
    Open("site\r\nhttps://example.org/vorn\r\nmailto:vorn@example.org\r\nfile:///bin/sh\r\n");
    // Starts at 1 because row 0 is the field name. The third click is on a file address: it adds
    // nothing to the list but still selects the cell.
    for (int Row = 1; Row <= 3; ++Row)
        driver::ClickCell(Grid(), 0, Row);
    EXPECT_EQ(Opener.Opened, (std::vector<QString>{"https://example.org/vorn", "mailto:vorn@example.org"}));
    EXPECT_EQ(Table().Row(), 3);  // each click selected its cell
}

TEST_F(DatabasePageTest, AMegabyteCellIsDrawnCutButKeptWholeThroughEditingAndSaving)
{
    // Grows by whole pieces of 9 bytes, so no two-byte letter is cut in half; it stops at 1048581
    // bytes, the first multiple of 9 that reaches 1048576. The literal is split after \xa4 because
    // b and c are hex digits and would otherwise join the escape.
    QByteArray Huge;
    while (Huge.size() < 1024 * 1024)
        Huge += "\xc3\xa4" "bc, d\xc3\xb6";  // a comma: the file and the writer quote the cell
    const QString Path = Open("f\r\n\"" + Huge + "\"\r\n");
    EXPECT_EQ(Table().ColWidth(0), TDatabaseGrid::MaxColWidth);
    EXPECT_EQ(Grid().columnWidth(0), TDatabaseGrid::MaxColWidth);
    const QModelIndex Cell = Grid().model()->index(0, 0);
    // The text for drawing is cut to at most 8 KiB as UTF-8, while the edit role gives the whole
    // cell. The editor needs the whole: what it holds is stored on confirming, so a cut text there
    // would shorten the cell.
    EXPECT_LE(Grid().model()->data(Cell).toString().toUtf8().size(), 8 * 1024);
    EXPECT_EQ(Grid().model()->data(Cell, Qt::EditRole).toString().toUtf8(), Huge);

    QLineEdit* Editor = driver::EditCell(Grid(), 0, 1);
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->text().toUtf8(), Huge);
    QTest::keyClick(Editor, Qt::Key_End);
    QTest::keyClicks(Editor, "!");
    driver::Confirm(Editor);
    EXPECT_EQ(QByteArray::fromStdString(std::string(Table().Cell(0, 1))), Huge + "!");

    Trigger("saveTableAction");
    // The single typed character is the whole difference from the file that was opened, which
    // shows that neither the cut for drawing nor the round trip through the editor reached the
    // stored text.
    EXPECT_EQ(ReadFile(Path), "f\r\n\"" + Huge + "!\"\r\n");
}

}  // namespace
