// Program > Open, Save, Save As and Close.
#include "WindowFixture.h"

namespace {

using ProgramFilesTest = WindowFixture;

TEST_F(ProgramFilesTest, SaveAsWritesEveryLineWithCrLfAndNamesTheFile) {
    Create();
    const QString path = PathInFolder("three.kcp");
    window->editor->SetLines({"x := 1", "print x", ""});
    dialogs->FileAnswers.push_back(path);
    window->SaveAs2Click();
    ASSERT_EQ(dialogs->FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs->FileRequests[0].Save);
    EXPECT_EQ(dialogs->FileRequests[0].Settings.Filter, "Calculator Programs|*.kcp");
    EXPECT_EQ(dialogs->FileRequests[0].Settings.DefaultExtension, "kcp");
    EXPECT_EQ(dialogs->FileRequests[0].Settings.InitialFolder, "");
    EXPECT_EQ(ReadFile(path), "x := 1\r\nprint x\r\n\r\n");
    EXPECT_EQ(window->ProgramFileName, path);
    EXPECT_EQ(window->lblprog->text(), path);

    // Save writes to the known file without asking, and leaves the label alone.
    window->editor->SetLines({"print y"});
    window->lblprog->setText("Seconds: 1");
    window->Save2Click();
    EXPECT_EQ(ReadFile(path), "print y\r\n");
    EXPECT_EQ(window->lblprog->text(), "Seconds: 1");
    EXPECT_EQ(dialogs->FileRequests.size(), 1u);
}

TEST_F(ProgramFilesTest, OpenReadsAnyLineEndsAndAnEmptyFileGivesNoLines) {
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
        window->Open2Click();
        EXPECT_EQ(window->editor->Lines(), row.lines);
        EXPECT_EQ(window->ProgramFileName, path);
        EXPECT_EQ(window->lblprog->text(), path);
    }
    EXPECT_EQ(Run(), "Ready");  // the empty file left no line to run
    EXPECT_FALSE(dialogs->FileRequests[0].Save);
}

TEST_F(ProgramFilesTest, OpeningAndSavingGivesBackTheFilesBytesInAnyCharacterSet) {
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
        window->Open2Click();
        ASSERT_EQ(window->editor->Lines().size(), 2);
        EXPECT_EQ(window->editor->Lines()[0], row.firstLine);
        window->Save2Click();
        EXPECT_EQ(ReadFile(path), row.bytes);
    }
    // A character the file's own set cannot hold makes the file UTF-8 rather than losing it.
    window->editor->SetLines({QString::fromUtf8("// \xe2\x82\xac \xc3\xb6")});
    window->Save2Click();
    EXPECT_EQ(ReadFile(window->ProgramFileName), "// \xe2\x82\xac \xc3\xb6\r\n");
}

TEST_F(ProgramFilesTest, CancelledDialogsChangeNothing) {
    Create();
    window->editor->SetLines({"keep"});
    dialogs->FileAnswers = {std::nullopt, std::nullopt};
    window->Open2Click();
    window->SaveAs2Click();
    EXPECT_EQ(window->editor->Lines(), QStringList{"keep"});
    EXPECT_TRUE(window->ProgramFileName.isEmpty());
    EXPECT_TRUE(window->lblprog->text().isEmpty());
}

TEST_F(ProgramFilesTest, AFileThatCannotBeReadShowsTheSystemsTextAndKeepsTheEditor) {
    Create();
    window->editor->SetLines({"keep"});
    window->lblprog->setText("before");
    const QString missing = PathInFolder("missing.kcp");
    dialogs->FileAnswers.push_back(missing);
    window->Open2Click();
    ASSERT_EQ(dialogs->Errors.size(), 1);
    EXPECT_TRUE(dialogs->Errors[0].contains("No such file or directory")) << dialogs->Errors[0].toStdString();
    EXPECT_EQ(window->ProgramFileName, missing);  // taken over before reading
    EXPECT_EQ(window->editor->Lines(), QStringList{"keep"});
    EXPECT_EQ(window->lblprog->text(), "before");

    // A save into a folder that does not exist fails the same way and leaves nothing behind.
    const QString nowhere = PathInFolder("no/such/folder/p.kcp");
    dialogs->FileAnswers.push_back(nowhere);
    window->SaveAs2Click();
    ASSERT_EQ(dialogs->Errors.size(), 2);
    EXPECT_TRUE(dialogs->Errors[1].contains("No such file or directory")) << dialogs->Errors[1].toStdString();
    EXPECT_EQ(window->ProgramFileName, nowhere);
    EXPECT_EQ(window->lblprog->text(), "before");
}

TEST_F(ProgramFilesTest, CloseAlwaysAsksAndEmptiesTheEditor) {
    Create();
    const QString path = PathInFolder("loan.kcp");
    WriteFile(path, "print x\r\n");
    dialogs->FileAnswers.push_back(path);
    window->Open2Click();

    dialogs->ConfirmAnswers.push_back(false);
    window->Close2Click();
    EXPECT_EQ(dialogs->Questions, QStringList{"Save loan.kcp ?"});
    EXPECT_EQ(window->editor->Lines(), QStringList{QString()});
    EXPECT_TRUE(window->ProgramFileName.isEmpty());
    EXPECT_TRUE(window->lblprog->text().isEmpty());
    EXPECT_EQ(ReadFile(path), "print x\r\n");

    // With no file, Yes goes to Save As; cancelling it saves nothing but still empties the editor.
    window->editor->SetLines({"x := 2"});
    dialogs->ConfirmAnswers.push_back(true);
    dialogs->FileAnswers.push_back(std::nullopt);
    window->Close2Click();
    EXPECT_EQ(dialogs->Questions.last(), "Save  ?");
    EXPECT_EQ(dialogs->FileRequests.back().Save, true);
    EXPECT_EQ(window->editor->Lines(), QStringList{QString()});

    // Yes with a file saves it first.
    dialogs->FileAnswers.push_back(path);
    window->Open2Click();
    window->editor->SetLines({"print y"});
    dialogs->ConfirmAnswers.push_back(true);
    window->Close2Click();
    EXPECT_EQ(ReadFile(path), "print y\r\n");
    EXPECT_TRUE(LoggerText().startsWith("\n\n"));  // the output pane is never touched
}

}  // namespace
