// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps the user's work: what is unsaved shows in the caption and is offered for saving
// before it would be lost (exit, Close, Open), Open starts from an empty table, an unchanged cell
// keeps its bytes, and Undo reaches back across Close but never across Open.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "DatabaseGridDriver.h"
#include "WindowFixture.h"
#include "platform/QtDialogs.h"

namespace {

namespace driver = database_grid_driver;
using TChoice = TDialogs::TChoice;

// Drives the main window through its actions, editor and grid, and checks what counts as unsaved
// work in the table and in the program. Files are written into the fixture's folder, and the
// answers a user would give in dialogs are queued before the action that asks for them. The queues
// in dialogs are shared state: a test must queue its answers in the order the questions come, and
// the recorded questions and errors show afterwards what was asked. The last test leaves the
// window out and drives the real Qt message boxes.
class UnsavedWorkTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        window->show();
    }

    vorn::RecordTable& Table() { return DatabaseGrid().Table(); }

    // The file answer is queued before the action runs, because the action asks for a name while
    // it is being triggered. If the table is unsaved at that moment, the caller must also have
    // queued a choice, as the save question comes before the file question.
    QString OpenTable(const QByteArray& Bytes, const QString& Name = QStringLiteral("data.csv")) {
        const QString path = PathInFolder(Name);
        WriteFile(path, Bytes);
        dialogs->FileAnswers.push_back(path);
        Trigger("openTableAction");
        return path;
    }

    QString OpenProgram(const QByteArray& Bytes, const QString& Name = QStringLiteral("calc.kcp")) {
        const QString path = PathInFolder(Name);
        WriteFile(path, Bytes);
        dialogs->FileAnswers.push_back(path);
        Trigger("openProgramAction");
        return path;
    }

    // Typing into the editor, as a user edits the program.
    void TypeIntoEditor(const QString& Text) {
        Editor().setFocus();
        QTest::keyClicks(&Editor(), Text);
    }

    // One flag covers both documents, so it turns false only when neither the table nor the
    // program is unsaved.
    bool Unsaved() const { return window->isWindowModified(); }

    // The header line is row 0 of the table, so column 0, row 1 is "apple" and column 1, row 2 is
    // "12".
    static constexpr const char* Fruit = "name,price\r\napple,1.5\r\npear,12\r\n";
};

struct ChangeRow {
    const char* what;
    std::function<void()> change;
};

// Each row opens the file afresh, makes one change and saves. The save at the end matters to the
// next round too: with the table still marked, opening would ask a question for which no answer is
// queued.
TEST_F(UnsavedWorkTest, EveryChangeOfTheTableMarksTheCaptionUntilSaved) {
    const ChangeRow rows[] = {
        {"a cell typed into",
         [this] {
             QLineEdit* editor = driver::EditCell(DatabaseGrid(), 0, 1);
             editor->setText("plum");
             driver::Confirm(editor);
         }},
        {"a column inserted", [this] { Trigger("insertColumnAction"); }},
        {"a column deleted", [this] { Trigger("deleteColumnAction"); }},
        {"a column appended", [this] { Trigger("appendColumnAction"); }},
        {"a row appended", [this] { Trigger("appendRowAction"); }},
        {"a field renamed",
         [this] {
             dialogs->InputBoxAnswers.push_back(QStringLiteral("kind"));
             Trigger("fieldNameAction");
         }},
        {"sorted by header clicks", [this] {
             driver::ClickHeader(DatabaseGrid(), 1);  // ascending: already so
             // The rows already ascend in both columns (apple, pear and 1.5, 12), so it takes this
             // second click to reverse them.
             driver::ClickHeader(DatabaseGrid(), 1);  // descending
         }},
        {"a record confirmed with OK",
         [this] {
             // OK counts as a change even though no value was edited; leaving the same page with
             // Cancel does not.
             Trigger("editRecordAction");
             Child<QAbstractButton>("okButton").click();
         }},
        {"a value SET by a program and confirmed",
         [this] {
             Trigger("editRecordAction");
             // The later check expects the marker gone after saving the table alone, so program
             // text put in this way must not itself count as unsaved.
             SetProgram(QStringLiteral("set price 7"));
             Run();
             Child<QAbstractButton>("okButton").click();
         }},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = OpenTable(Fruit);
        ASSERT_FALSE(Unsaved());
        EXPECT_EQ(window->windowTitle(), "Kels Vorn - data.csv");
        row.change();
        EXPECT_TRUE(Unsaved());
        // Qt's windowTitle() returns the raw text with its "[*]" placeholder; on screen Qt puts
        // the platform's modified mark there while isWindowModified() is true.
        EXPECT_EQ(window->windowTitle(), "Kels Vorn - data.csv[*]");  // only the marker is added
        EXPECT_EQ(window->Caption(), "Kels Vorn - data.csv");
        Trigger("saveTableAction");
        EXPECT_FALSE(Unsaved());
        EXPECT_EQ(window->windowTitle(), "Kels Vorn - data.csv");
    }
}

TEST_F(UnsavedWorkTest, WidthsTheCurrentCellAndACancelledRecordAreNoChange) {
    OpenTable(Fruit);
    DatabaseGrid().horizontalHeader()->resizeSection(0, 150);
    // Makes column 1 the current one, so the name "price" queued below equals the name that field
    // already has.
    driver::ClickCell(DatabaseGrid(), 1, 2);
    Trigger("editRecordAction");
    Child<QAbstractButton>("cancelButton").click();
    dialogs->InputBoxAnswers.push_back(QStringLiteral("price"));  // OK on the name as it was
    Trigger("fieldNameAction");
    EXPECT_FALSE(Unsaved());
}

TEST_F(UnsavedWorkTest, TheProgramsEditsMarkTheCaptionUntilSavedOrClosed) {
    const QString path = OpenProgram("x := 1\r\n");
    EXPECT_FALSE(Unsaved());
    TypeIntoEditor("y");
    EXPECT_TRUE(Unsaved());
    // With no table file open, the caption has only the application's name; an edited program adds
    // the marker but not its file name.
    EXPECT_EQ(window->windowTitle(), "Kels Vorn[*]");
    Trigger("saveProgramAction");
    EXPECT_FALSE(Unsaved());
    // The caret stands at the start after Open, so the typed "y" lands before "x := 1".
    EXPECT_EQ(ReadFile(path), "yx := 1\r\n");

    TypeIntoEditor("z");
    dialogs->ChoiceAnswers.push_back(TChoice::No);
    Trigger("closeProgramAction");
    EXPECT_FALSE(Unsaved());
    // A run changes nothing that is saved.
    SetProgram(QStringLiteral("x := 2"));
    // Compared with the state just before the run, so the check holds whether or not setting the
    // text marked the window.
    const bool before = Unsaved();
    Run();
    EXPECT_EQ(Unsaved(), before);
}

TEST_F(UnsavedWorkTest, ExitAsksOncePerUnsavedDocumentAndCancelKeepsTheWindowOpen) {
    const QString table = OpenTable(Fruit);
    Table().SetCell(0, 1, "plum");
    TypeIntoEditor("print 1");

    dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
    Trigger("exitAction");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the table data.csv?"});

    // Discard the table, save the program under a new name: then the window closes.
    dialogs->ChoiceAnswers = {TChoice::No, TChoice::Yes};
    const QString program = PathInFolder("new.kcp");
    dialogs->FileAnswers.push_back(program);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The first entry belongs to the cancelled exit. The table is asked about again because Cancel
    // left it unsaved.
    EXPECT_EQ(dialogs->SaveChangesQuestions.mid(1),
              (QStringList{"Save changes to the table data.csv?", "Save changes to the program Untitled?"}));
    // The text was typed without Enter; saving ends the last line with CR LF.
    EXPECT_EQ(ReadFile(program), "print 1\r\n");
    EXPECT_TRUE(ReadFile(table).contains("apple"));  // discarded: the file as it was
}

TEST_F(UnsavedWorkTest, ExitKeepsTheWindowOpenWhenTheAskedForSaveDoesNotSave) {
    Table().SetCell(0, 1, "keep me");
    const struct {
        const char* what;
        std::optional<QString> saveAs;
    } rows[] = {{"Save As cancelled", std::nullopt}, {"writing failed", PathInFolder("no/such/folder/t.csv")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        dialogs->ChoiceAnswers.push_back(TChoice::Yes);
        dialogs->FileAnswers.push_back(row.saveAs);
        window->close();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(std::string(Table().Cell(0, 1)), "keep me");
    }
}

TEST_F(UnsavedWorkTest, WithNothingUnsavedExitClosesWithoutAsking) {
    OpenTable(Fruit);
    OpenProgram("print 1\r\n");
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->SaveChangesQuestions.isEmpty());
    EXPECT_TRUE(dialogs->Questions.isEmpty());
}

// The edit and content closures let one test body treat both documents alike: content is compared
// before and after each answer to see whether the text survived.
struct CloseRow {
    const char* document;
    const char* closeAction;
    std::function<void()> edit;
    std::function<QString()> content;
};

TEST_F(UnsavedWorkTest, CloseAnsweredCancelOrYesWithSaveAsCancelledChangesNothing) {
    const CloseRow rows[] = {
        {"table", "closeTableAction", [this] { Table().SetCell(0, 1, "plum"); },
         [this] { return QString::fromStdString(std::string(Table().Cell(0, 1))); }},
        {"program", "closeProgramAction", [this] { TypeIntoEditor("plum"); },
         [this] { return Editor().Lines().join('|'); }},
    };
    // Each round ends by discarding its document. Without that, the table's change would still set
    // the shared marker and hide a wrong result for the program.
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.document);
        row.edit();
        const QString before = row.content();
        dialogs->SaveChangesQuestions.clear();
        dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
        Trigger(row.closeAction);
        EXPECT_EQ(dialogs->SaveChangesQuestions,
                  QStringList{QStringLiteral("Save changes to the %1 Untitled?").arg(row.document)});
        EXPECT_EQ(row.content(), before);
        EXPECT_TRUE(Unsaved());

        dialogs->ChoiceAnswers.push_back(TChoice::Yes);
        dialogs->FileAnswers.push_back(std::nullopt);
        Trigger(row.closeAction);
        EXPECT_EQ(row.content(), before);
        EXPECT_TRUE(Unsaved());

        dialogs->ChoiceAnswers.push_back(TChoice::No);
        Trigger(row.closeAction);
        EXPECT_NE(row.content(), before);
    }
    EXPECT_FALSE(Unsaved());
}

TEST_F(UnsavedWorkTest, OpenAsksAboutAnUnsavedTableFirstAndStartsFromAnEmptyTable) {
    OpenTable("a,b,c,d\r\n1,2,3,4\r\n5,6,7,8\r\n9,10,11,12\r\n13,14,15,16\r\n", "big.csv");
    Table().SetCell(3, 4, "edited");

    dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
    Trigger("openTableAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the table big.csv?"});
    // The one request is from opening big.csv.
    EXPECT_TRUE(dialogs->FileRequests.size() == 1);  // no open dialog after Cancel
    EXPECT_EQ(std::string(Table().Cell(3, 4)), "edited");

    dialogs->ChoiceAnswers.push_back(TChoice::No);
    const QString small = OpenTable("x\r\n0\r\n", "small.csv");
    // The new table is 3 by 5, neither the 1 by 2 of small.csv nor the 4 columns of big.csv. The
    // row count equals that of big.csv, so the column texts below are what show that its old
    // values are gone.
    EXPECT_EQ(Table().ColCount(), 3);
    EXPECT_EQ(Table().RowCount(), 5);
    EXPECT_EQ(driver::ColumnTexts(Table(), 0), (std::vector<std::string>{"x", "0", "", "", ""}));
    EXPECT_EQ(driver::ColumnTexts(Table(), 1), std::vector<std::string>(5, ""));
    EXPECT_FALSE(Unsaved());
    Trigger("saveTableAction");
    EXPECT_FALSE(ReadFile(small).contains("edited"));
    EXPECT_FALSE(ReadFile(small).contains("13"));

    // A file that cannot be read leaves the table shown as it was.
    dialogs->FileAnswers.push_back(PathInFolder("missing.csv"));
    Trigger("openTableAction");
    EXPECT_EQ(dialogs->Errors.size(), 1);
    EXPECT_EQ(std::string(Table().Cell(0, 0)), "x");
}

TEST_F(UnsavedWorkTest, CellsEditedWithoutAChangeKeepTheirBytes) {
    // Windows-1252 (Latin-1 above 0x9F), not UTF-8 at all, and UTF-8.
    const QByteArray bytes = "name,note\r\ncaf\xe9,\xff\xfe\r\n\xc3\xbc,plain\r\n\x80" "5,\x93q\x94\x81\r\n";
    const QString path = OpenTable(bytes);
    // The model leaves out the header line: its row 0 is row 1 of the table.
    EXPECT_EQ(DatabaseGrid().Model().data(DatabaseGrid().Model().index(0, 0)).toString(), QString::fromLatin1("caf\xe9"));
    EXPECT_EQ(DatabaseGrid().Model().data(DatabaseGrid().Model().index(0, 1)).toString(), QString::fromLatin1("\xff\xfe"));
    EXPECT_EQ(DatabaseGrid().Model().data(DatabaseGrid().Model().index(1, 0)).toString(), QString::fromUtf8("\xc3\xbc"));
    EXPECT_EQ(DatabaseGrid().Model().data(DatabaseGrid().Model().index(2, 0)).toString(), QString::fromUtf8("\xe2\x82\xac" "5"));
    // The bytes 0x93 and 0x94 show as curly quotes, while 0x81, which has no character in
    // Windows-1252, shows as U+0081.
    EXPECT_EQ(DatabaseGrid().Model().data(DatabaseGrid().Model().index(2, 1)).toString(),
              QString::fromUtf8("\xe2\x80\x9cq\xe2\x80\x9d\xc2\x81"));
    for (int col = 0; col < 2; ++col)
        for (int row = 1; row <= 3; ++row) driver::Confirm(driver::EditCell(DatabaseGrid(), col, row));
    // The Record page: Enter on each value without a change, then OK.
    driver::ClickCell(DatabaseGrid(), 0, 1);
    Trigger("editRecordAction");
    // The Record page has one row per field, so two rows cover name and note of the record clicked
    // above.
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = RecordGrid().model()->index(row, 0);
        RecordGrid().setCurrentIndex(index);
        RecordGrid().edit(index);
        driver::Confirm(qobject_cast<QLineEdit*>(RecordGrid().indexWidget(index)));
    }
    Child<QAbstractButton>("okButton").click();
    Trigger("saveTableAction");
    const QByteArray saved = ReadFile(path);
    EXPECT_EQ(saved, bytes) << saved.toHex(' ').toStdString();

    // A changed cell is stored as UTF-8.
    QLineEdit* editor = driver::EditCell(DatabaseGrid(), 0, 1);
    editor->setText(QString::fromLatin1("caf\xe9!"));
    driver::Confirm(editor);
    Trigger("saveTableAction");
    // Only the edited cell is converted: its 0xE9 becomes C3 A9, while the other cells keep their
    // bytes, leaving mixed encodings in one file.
    EXPECT_EQ(ReadFile(path), "name,note\r\ncaf\xc3\xa9!,\xff\xfe\r\n\xc3\xbc,plain\r\n\x80" "5,\x93q\x94\x81\r\n");
}

TEST_F(UnsavedWorkTest, UndoKeepsAThousandStepsAcrossRunsAndCloseButOpenStartsAfresh) {
    ShowActive();
    Pages().setCurrentWidget(&ProgramPage());
    EXPECT_EQ(Editor().MaxUndo(), 1000);
    // Each line typed on its own and ended with Enter; 30 steps are far more than the old 10.
    for (int i = 0; i < 30; ++i) {
        TypeIntoEditor(QStringLiteral("x%1").arg(i));
        QTest::keyClick(&Editor(), Qt::Key_Return);
        QTest::keyClick(&Editor(), Qt::Key_Home);
    }
    const QStringList typed = Editor().Lines();
    Run();
    // Ninety presses allow three steps for each of the 30 lines; presses beyond the first recorded
    // step must do nothing.
    for (int i = 0; i < 90; ++i) QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().Lines(), QStringList{QString()});  // every typed step undone, across the run
    for (int i = 0; i < 90; ++i) QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor().Lines(), typed);

    // The typed program is unsaved, so Open asks about it first.
    dialogs->ChoiceAnswers.push_back(TChoice::No);
    OpenProgram("print 1\r\n");
    EXPECT_EQ(Editor().Lines(), QStringList{"print 1"});
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().Lines(), QStringList{"print 1"});  // nothing of the text before Open

    Trigger("closeProgramAction");
    EXPECT_EQ(Editor().Lines(), QStringList{QString()});
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo restores the whole text, so Close empties the editor as one undoable step. The
    // file name is not part of that step and stays empty.
    EXPECT_EQ(Editor().Lines(), QStringList{"print 1"});  // the closed program is back, untitled
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());
}

// The Qt boxes themselves: their buttons, and Escape as Cancel.
TEST(QtDialogsTest, TheBoxesWithACancelAnswerCancelToEscape) {
    TQtDialogs qtDialogs;
    const struct {
        const char* what;
        std::function<TChoice()> ask;
        QStringList buttons;
    } rows[] = {
        {"Close", [&] { return qtDialogs.ConfirmOrCancel(nullptr, QStringLiteral("Save a.csv ?")); },
         {"&Yes", "&No", "Cancel"}},
        {"Exit", [&] { return qtDialogs.AskToSaveChanges(nullptr, QStringLiteral("Save changes to a.csv?")); },
         {"Save", "Discard", "Cancel"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QStringList shown;
        QString text;
        // The box blocks inside ask(), so the timer is set first and fires in the box's own event
        // loop. The texts are copied there, while the box still exists, and Escape then lets ask()
        // return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            for (QAbstractButton* button : box->buttons()) shown << button->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(row.ask(), TChoice::Cancel);
        for (const QString& button : row.buttons) EXPECT_TRUE(shown.contains(button)) << button.toStdString();
        EXPECT_FALSE(text.isEmpty());
    }
}

}  // namespace
