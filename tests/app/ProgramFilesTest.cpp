// SPDX-License-Identifier: GPL-3.0-or-later
// Program > Open, Save, Save As and Close.
#include <QDir>

#include "WindowFixture.h"

namespace {

using ProgramFilesTest = WindowFixture;

TEST_F(ProgramFilesTest, SaveAsWritesEveryLineWithCrLfAndNamesTheFile) {
    Create();
    const QString path = PathInFolder("three.kcp");
    // The empty third line counts as a line: it is written as a line end of its own, so the file
    // closes with two of them.
    Editor().SetLines({"x := 1", "print x", ""});
    dialogs->FileAnswers.push_back(path);
    Trigger("saveProgramAsAction");
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs->FileRequests[0].Save);
    EXPECT_EQ(dialogs->FileRequests[0].Settings.Filter, "Calculator Programs|*.kcp");
    EXPECT_EQ(dialogs->FileRequests[0].Settings.DefaultExtension, "kcp");
    EXPECT_EQ(dialogs->FileRequests[0].Settings.InitialFolder, QDir::homePath());  // no file, none chosen before
    EXPECT_EQ(ReadFile(path), "x := 1\r\nprint x\r\n\r\n");
    EXPECT_EQ(ProgramPage().FileName(), path);
    EXPECT_EQ(RunTimeLabel().text(), path);

    // Save writes to the known file without asking, and leaves the label alone.
    Editor().SetLines({"print y"});
    // A text that no save would put there, so that a Save that touched the label would show.
    RunTimeLabel().setText("Seconds: 1");
    Trigger("saveProgramAction");
    EXPECT_EQ(ReadFile(path), "print y\r\n");
    EXPECT_EQ(RunTimeLabel().text(), "Seconds: 1");
    EXPECT_EQ(dialogs->FileRequests.size(), 1u);
}

TEST_F(ProgramFilesTest, OpenReadsAnyLineEndsAndAnEmptyFileGivesNoLines) {
    // The cr row has no line end after b and still gives it as a line. The empty row has to stay
    // last, because the run after the loop works on the file opened last.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } rows[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"cr", "a\rb", {"a", "b"}},
        {"tabs stay", "\tx := 1\r\n", {"\tx := 1"}},
        {"empty", "", {}},
    };
    Create();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathInFolder(QString::fromLatin1(row.name) + ".kcp");
        WriteFile(path, row.bytes);
        dialogs->FileAnswers.push_back(path);
        Trigger("openProgramAction");
        EXPECT_EQ(Editor().Lines(), row.lines);
        EXPECT_EQ(ProgramPage().FileName(), path);
        EXPECT_EQ(RunTimeLabel().text(), path);
    }
    EXPECT_EQ(Run(), "Ready");  // the empty file left no line to run
    EXPECT_FALSE(dialogs->FileRequests[0].Save);
}

TEST_F(ProgramFilesTest, OpeningAndSavingGivesBackTheFilesBytesInAnyCharacterSet) {
    // The first two rows hold the same text in different bytes, f6 against c3 b6 for ö, so the
    // page has to remember which set a file came in to give its bytes back. The stray bytes are
    // not valid UTF-8 and are read as one character each.
    const struct {
        const char* name;
        QByteArray bytes;
        QString firstLine;
    } rows[] = {
        {"utf8", "// Gr\xc3\xb6\xc3\x9f!\r\nx := 1\r\n", QString::fromUtf8("// Gr\xc3\xb6\xc3\x9f!")},
        {"latin1", "// Gr\xf6\xdf!\r\nx := 1\r\n", QString::fromUtf8("// Gr\xc3\xb6\xc3\x9f!")},
        {"stray bytes", "// \x80\xff\xc3\r\nx := 1\r\n", QString::fromLatin1("// \x80\xff\xc3")},
    };
    Create();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathInFolder(QString::fromLatin1(row.name) + ".kcp");
        WriteFile(path, row.bytes);
        dialogs->FileAnswers.push_back(path);
        Trigger("openProgramAction");
        ASSERT_EQ(Editor().Lines().size(), 2);
        EXPECT_EQ(Editor().Lines()[0], row.firstLine);
        Trigger("saveProgramAction");
        EXPECT_EQ(ReadFile(path), row.bytes);
    }
    // A character the file's own set cannot hold makes the file UTF-8 rather than losing it.
    Editor().SetLines({QString::fromUtf8("// \xe2\x82\xac \xc3\xb6")});
    Trigger("saveProgramAction");
    EXPECT_EQ(ReadFile(ProgramPage().FileName()), "// \xe2\x82\xac \xc3\xb6\r\n");
}

TEST_F(ProgramFilesTest, CancelledDialogsChangeNothing) {
    Create();
    Editor().SetLines({"keep"});
    // One cancelled answer for each dialog, first for Open and then for Save As.
    dialogs->FileAnswers = {std::nullopt, std::nullopt};
    Trigger("openProgramAction");
    Trigger("saveProgramAsAction");
    EXPECT_EQ(Editor().Lines(), QStringList{"keep"});
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());
    EXPECT_TRUE(RunTimeLabel().text().isEmpty());
}

TEST_F(ProgramFilesTest, AFileThatCannotBeReadOrWrittenShowsTheSystemsTextAndKeepsThePage) {
    Create();
    Editor().SetLines({"keep"});
    RunTimeLabel().setText("before");
    const QString missing = PathInFolder("missing.kcp");
    dialogs->FileAnswers.push_back(missing);
    Trigger("openProgramAction");
    ASSERT_EQ(dialogs->Errors.size(), 1);
    EXPECT_TRUE(dialogs->Errors[0].contains("No such file or directory")) << dialogs->Errors[0].toStdString();
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());  // the page's document as it was
    EXPECT_EQ(Editor().Lines(), QStringList{"keep"});
    EXPECT_EQ(RunTimeLabel().text(), "before");

    // A save into a folder that does not exist fails the same way and leaves nothing behind.
    const QString nowhere = PathInFolder("no/such/folder/p.kcp");
    dialogs->FileAnswers.push_back(nowhere);
    Trigger("saveProgramAsAction");
    ASSERT_EQ(dialogs->Errors.size(), 2);
    EXPECT_TRUE(dialogs->Errors[1].contains("No such file or directory")) << dialogs->Errors[1].toStdString();
    // A path becomes the page's file only once it has been written. Were it taken over earlier,
    // the next Save would go to the missing folder without asking for another place.
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());
    EXPECT_EQ(RunTimeLabel().text(), "before");
}

TEST_F(ProgramFilesTest, CloseAsksAboutUnsavedWorkOnlyAndEmptiesTheEditor) {
    Create();
    const QString path = PathInFolder("loan.kcp");
    WriteFile(path, "print x\r\n");
    dialogs->FileAnswers.push_back(path);
    Trigger("openProgramAction");

    Trigger("closeProgramAction");  // unchanged: no question
    EXPECT_TRUE(dialogs->SaveChangesQuestions.isEmpty());
    // A closed page reports one empty line, whereas opening an empty file gives a list with no
    // lines.
    EXPECT_EQ(Editor().Lines(), QStringList{QString()});
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());
    EXPECT_TRUE(RunTimeLabel().text().isEmpty());
    EXPECT_EQ(ReadFile(path), "print x\r\n");

    // With no file, Yes goes to Save As; cancelling it saves nothing and cancels the Close.
    Editor().SetLines({"x := 2"});
    // Marks the text as unsaved by hand, so that Close has to ask and the test does not depend on
    // what SetLines does with that flag.
    Editor().document()->setModified(true);
    // Two dialogs come in turn, each with its own list of answers: Yes to saving, then no path in
    // Save As.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Yes);
    dialogs->FileAnswers.push_back(std::nullopt);
    Trigger("closeProgramAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions.last(), "Save changes to the program Untitled?");
    EXPECT_EQ(dialogs->FileRequests.back().Save, true);
    EXPECT_EQ(Editor().Lines(), QStringList{"x := 2"});

    // Yes with a file saves it first.
    dialogs->FileAnswers.push_back(path);
    // The cancelled Close left x := 2 unsaved, so Open asks about it first, and No lets it be
    // dropped. Choices and paths are queued apart, so the order of these two pushes does not
    // matter.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);  // the edited untitled program
    Trigger("openProgramAction");
    Editor().SetLines({"print y"});
    Editor().document()->setModified(true);
    // No path is queued this time: the program has a file, so Yes writes to it without going
    // through Save As.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Yes);
    Trigger("closeProgramAction");
    EXPECT_EQ(ReadFile(path), "print y\r\n");
    EXPECT_TRUE(LoggerText().startsWith("\n\n"));  // the output pane is never touched
}

}  // namespace
