// SPDX-License-Identifier: GPL-3.0-or-later
// Recent files in the Reopen menus, kept in sections of their own of the INI file, and files
// dropped on the window.
#include <QMimeData>
#include <QUrl>

#include "WindowFixture.h"
#include "main_window/ReopenMenu.h"
#include "platform/IniFile.h"

namespace {

// Follows the recently used files from opening, saving or dropping them, through the INI file, to
// the Reopen menus, and checks which page a dropped file goes to. Programs and tables have
// separate lists. Tests refill a menu before reading its entries, and destroy and create the
// window again to see what was stored. Drops are sent straight to a widget as events, with no real
// drag.
class RecentFilesTest : public WindowFixture {
protected:
    TReopenMenu& ProgramMenu() const { return Child<TReopenMenu>("reopenProgramMenu"); }
    TReopenMenu& TableMenu() const { return Child<TReopenMenu>("reopenTableMenu"); }

    // The menu's entries as it shows them.
    static QStringList Entries(TReopenMenu& Menu) {
        // The menu is not popped up here, so it is filled by hand. Tests that then trigger an
        // action by its index rely on this filling.
        Menu.Refill();
        QStringList entries;
        for (QAction* action : Menu.actions()) entries << action->text();
        return entries;
    }

    QString Program(const QString& Name, const QByteArray& Text) {
        const QString path = PathInFolder(Name);
        WriteFile(path, Text);
        return path;
    }

    void OpenProgram(const QString& Path) {
        dialogs->FileAnswers.push_back(Path);
        Trigger("openProgramAction");
    }

    // Cuts one section out, from its header up to the next header or the end of the file. The 2
    // added keeps the CR LF that ends the last line: in "[A]\r\nx=1\r\n[B]" the match is at 8, so
    // 10 bytes are taken. A missing section gives an empty result.
    static QByteArray Section(const QByteArray& Ini, const QByteArray& Name) {
        const qsizetype start = Ini.indexOf("[" + Name + "]");
        if (start < 0) return {};
        const qsizetype end = Ini.indexOf("\r\n[", start);
        return Ini.mid(start, end < 0 ? -1 : end + 2 - start);
    }

    // The drop follows even if the enter event was not accepted. Both are handled before sendEvent
    // returns, so the data can live on the stack.
    void Drop(QWidget& Target, const QList<QUrl>& Urls, const QString& Text = {}) {
        QMimeData data;
        if (!Urls.isEmpty()) data.setUrls(Urls);
        if (!Text.isEmpty()) data.setText(Text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &drop);
    }
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesAreOfferedNewestFirstAndReopen) {
    Create();
    EXPECT_EQ(Entries(ProgramMenu()), QStringList{"(no files)"});
    const QString first = Program("first.kcp", "x := 1\r\n");
    const QString second = Program("second.kcp", "y := 2\r\n");
    OpenProgram(first);
    OpenProgram(second);
    // Opening a file again moves it to the front instead of listing it twice.
    OpenProgram(first);
    EXPECT_EQ(Entries(ProgramMenu()), (QStringList{"&1 " + first, "&2 " + second}));
    ProgramMenu().actions().at(1)->trigger();
    EXPECT_EQ(Editor().Lines(), QStringList{"y := 2"});
    EXPECT_EQ(ProgramPage().FileName(), second);
    EXPECT_EQ(Entries(ProgramMenu()), (QStringList{"&1 " + second, "&2 " + first}));

    // A table saved under a name goes to the File menu's list, not to the Program menu's.
    const QString table = PathInFolder("t&1.csv");
    dialogs->FileAnswers.push_back(table);
    Trigger("saveTableAsAction");
    // A single & would mark an access key, so t&1.csv is listed as t&&1.csv.
    EXPECT_EQ(Entries(TableMenu()), QStringList{"&1 " + QString(table).replace("&", "&&")});
    EXPECT_EQ(Entries(ProgramMenu()).size(), 2);

    // At most eight, and they come back at the next start.
    for (int n = 0; n < 10; ++n) OpenProgram(Program(QStringLiteral("p%1.kcp").arg(n), "\r\n"));
    Destroy();
    Create();
    const QStringList entries = Entries(ProgramMenu());
    // Ten more programs push out first.kcp and second.kcp, then p0 and p1, which leaves p9 down to
    // p2.
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.first(), "&1 " + PathInFolder("p9.kcp"));
    EXPECT_EQ(entries.last(), "&8 " + PathInFolder("p2.kcp"));
}

TEST_F(RecentFilesTest, AVanishedFileIsOfferedOnceAndThenRemoved) {
    Create();
    const QString kept = Program("kept.kcp", "a\r\n");
    const QString gone = Program("gone.kcp", "b\r\n");
    OpenProgram(kept);
    OpenProgram(gone);
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(Entries(ProgramMenu()), (QStringList{"&1 " + gone, "&2 " + kept}));
    // The window is still open, yet the stored list has already lost the vanished file that the
    // menu goes on showing.
    const TIniFile ini(IniPath().toStdString());
    EXPECT_EQ(ini.ReadString("Recent Programs", "File1"), kept.toStdString());
    EXPECT_EQ(ini.ReadString("Recent Programs", "File2"), std::nullopt);
    // Chosen from the menu it was offered in, it fails as Open fails.
    ProgramMenu().actions().at(0)->trigger();
    EXPECT_EQ(dialogs->Errors.size(), 1);
    // The failed open did not put the file back on the list.
    EXPECT_EQ(Entries(ProgramMenu()), QStringList{"&1 " + kept});
}

TEST_F(RecentFilesTest, AStoredListIsReadAsFarAsItMakesSense) {
    const QString a = Program("a.kcp", "\r\n"), b = Program("b.kcp", "\r\n");
    // File2 is empty, File3 repeats File1 and the last line has no key. File9 lies past the eight
    // entries; its added x makes it differ from File4, so it is not left out as a mere repeat.
    WriteFile(IniPath(), "[Recent Programs]\r\nFile1=" + a.toUtf8() + "\r\nFile2=\r\nFile3=" + a.toUtf8() +
                             "\r\nFile4=" + b.toUtf8() + "\r\nFile9=" + b.toUtf8() + "x\r\nnoise\r\n");
    Create();
    // Entries are numbered anew, so File4 is shown as the second.
    EXPECT_EQ(Entries(ProgramMenu()), (QStringList{"&1 " + a, "&2 " + b}));
    EXPECT_EQ(Entries(TableMenu()), QStringList{"(no files)"});
}

TEST_F(RecentFilesTest, TheWindowSectionStaysByteForByteAsWithoutThem) {
    Create();
    Destroy();
    const QByteArray plain = ReadFile(IniPath());
    // Without this check two missing sections would compare as equal below.
    ASSERT_FALSE(Section(plain, "Window").isEmpty());
    // The second window must also start with no stored state, or the two sections could differ for
    // that reason alone.
    QFile::remove(IniPath());

    Create();
    OpenProgram(Program("one.kcp", "x\r\n"));
    Trigger("zoomInAction");
    Destroy();
    const QByteArray withHelps = ReadFile(IniPath());
    EXPECT_EQ(Section(withHelps, "Window"), Section(plain, "Window"));
    EXPECT_EQ(Section(withHelps, "Recent Programs"), "[Recent Programs]\r\nFile1=" + PathInFolder("one.kcp").toUtf8() + "\r\n");
    EXPECT_EQ(Section(withHelps, "Editor"), "[Editor]\r\nZoom=1\r\n");
}

TEST_F(RecentFilesTest, ADroppedFileOpensOnItsPage) {
    Create();
    ShowActive();
    const QString program = Program("dropped.kcp", "print x\r\n");
    const QString table = PathInFolder("dropped.csv");
    WriteFile(table, "name,value\r\nalpha,1\r\n");

    // The viewport is the part of the editor that receives drops, and a program file has to open
    // there rather than go in as text.
    Drop(*Editor().viewport(), {QUrl::fromLocalFile(program)});
    EXPECT_EQ(Editor().Lines(), QStringList{"print x"});
    EXPECT_EQ(ProgramPage().FileName(), program);
    EXPECT_EQ(Pages().currentWidget(), &ProgramPage());

    Drop(*window, {QUrl::fromLocalFile(table)});
    EXPECT_EQ(DatabasePage().TableFileName(), table);
    EXPECT_EQ(DatabasePage().Table().Cell(0, 1), "alpha");
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(Entries(TableMenu()), QStringList{"&1 " + table});

    // Text and other files dragged into the editor are the editor's own business.
    Pages().setCurrentWidget(&ProgramPage());
    Drop(*Editor().viewport(), {QUrl::fromLocalFile(PathInFolder("notes.txt"))});
    Drop(*Editor().viewport(), {}, QStringLiteral("print y"));
    // Open takes over the name before it reads, so even a failed attempt to open notes.txt would
    // show here.
    EXPECT_EQ(ProgramPage().FileName(), program);
    EXPECT_TRUE(dialogs->Errors.isEmpty());
}

}  // namespace
