// SPDX-License-Identifier: GPL-3.0-or-later
// File faults met through the window's own commands: each shows the error box with the system's
// text, the file the user had keeps its bytes, and the window goes on working.
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "table_grid/DatabaseGrid.h"
#include "WindowFixture.h"

namespace {

class WindowFaultsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        Create();
        window->show();
    }

    // The two documents, each with its Save As command and a way to fill it with enough content
    // to pass a small file-size limit.
    struct Document {
        const char* Name;
        const char* SaveAs;  // the commands' actions
        const char* Open;
        std::function<void()> Fill;
    };
    std::vector<Document> Documents()
    {
        return {
            {"table", "saveTableAsAction", "openTableAction",
             [this] {
                 auto& Table = DatabasePage().Table();
                 Table.SetRowCount(3000);
                 for (int Row = 0; Row < Table.RowCount(); ++Row) Table.SetCell(0, Row, "a record of the table");
             }},
            {"program", "saveProgramAsAction", "openProgramAction",
             [this] { Editor().SetLines(QStringList(3000, QStringLiteral("x := x + 1"))); }},
        };
    }

    // Save As to Path; the error box's texts shown meanwhile.
    QStringList SaveAs(const Document& Doc, const QString& Path)
    {
        const auto Before = dialogs->Errors.size();
        dialogs->FileAnswers.push_back(Path);
        // Whatever stands at the name is to be replaced.
        if (QFileInfo::exists(Path) || QFileInfo(Path).isSymLink())
            dialogs->ConfirmAnswers.push_back(true);
        Trigger(Doc.SaveAs);
        return dialogs->Errors.mid(Before);
    }
};

const QByteArray OldBytes = "name,price\r\nold,1\r\n";

TEST_F(WindowFaultsTest, AFullDiskShowsTheSystemsTextAndKeepsTheFile)
{
    for (const Document& Doc : Documents()) {
        SCOPED_TRACE(Doc.Name);
        const QString Path = PathInFolder(QStringLiteral("full.%1").arg(Doc.Name));
        WriteFile(Path, OldBytes);
        Doc.Fill();

        // A file-size limit makes write() fail as a full disk does.
        struct rlimit Old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
        const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit Small = Old;
        Small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
        const QStringList Errors = SaveAs(Doc, Path);
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);

        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors[0].contains("File too large")) << Errors[0].toStdString();
        EXPECT_EQ(ReadFile(Path), OldBytes);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")), QStringList{})
            << "a temporary file was left behind";

        // Once there is room again, the same command saves.
        EXPECT_EQ(SaveAs(Doc, Path), QStringList{});
        EXPECT_NE(ReadFile(Path), OldBytes);
    }
}

TEST_F(WindowFaultsTest, AFolderWhereTheFileWasIsNeitherReplacedNorRead)
{
    for (const Document& Doc : Documents()) {
        SCOPED_TRACE(Doc.Name);
        const QString Path = PathInFolder(QStringLiteral("became-a-folder.%1").arg(Doc.Name));
        ASSERT_TRUE(QDir().mkpath(Path));
        WriteFile(Path + "/inside", OldBytes);

        const QStringList SaveErrors = SaveAs(Doc, Path);
        ASSERT_EQ(SaveErrors.size(), 1);
        EXPECT_TRUE(SaveErrors[0].contains("Is a directory")) << SaveErrors[0].toStdString();
        EXPECT_TRUE(QFileInfo(Path).isDir());
        EXPECT_EQ(ReadFile(Path + "/inside"), OldBytes);

        dialogs->FileAnswers.push_back(Path);
        Trigger(Doc.Open);
        ASSERT_EQ(dialogs->Errors.size(), 2);
        EXPECT_TRUE(dialogs->Errors[1].contains("Is a directory")) << dialogs->Errors[1].toStdString();
        dialogs->Errors.clear();
    }
    // The window goes on: a program still runs.
    SetProgram(QStringLiteral("x := 2\nprint x"));
    EXPECT_EQ(Run(), "ready");
    EXPECT_TRUE(LoggerText().contains("2"));
}

// What stands at the saved name decides: a link is saved through, into the file it leads to; a
// FIFO (standing in for a device, which a test must not touch) is refused and stays a FIFO.
TEST_F(WindowFaultsTest, ASaveGoesThroughALinkAndNeverReplacesAFifo)
{
    struct Target {
        const char* Name;
        const char* Expected;  // in the error box, or nothing for a save that succeeds
    };
    const Target Targets[] = {{"link-to-file", nullptr}, {"fifo", "Operation not supported"},
                              {"link-to-fifo", "Operation not supported"}};
    for (const Document& Doc : Documents()) {
        for (const Target& Where : Targets) {
            SCOPED_TRACE(std::string(Doc.Name) + " into " + Where.Name);
            QTemporaryDir Scratch;
            const QString File = Scratch.filePath(QStringLiteral("file"));
            const QString Fifo = Scratch.filePath(QStringLiteral("fifo"));
            WriteFile(File, OldBytes);
            ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0644), 0);
            ASSERT_TRUE(QFile::link(File, Scratch.filePath(QStringLiteral("link-to-file"))));
            ASSERT_TRUE(QFile::link(Fifo, Scratch.filePath(QStringLiteral("link-to-fifo"))));
            Doc.Fill();

            const QStringList Errors = SaveAs(Doc, Scratch.filePath(QLatin1String(Where.Name)));
            if (Where.Expected) {
                ASSERT_EQ(Errors.size(), 1);
                EXPECT_TRUE(Errors[0].contains(QLatin1String(Where.Expected))) << Errors[0].toStdString();
                EXPECT_EQ(ReadFile(File), OldBytes);
            } else {
                EXPECT_EQ(Errors, QStringList{});
                EXPECT_NE(ReadFile(File), OldBytes);
            }
            EXPECT_TRUE(QFileInfo(Scratch.filePath(QStringLiteral("link-to-file"))).isSymLink());
            EXPECT_TRUE(QFileInfo(Scratch.filePath(QStringLiteral("link-to-fifo"))).isSymLink());
            struct stat Info;
            ASSERT_EQ(::stat(QFile::encodeName(Fifo).constData(), &Info), 0);
            EXPECT_TRUE(S_ISFIFO(Info.st_mode));
            EXPECT_EQ(QDir(Scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 4)
                << "a file was left beside them";
        }
    }
}

TEST_F(WindowFaultsTest, AWindowStateFileThatIsAFifoIsReportedNotReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0644), 0);
    testing::internal::CaptureStderr();
    window->close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorn: Unable to write to " + IniPath().toStdString() + "\n");
    EXPECT_EQ(dialogs->Errors, QStringList{});
    struct stat Info;
    ASSERT_EQ(::stat(QFile::encodeName(IniPath()).constData(), &Info), 0);
    EXPECT_TRUE(S_ISFIFO(Info.st_mode));
}

TEST_F(WindowFaultsTest, AHalfWrittenTableOpensWithTheLinesItHas)
{
    dialogs->FileAnswers.push_back(PathInFolder("half.csv"));
    WriteFile(PathInFolder("half.csv"), "name,note\r\nfirst,\"open quote\r\nsecond,x");
    Trigger("openTableAction");
    EXPECT_TRUE(dialogs->Errors.isEmpty());
    EXPECT_EQ(DatabaseGrid().Table().Cell(0, 0), "name");
    EXPECT_EQ(DatabaseGrid().Table().Cell(0, 1), "first");
    EXPECT_EQ(DatabaseGrid().Table().Cell(0, 2), "second");
}

TEST_F(WindowFaultsTest, GarbageInTheWindowStateFileGivesTheCreationBounds)
{
    const QRect Creation = window->geometry();
    Destroy();
    static const char Garbage[] = "[Window]\r\nState=\xff\xfe\r\nLeft=0x\r\nTop=99999999999\r\nWidth=-\r\n"
                                  "Height=\0\0\r\n[Window";
    WriteFile(IniPath(), QByteArray(Garbage, sizeof Garbage - 1));
    Create();
    window->show();
    EXPECT_EQ(window->geometry().size(), Creation.size());
    EXPECT_TRUE(dialogs->Errors.isEmpty());
}

}  // namespace
