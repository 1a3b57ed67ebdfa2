// SPDX-License-Identifier: GPL-3.0-or-later
// A document belongs to its file: Open asks about unsaved work and starts a fresh history, a
// failed Open changes nothing, Save As asks before it replaces a file, Close asks only about unsaved
// work, the file dialogs start where the user works, Reopen shows the file's page, and a new
// program takes the old run's outcome with it.
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <functional>

#include "DatabaseGridDriver.h"
#include "WindowFixture.h"
#include "editor/LineMarks.h"
#include "main_window/ReopenMenu.h"
#include "platform/QtDialogs.h"

namespace {

using TChoice = TDialogs::TChoice;

// These tests drive a whole window through its named actions and compare the outcome with files
// written to the fixture's folder. The dialogs are scripted: a test queues answers in FileAnswers,
// ChoiceAnswers or ConfirmAnswers, triggers an action, then reads the questions, requests and
// errors that were recorded. Answers must be queued before the action, because the action asks for
// them while it runs. Records pile up within a test, so loops over several documents clear them
// where a check needs an exact list.
class DocumentFilesTest : public WindowFixture {
protected:
    void SetUp() override { Create(); }

    vorn::RecordTable& Table() { return DatabaseGrid().Table(); }
    bool Unsaved() const { return window->isWindowModified(); }

    QString Write(const QString& Name, const QByteArray& Bytes) {
        const QString path = PathInFolder(Name);
        WriteFile(path, Bytes);
        return path;
    }
    // Queues only the file answer. When the current program has unsaved edits, the caller must
    // also queue a ChoiceAnswers entry first, since that question comes before the file dialog.
    void OpenProgram(const QString& Path) {
        dialogs->FileAnswers.push_back(Path);
        Trigger("openProgramAction");
    }
    void OpenTable(const QString& Path) {
        dialogs->FileAnswers.push_back(Path);
        Trigger("openTableAction");
    }
    // Sends real key events, so the text lands at the caret. Right after an open the caret is at
    // the start: typing "x := 5 " into "print 1" gives "x := 5 print 1".
    void TypeIntoEditor(const QString& Text) {
        Editor().setFocus();
        QTest::keyClicks(&Editor(), Text);
    }
    QList<int> ErrorLines() const {
        QList<int> lines;
        for (QTextBlock block = Editor().document()->begin(); block.isValid(); block = block.next())
            if (TLineMarks::MarksOf(block).contains(TLineMarks::ErrorMark)) lines << block.blockNumber();
        return lines;
    }
};

TEST_F(DocumentFilesTest, OpenOfAnotherProgramAsksAboutTheEditsFirst) {
    const QString first = Write("first.kcp", "print 1\r\n");
    const QString second = Write("second.kcp", "print 2\r\n");
    OpenProgram(first);
    TypeIntoEditor("x := 5 ");

    // No file answer is queued here, because Cancel has to end the command before the file dialog.
    // The one recorded request is the one from opening first.kcp.
    dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
    Trigger("openProgramAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the program first.kcp?"});
    EXPECT_EQ(dialogs->FileRequests.size(), 1u);  // no open dialog after Cancel
    EXPECT_EQ(Editor().Lines(), QStringList{"x := 5 print 1"});
    EXPECT_TRUE(Unsaved());

    // Save, then the other program.
    dialogs->ChoiceAnswers.push_back(TChoice::Yes);
    OpenProgram(second);
    // Yes writes to the program's own path without a file dialog; the only queued file answer is
    // the one for second.kcp. The saved line ends in CRLF, like the file that was opened.
    EXPECT_EQ(ReadFile(first), "x := 5 print 1\r\n");
    EXPECT_EQ(Editor().Lines(), QStringList{"print 2"});
    EXPECT_EQ(ProgramPage().FileName(), second);
    EXPECT_FALSE(Unsaved());
}

TEST_F(DocumentFilesTest, UndoAfterOpenNeverBringsTheOldProgramIntoTheNewFile) {
    const QString first = Write("first.kcp", "print 1\r\n");
    const QString second = Write("second.kcp", "print 2\r\n");
    ShowEditorActive();
    OpenProgram(first);
    TypeIntoEditor("old text ");
    dialogs->ChoiceAnswers.push_back(TChoice::No);
    OpenProgram(second);
    // Typing left undo steps behind in the old program. If any of them outlived the open, these
    // five undos would change the text or set the modified flag.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().Lines(), QStringList{"print 2"});
    EXPECT_FALSE(Unsaved());
    // This is the damage the fresh history prevents: had undo brought back the old text, Ctrl+S
    // would now write it over second.kcp.
    QTest::keyClick(&Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(second), "print 2\r\n");
    EXPECT_EQ(ReadFile(first), "print 1\r\n");
}

TEST_F(DocumentFilesTest, SaveAsOntoAFileThatIsThereAsksBeforeReplacingIt) {
    struct Row {
        const char* what;
        const char* fileName;
        std::function<void()> saveAs;
        std::function<QString()> documentFile;  // the name the document goes by; empty for a chart
    };
    // The program and table rows change their document before saving, so that a completed save
    // must leave something other than "old bytes" in the file.
    std::vector<Row> rows = {
        {"program", "there.kcp",
         [this] {
             SetProgram("print 3");
             Trigger("saveProgramAsAction");
         },
         [this] { return ProgramPage().FileName(); }},
        {"table", "there.csv",
         [this] {
             Table().SetCell(0, 1, "new");
             Trigger("saveTableAsAction");
         },
         [this] { return DatabasePage().TableFileName(); }},
    };
#ifdef VORN_HAVE_CHARTS
    // A chart export writes a picture and gives no document a new name, so these rows leave
    // documentFile empty and the name checks are skipped for them.
    rows.push_back({"PNG", "there.png", [this] { Child<QPushButton>("chartExportPng").click(); }, {}});
    rows.push_back({"SVG", "there.svg", [this] { Child<QPushButton>("chartExportSvg").click(); }, {}});
#endif
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = Write(QString::fromLatin1(row.fileName), "old bytes");
        const QString before = row.documentFile ? row.documentFile() : QString();
        dialogs->Questions.clear();

        dialogs->FileAnswers.push_back(path);
        // The first pass refuses the replacement: the file's bytes and the document's name must
        // both stay as they were. The second pass takes the same path and agrees, and then both
        // must change.
        dialogs->ConfirmAnswers.push_back(false);
        row.saveAs();
        EXPECT_EQ(dialogs->Questions, QStringList{QString::fromLatin1(row.fileName) + " already exists. Replace it?"});
        EXPECT_EQ(ReadFile(path), "old bytes");
        if (row.documentFile) {
            EXPECT_EQ(row.documentFile(), before);  // not renamed either
        }

        dialogs->FileAnswers.push_back(path);
        dialogs->ConfirmAnswers.push_back(true);
        row.saveAs();
        EXPECT_NE(ReadFile(path), "old bytes");
        if (row.documentFile) {
            EXPECT_EQ(row.documentFile(), path);
        }
    }
    // A new file is written without a question.
    dialogs->Questions.clear();
    // No confirm answer is queued, as no question is expected. The program still holds "print 3"
    // from the first row, which is why that text is looked for below.
    dialogs->FileAnswers.push_back(PathInFolder("new.kcp"));
    Trigger("saveProgramAsAction");
    EXPECT_TRUE(dialogs->Questions.isEmpty());
    EXPECT_EQ(ReadFile(PathInFolder("new.kcp")), "print 3\r\n");
}

TEST_F(DocumentFilesTest, AFailedOpenChangesNothingAndSaveStillWritesTheDocumentsOwnFile) {
    struct Row {
        const char* kind;
        const char* open;
        const char* save;
        QByteArray bytes;
        std::function<void()> edit;
        std::function<QString()> fileName;
    };
    const Row rows[] = {
        {"program", "openProgramAction", "saveProgramAction", "print 1\r\n", [this] { TypeIntoEditor("x "); },
         [this] { return ProgramPage().FileName(); }},
        {"table", "openTableAction", "saveTableAction", "name\r\nkept\r\n", [this] { Table().SetCell(0, 1, "edited"); },
         [this] { return DatabasePage().TableFileName(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The kind doubles as the extension, giving own.program and own.table, so the two rows
        // never share a file.
        const QString own = Write(QStringLiteral("own.") + row.kind, row.bytes);
        dialogs->FileAnswers.push_back(own);
        Trigger(row.open);
        row.edit();
        // Taken after the edit, so the later comparison covers the title of a modified document
        // and not just the file name in it.
        const QString title = window->windowTitle();
        ASSERT_TRUE(Unsaved());

        // The file is gone between the dialog and the read (or a reopened file was removed).
        const QString missing = PathInFolder(QStringLiteral("missing.") + row.kind);
        dialogs->ChoiceAnswers.push_back(TChoice::No);  // the edits are not to be saved first
        dialogs->FileAnswers.push_back(missing);
        dialogs->Errors.clear();
        Trigger(row.open);
        EXPECT_EQ(dialogs->Errors.size(), 1);
        EXPECT_EQ(row.fileName(), own);
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(Unsaved());

        // Save gets no file answer and must use the name the document already has. If the failed
        // open had taken over the missing path, this save would create that file, which the next
        // check would catch.
        Trigger(row.save);
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_NE(ReadFile(own), row.bytes);  // the edits went into the document's own file
        EXPECT_FALSE(Unsaved());
    }
}

// Uses the real dialog class instead of the scripted one. OpenFile blocks in the dialog's own
// event loop, so the zero timer is set beforehand and fires inside that loop, where it reads the
// mode and rejects the dialog. The rejection is what makes OpenFile return nullopt.
TEST(QtOpenDialogTest, TakesOnlyFilesThatExist) {
    TQtDialogs qtDialogs;
    // Starts as a different mode from the expected one, so the final check can pass only if the
    // callback really read the dialog.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        mode = dialog->fileMode();
        dialog->reject();
    });
    EXPECT_EQ(qtDialogs.OpenFile(nullptr, {QStringLiteral("Tables|*.csv"), QStringLiteral("csv"), QDir::tempPath()}),
              std::nullopt);
    ASSERT_TRUE(seen);
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

// Each row closes three times: an empty document, an opened but unchanged one, and an untitled one
// with an edit. Only the last may ask. The question says "Untitled" because the second close has
// already dropped the file name.
TEST_F(DocumentFilesTest, CloseAsksOnlyAboutUnsavedWorkNamingTheDocument) {
    const struct {
        const char* close;
        std::function<void()> open;
        std::function<void()> edit;
        const char* question;
    } rows[] = {
        {"closeProgramAction", [this] { OpenProgram(Write("loan.kcp", "print 1\r\n")); },
         [this] { TypeIntoEditor("x"); }, "Save changes to the program Untitled?"},
        {"closeTableAction", [this] { OpenTable(Write("loans.csv", "a\r\n1\r\n")); },
         [this] { Table().SetCell(0, 1, "x"); }, "Save changes to the table Untitled?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.close);
        Trigger(row.close);  // empty and untitled
        row.open();
        Trigger(row.close);  // opened, unchanged
        EXPECT_TRUE(dialogs->Questions.isEmpty());
        EXPECT_TRUE(dialogs->SaveChangesQuestions.isEmpty());

        row.edit();  // an untitled document with work in it
        dialogs->ChoiceAnswers.push_back(TChoice::No);
        Trigger(row.close);
        EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{row.question});
        EXPECT_FALSE(Unsaved());
        // Emptied so that the next row can again check that its first two closes ask nothing.
        dialogs->SaveChangesQuestions.clear();
    }
}

TEST_F(DocumentFilesTest, FileDialogsStartInTheDocumentsFolderElseTheLastOneElseHome) {
    ASSERT_TRUE(QDir(folder.path()).mkpath("programs"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("tables"));
    const QString program = Write("programs/a.kcp", "print 1\r\n");
    const QString table = Write("tables/t.csv", "a\r\n1\r\n");
    // Each request is recorded with its start folder even when the answer is nullopt, so a
    // cancelled dialog is enough to read the folder.
    auto lastFolder = [this] { return dialogs->FileRequests.back().Settings.InitialFolder; };

    OpenProgram(program);
    EXPECT_EQ(lastFolder(), QDir::homePath());  // nothing chosen yet, no file
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("openTableAction");
    EXPECT_EQ(lastFolder(), PathInFolder("programs"));  // no table file: the folder last used
    OpenTable(table);
    // The last folder used is now "tables", from opening t.csv. Getting "programs" here shows that
    // the document's own folder goes before the last one used.
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("saveProgramAsAction");
    EXPECT_EQ(lastFolder(), PathInFolder("programs"));  // the program's own folder
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("saveTableAsAction");
    EXPECT_EQ(lastFolder(), PathInFolder("tables"));
    EXPECT_NE(lastFolder(), window->ExeFolder());
}

TEST_F(DocumentFilesTest, ReopenShowsTheFilesPage) {
    const QString program = Write("p.kcp", "print 7\r\n");
    const QString table = Write("t.csv", "a\r\n1\r\n");
    // Starts on the other page, so that the check after the signal proves a switch.
    Pages().setCurrentWidget(&DatabasePage());
    // Emits the menu's signal directly; the path comes with it, so no file answer is queued.
    emit Child<TReopenMenu>("reopenProgramMenu").FileChosen(program);
    EXPECT_EQ(Pages().currentWidget(), &ProgramPage());
    EXPECT_EQ(Editor().Lines(), QStringList{"print 7"});
    emit Child<TReopenMenu>("reopenTableMenu").FileChosen(table);
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(std::string(Table().Cell(0, 1)), "1");
}

TEST_F(DocumentFilesTest, AnotherProgramTakesTheOldRunsOutcomeAndMarksWithIt) {
    const QString other = Write("other.kcp", "print 1\r\nprint 2\r\n");
    // The two ways to lose the current program: opening another one and closing it. Both discard
    // the edits with No.
    const std::function<void()> replaces[] = {
        [&] {
            dialogs->ChoiceAnswers.push_back(TChoice::No);
            OpenProgram(other);
        },
        [&] {
            dialogs->ChoiceAnswers.push_back(TChoice::No);
            Trigger("closeProgramAction");
        },
    };
    for (const auto& replace : replaces) {
        SetProgram("x := 1\n1 := 2");
        // Set by hand so that both commands find unsaved work and use up the queued No.
        Editor().document()->setModified(true);
        // The second line assigns to a number, so the run stops there and leaves all three traces:
        // the status text, the line panel and the error mark on block 1. They are asserted first,
        // since clearing them proves nothing if they were never there.
        ASSERT_EQ(Run(), "Assign Error");
        ASSERT_EQ(window->LineText(), "Line 2");
        ASSERT_EQ(ErrorLines(), QList<int>{1});
        replace();
        EXPECT_EQ(window->StatusText(), "");
        EXPECT_EQ(window->LineText(), "");
        EXPECT_EQ(ErrorLines(), QList<int>{});
    }
}

}  // namespace
