// SPDX-License-Identifier: GPL-3.0-or-later
// The window as installed: where its state and its help are found, and a file named on its
// command line.
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>

#include "WindowFixture.h"
#include "main_window/WindowStateLocation.h"
#include "platform/HelpFileLocation.h"
#include "platform/IniFile.h"
#include "startup/CommandLine.h"

namespace {

// XDG_CONFIG_HOME points into the test's folder while the test runs.
class ConfigHome {
public:
    explicit ConfigHome(const QString& Path)
        : old_(qgetenv("XDG_CONFIG_HOME")), had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path));
    }
    ~ConfigHome() {
        if (had_) qputenv("XDG_CONFIG_HOME", old_);
        else qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray old_;
    bool had_;
};

class InstalledWindowTest : public WindowFixture {
protected:
    // A window whose executable is at Path (which need not exist).
    TMainWindow& CreateAt(const QString& Path) {
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        TMainWindow::TOptions options;
        options.Dialogs = std::move(scripted);
        options.ExecutablePath = Path;
        window = std::make_unique<TMainWindow>(std::move(options));
        return *window;
    }
};

TEST_F(InstalledWindowTest, TheStateFileIsBesideTheExecutableUnlessItsFolderCannotTakeIt) {
    const ConfigHome home(PathInFolder("config"));
    const QString userFile = PathInFolder("config/vorn/vorn.ini");
    EXPECT_EQ(UserWindowStateFile(), userFile);
    // A folder that is not there cannot be written, whoever runs the test (root writes anywhere).
    const QString missingBin = PathInFolder("missing/bin/vorn");
    EXPECT_EQ(WindowStateLocation(ExecutablePath()), ExecutablePath() + ".ini");
    EXPECT_EQ(WindowStateLocation(missingBin), userFile);

    TMainWindow& vorn = CreateAt(missingBin);
    EXPECT_EQ(vorn.WindowStateFileName(), userFile);
    vorn.move(40, 50);
    vorn.resize(600, 420);
    Destroy();
    // The folder is made at the first save; the file has the usual section and keys.
    const TIniFile saved(userFile.toStdString());
    EXPECT_EQ(saved.ReadString("Window", "State"), "0");
    EXPECT_EQ(saved.ReadString("Window", "Left"), "40");
    EXPECT_EQ(saved.ReadString("Window", "Height"), "420");
    EXPECT_EQ(CreateAt(missingBin).pos(), QPoint(40, 50));
    Destroy();
    EXPECT_FALSE(QFileInfo::exists(PathInFolder("missing")));
}

TEST_F(InstalledWindowTest, HelpIsFoundBesideTheExecutableOrInTheInstalledDocFolder) {
    const QString bin = PathInFolder("usr/bin/");
    const QString installed = PathInFolder("usr/share/doc/vorn/Vorn.html");
    ASSERT_TRUE(QDir().mkpath(bin));
    // Neither is there: an installed executable reports the installed file missing.
    EXPECT_EQ(HelpFileLocation(bin), installed);
    EXPECT_EQ(HelpFileLocation(folder.path() + "/"), PathInFolder("Vorn.html"));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    WriteFile(installed, "<html><body><h1><a name=\"Vorn\">Vorn</a></h1><p>installed help</p></body></html>");
    CreateAt(bin + "vorn");
    Trigger("helpContentsAction");
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_FALSE(HelpViewer()->FileMissing());
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().contains("installed help"));

    // The copy beside the executable (the build tree, a portable copy) comes first.
    WriteFile(bin + "Vorn.html", "<html><body><h1><a name=\"Vorn\">Vorn</a></h1><p>beside</p></body></html>");
    Trigger("helpContentsAction");
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().contains("beside"));
    HelpViewer()->close();
}

TEST_F(InstalledWindowTest, AFileGivenOpensOnThePageOfItsKind) {
    WriteFile(PathInFolder("sum.kcp"), "x := 1\r\nprint x\r\n");
    WriteFile(PathInFolder("people.CSV"), "name,age\r\nAda,36\r\n");
    TMainWindow& vorn = Create();

    vorn.OpenFile(PathInFolder("sum.kcp"));
    EXPECT_EQ(Pages().currentWidget(), &ProgramPage());
    EXPECT_EQ(Editor().toPlainText(), "x := 1\nprint x");
    EXPECT_EQ(ProgramPage().FileName(), PathInFolder("sum.kcp"));

    vorn.OpenFile(PathInFolder("people.CSV"));
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(DatabaseGrid().Table().Cell(0, 1), "Ada");
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn - people.CSV");
    EXPECT_EQ(dialogs->Errors, QStringList{});

    // Any other file is read as a program; one that cannot be read shows the usual error box.
    for (const char* missing : {"gone.kcp", "gone.csv", "gone.txt"}) {
        SCOPED_TRACE(missing);
        dialogs->Errors.clear();
        vorn.OpenFile(PathInFolder(missing));
        ASSERT_EQ(dialogs->Errors.size(), 1);
        EXPECT_TRUE(dialogs->Errors[0].contains("No such file or directory")) << dialogs->Errors[0].toStdString();
    }
    EXPECT_EQ(Pages().currentWidget(), &ProgramPage());
}

TEST(CommandLineTest, OneFileHelpVersionOrARefusal) {
    using A = TCommandLine::TAction;
    const struct {
        QStringList Arguments;
        A Action;
        QString FileName;
        QString Error;
    } cases[] = {
        {{}, A::OpenWindow, {}, {}},
        {{"sum.kcp"}, A::OpenWindow, "sum.kcp", {}},
        {{"-"}, A::OpenWindow, "-", {}},
        {{"--", "--help"}, A::OpenWindow, "--help", {}},
        {{"-h"}, A::ShowHelp, {}, {}},
        {{"a.kcp", "--help"}, A::ShowHelp, {}, {}},
        {{"--version"}, A::ShowVersion, {}, {}},
        {{"--verbose"}, A::Refuse, {}, "unknown option '--verbose'"},
        {{"-x", "a.kcp"}, A::Refuse, {}, "unknown option '-x'"},
        {{"a.kcp", "b.csv"}, A::Refuse, {}, "only one FILE can be opened, not 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TCommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.Action, c.Action);
        EXPECT_EQ(line.FileName, c.FileName);
        EXPECT_EQ(line.Error, c.Error);
        EXPECT_EQ(AsksForText(c.Arguments), c.Action == A::ShowHelp || c.Action == A::ShowVersion);
    }
    EXPECT_TRUE(UsageText("/home/u/.config/vorn/vorn.ini").contains("\n  /home/u/.config/vorn/vorn.ini\n"));
}

}  // namespace
