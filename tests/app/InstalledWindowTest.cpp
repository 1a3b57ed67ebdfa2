// SPDX-License-Identifier: GPL-3.0-or-later
// The window as installed: where its state and its help are found, and a file named on its
// command line.
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "WindowFixture.h"
#include "main_window/WindowStateLocation.h"
#include "platform/HelpFileLocation.h"
#include "platform/IniFile.h"
#include "startup/CommandLine.h"

namespace {

// An environment variable set (or, with no value, unset) while the test runs.
class ScopedVariable {
public:
    ScopedVariable(const char* Name, const std::optional<QString>& Value)
        : name_(Name), old_(qgetenv(Name)), had_(qEnvironmentVariableIsSet(Name)) {
        if (Value) qputenv(Name, QFile::encodeName(*Value));
        else qunsetenv(Name);
    }
    ~ScopedVariable() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// XDG_CONFIG_HOME points into the test's folder while the test runs.
class ConfigHome : public ScopedVariable {
public:
    explicit ConfigHome(const QString& Path) : ScopedVariable("XDG_CONFIG_HOME", Path) {}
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

// An installed window keeps its state in the user's settings folder even where it may write (as
// root may anywhere); beside the executable only in the build tree or where the file already is.
TEST_F(InstalledWindowTest, TheStateFileIsBesideTheExecutableOnlyInTheBuildTreeOrAPortableCopy) {
    const ConfigHome home(PathInFolder("config"));
    const QString userFile = PathInFolder("config/vorn/vorn.ini");
    EXPECT_EQ(UserWindowStateFile(), userFile);
    const QString missingBin = PathInFolder("missing/bin/vorn");
    const QString installedBin = PathInFolder("usr/bin/vorn");
    ASSERT_TRUE(QDir().mkpath(PathInFolder("usr/bin")));
    EXPECT_EQ(WindowStateLocation(ExecutablePath()), ExecutablePath() + ".ini");
    EXPECT_EQ(WindowStateLocation(missingBin), userFile);
    EXPECT_EQ(WindowStateLocation(installedBin), userFile);
    WriteFile(installedBin + ".ini", "");
    EXPECT_EQ(WindowStateLocation(installedBin), installedBin + ".ini");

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

TEST(UserConfigFolderTest, FollowsTheXdgRules) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString databaseHome = QFile::decodeName(user->pw_dir);
    const struct {
        std::optional<QString> ConfigHome, Home;
        QString Folder;
    } cases[] = {
        {"/etc/xdg-user", "/home/u", "/etc/xdg-user"},
        {"/etc/xdg-user/", "/home/u", "/etc/xdg-user"},
        {{}, "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {"relative/config", "/home/u", "/home/u/.config"},  // a relative folder is ignored
        {{}, {}, databaseHome + "/.config"},
        {{}, "", databaseHome + "/.config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.ConfigHome.value_or("(unset)") + " " + c.Home.value_or("(unset)")).toStdString());
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.ConfigHome);
        const ScopedVariable home("HOME", c.Home);
        EXPECT_EQ(UserConfigFolder(), QDir::cleanPath(c.Folder));
        EXPECT_EQ(UserWindowStateFile(), QDir::cleanPath(c.Folder) + "/vorn/vorn.ini");
    }
}

TEST_F(InstalledWindowTest, HelpIsFoundBesideTheExecutableOrInTheInstalledDocFolder) {
    const QString bin = PathInFolder("usr/bin/");
    const QString installed = PathInFolder("usr/share/vorn/Vorn.html");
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
