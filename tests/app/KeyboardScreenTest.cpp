// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the screen: the Program menu's access keys and the file shortcuts of the page
// shown, bookmarks that follow their text, where the focus goes, a stored window place that lies
// off every screen, and a caption without the application's name added.
#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>

#include "WindowFixture.h"
#include "editor/LineMarks.h"
#include "main_window/WindowPlacement.h"
#include "platform/ApplicationNames.h"

namespace {

class KeyboardScreenTest : public WindowFixture {
protected:
    void SetUp() override { Create(); }

    // Gives the letter after the first '&' in lower case, as access keys ignore case: "Sa&ve"
    // gives 'v'. Without an '&', or with one at the very end, the result is a null QChar.
    static QChar AccessKey(const QString& Text) {
        const qsizetype at = Text.indexOf(QLatin1Char('&'));
        return at < 0 || at + 1 >= Text.size() ? QChar() : Text[at + 1].toLower();
    }
};

TEST_F(KeyboardScreenTest, EveryMenuItemHasAnAccessKeyOfItsOwnInItsMenu) {
    for (QAction* menu : window->menuBar()->actions()) {
        SCOPED_TRACE(menu->text().toStdString());
        // A new list for each menu: two menus may use the same letter, two items of one menu may
        // not.
        QList<QChar> keys;
        for (QAction* item : menu->menu()->actions()) {
            const QChar key = AccessKey(item->text());
            // Separators and items without an access key are passed over; what is compared is the
            // letters that are there.
            if (item->isSeparator() || key.isNull()) continue;
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys << key;
        }
    }
    EXPECT_EQ(Child<QAction>("saveProgramAction").text(), "Sa&ve");
}

// Table and program actions share the same keys. Qt triggers neither of two enabled actions whose
// shortcut is ambiguous, so the keys must belong to one set at a time and move when the page
// changes.
TEST_F(KeyboardScreenTest, CtrlOSAndShiftSActOnTheProgramWhileItsPageIsShown) {
    ShowActive();
    const QKeySequence open(Qt::CTRL | Qt::Key_O), save(Qt::CTRL | Qt::Key_S), saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const struct {
        const char* page;
        QWidget* widget;
        // An empty sequence means that the action has no shortcut while that page is shown.
        QKeySequence tableOpen, tableSave, programOpen, programSave, programSaveAs;
        const char* extension;  // of the dialog Ctrl+S opens
    } rows[] = {
        {"Database", &DatabasePage(), open, save, {}, {}, {}, "csv"},
        {"Program", &ProgramPage(), {}, {}, open, save, saveAs, "kcp"},
        {"Record", &RecordPage(), open, save, {}, {}, {}, "csv"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        Pages().setCurrentWidget(row.widget);
        // The menus show the shortcuts as they are now.
        EXPECT_EQ(Child<QAction>("openTableAction").shortcut(), row.tableOpen);
        EXPECT_EQ(Child<QAction>("saveTableAction").shortcut(), row.tableSave);
        EXPECT_EQ(Child<QAction>("openProgramAction").shortcut(), row.programOpen);
        EXPECT_EQ(Child<QAction>("saveProgramAction").shortcut(), row.programSave);
        EXPECT_EQ(Child<QAction>("saveProgramAsAction").shortcut(), row.programSaveAs);

        // Requests pile up over the rows, so the list is emptied for the count below to be this
        // row's alone.
        dialogs->FileRequests.clear();
        // No answer stands for a cancelled dialog. Nothing is saved and no file name is kept, so
        // Ctrl+S asks again in the next row.
        dialogs->FileAnswers.push_back(std::nullopt);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(dialogs->FileRequests.size(), 1u);  // nothing saved yet: Save asks for a name
        EXPECT_TRUE(dialogs->FileRequests[0].Save);
        EXPECT_EQ(dialogs->FileRequests[0].Settings.DefaultExtension, row.extension);
    }
    Pages().setCurrentWidget(&ProgramPage());
    const QString path = PathInFolder("keys.kcp");
    dialogs->FileAnswers.push_back(path);
    Editor().SetLines({"print 1"});
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadFile(path), "print 1\r\n");
    dialogs->FileAnswers.push_back(path);
    // The editor now differs from the file, so finding "print 1" again proves that Ctrl+O read it.
    Editor().SetLines({"changed"});
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Editor().Lines(), QStringList{"print 1"});
}

TEST_F(KeyboardScreenTest, BookmarksFollowTheirLinesAndGoAwayWithThem) {
    TCodeEditor& editor = Editor();
    QStringList lines;
    for (int i = 0; i < 10; ++i) lines << QStringLiteral("line %1").arg(i);
    editor.SetLines(lines);
    editor.GoToLine(5);
    editor.SetBookmark(3);
    editor.GoToLine(8);
    editor.SetBookmark(4);
    ASSERT_EQ(editor.Bookmark(3), 5);

    const auto typeAt = [&](int Line, int Key) {
        editor.GoToLine(Line);
        QTest::keyClick(&editor, static_cast<Qt::Key>(Key));
    };
    // Two lines inserted above: Enter at the start of line 0 and of line 1.
    typeAt(0, Qt::Key_Return);
    // Each Enter pushes the marked line down by one: 5, 6, then 7.
    typeAt(1, Qt::Key_Return);
    EXPECT_EQ(editor.Bookmark(3), 7);
    EXPECT_EQ(editor.document()->findBlockByNumber(7).text(), "line 5");
    // Enter at the start of the bookmarked line itself: the mark moves down with its text.
    typeAt(7, Qt::Key_Return);
    EXPECT_EQ(editor.Bookmark(3), 8);
    EXPECT_EQ(editor.document()->findBlockByNumber(8).text(), "line 5");
    // A line deleted above (Ctrl+Y deletes the caret's line).
    editor.GoToLine(0);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.Bookmark(3), 7);
    // The bookmarked line deleted: the bookmark goes with it, the other stays on its text.
    editor.GoToLine(7);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    // -1 means that the bookmark is not set.
    EXPECT_EQ(editor.Bookmark(3), -1);
    ASSERT_GE(editor.Bookmark(4), 0);
    EXPECT_EQ(editor.document()->findBlockByNumber(editor.Bookmark(4)).text(), "line 8");

    // Program > Open and Close clear them all.
    const QString path = PathInFolder("marks.kcp");
    WriteFile(path, "a\r\nb\r\n");
    dialogs->FileAnswers.push_back(path);
    // Opening over edited text asks a question first; No lets the file open without saving the
    // edits.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);  // the edited program
    Trigger("openProgramAction");
    EXPECT_EQ(editor.Bookmark(4), -1);
    editor.GoToLine(1);
    editor.SetBookmark(2);
    Trigger("closeProgramAction");  // unchanged: no question
    EXPECT_EQ(editor.Bookmark(2), -1);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);  // the text comes back, the marks do not
    EXPECT_EQ(editor.Lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(editor.Bookmark(2), -1);
}

// Cell() takes the column first and row 0 holds the headings, so Cell(1, 1) is the price of the
// apple. The record grid's field 1 is that same price.
TEST_F(KeyboardScreenTest, TheProgramPageGivesTheEditorTheCaretAndTheRecordPageAnswersEnterEscapeAndTab) {
    ShowActive();
    Pages().setCurrentWidget(&ProgramPage());
    EXPECT_TRUE(Editor().hasFocus());

    const QString path = PathInFolder("data.csv");
    WriteFile(path, "name,price\r\napple,1.5\r\n");
    dialogs->FileAnswers.push_back(path);
    Trigger("openTableAction");
    DatabaseGrid().setFocus();

    // Enter is OK: the typed value goes into the table.
    Trigger("editRecordAction");
    RecordGrid().setFocus();
    RecordGrid().SetFieldValue(1, QStringLiteral("2"));
    QTest::keyClick(&RecordGrid(), Qt::Key_Return);
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(std::string(DatabaseGrid().Table().Cell(1, 1)), "2");

    // Escape is Cancel: the table keeps its value.
    Trigger("editRecordAction");
    RecordGrid().setFocus();
    RecordGrid().SetFieldValue(1, QStringLiteral("3"));
    QTest::keyClick(&RecordGrid(), Qt::Key_Escape);
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    // Still the 2 stored by Enter above; the 3 was dropped with the page.
    EXPECT_EQ(std::string(DatabaseGrid().Table().Cell(1, 1)), "2");

    // Tab from the grid's last value reaches OK, then Cancel; Enter on Cancel cancels.
    Trigger("editRecordAction");
    RecordGrid().setFocus();
    // Tab leaves the grid only from its last value, so that row is made current first.
    RecordGrid().setCurrentIndex(RecordGrid().model()->index(RecordGrid().model()->rowCount() - 1, 0));
    // From here the keys go to whichever widget has the focus, which need not be the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Child<QAbstractButton>("okButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Child<QAbstractButton>("cancelButton"));
    // Gives Cancel a changed value to throw away. If Enter meant OK here as it does in the grid,
    // the table would end up with 4.
    RecordGrid().SetFieldValue(1, QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(std::string(DatabaseGrid().Table().Cell(1, 1)), "2");
}

// The rows follow from 60% of the width and 75% of the height, at least 800 x 600 but no more than
// the screen less 8 and 32 for the frame. For 1920 x 1080 that is 1152 x 810, centred at (1920 - 8
// - 1152) / 2 = 380 and (1080 - 32 - 810) / 2 = 119.
TEST(WindowPlacementTest, TheFirstWindowTakesAShareOfItsScreenCentredAndNeverMoreThanThere) {
    const struct {
        const char* what;
        QRect available;
        QRect first;
    } rows[] = {
        {"a 1920 x 1080 screen", {0, 0, 1920, 1080}, {380, 119, 1152, 810}},
        {"the same at twice the scale", {0, 0, 960, 540}, {76, 0, 800, 508}},
        {"a panel at the top", {0, 32, 1920, 1048}, {380, 147, 1152, 786}},
        {"just the least size with the frame", {0, 0, 808, 632}, {0, 0, 800, 600}},
        {"smaller than the least size", {0, 0, 640, 480}, {0, 0, 632, 448}},
        {"a second screen right of the first", {1920, 0, 2560, 1440}, {2428, 164, 1536, 1080}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FirstWindowBounds(row.available), row.first);
        const QRect first = FirstWindowBounds(row.available);
        // Only the size grows, not the corner: Qt positions a window by its frame but gives its
        // size without it.
        EXPECT_TRUE(row.available.contains(QRect(first.topLeft(), first.size().grownBy(FrameAllowance))));
    }
}

// Bounds whose title bar can still be reached are moved just far enough to fit their screen;
// others are centred on the primary one. Off the bottom, x becomes 1280 - 8 - 1052 = 220 and y
// 1000 - 32 - 900 = 68. On a lost screen, x becomes (1280 - 8 - 600) / 2 = 336 and y (1000 - 32 -
// 400) / 2 = 284. A size too large is first cut to the screen less the frame.
TEST(WindowPlacementTest, StoredBoundsAreKeptOnlyWhereTheyFitAndBroughtOntoAScreenOtherwise) {
    const QRect primary(0, 0, 1280, 1000);
    const QRect second(1280, 0, 1920, 1080);
    const struct {
        const char* what;
        QRect bounds;
        QList<QRect> screens;
        QRect placed;
    } rows[] = {
        {"on the primary screen", {100, 100, 600, 400}, {primary}, {100, 100, 600, 400}},
        {"on the second screen", {2000, 50, 600, 400}, {primary, second}, {2000, 50, 600, 400}},
        {"partly off, title bar reachable", {-300, 10, 600, 400}, {primary}, {0, 10, 600, 400}},
        {"off the bottom of its screen", {376, 424, 1052, 900}, {primary}, {220, 68, 1052, 900}},
        {"larger than its screen", {2000, 50, 2500, 1500}, {primary, second}, {1280, 0, 1912, 1048}},
        {"on a screen that went away", {2000, 50, 600, 400}, {primary}, {336, 284, 600, 400}},
        {"above the top", {100, -200, 600, 400}, {primary}, {336, 284, 600, 400}},
        {"far off and too big", {5000, 5000, 3000, 2000}, {primary}, {0, 0, 1272, 968}},
        {"only a sliver of the title bar left", {1270, 100, 600, 400}, {primary}, {336, 284, 600, 400}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PlaceOnScreens(row.bounds, row.screens, primary), row.placed);
    }
}

TEST_F(KeyboardScreenTest, AStoredPlaceOffEveryScreenOpensTheWindowOnThePrimaryScreen) {
    // The window made by SetUp() saves its own place when it goes, so it must be gone before the
    // file is written, and the file must be there before the next window reads it.
    Destroy();
    WriteFile(IniPath(), "[Window]\r\nState=0\r\nLeft=9000\r\nTop=7000\r\nWidth=20000\r\nHeight=300\r\n");
    TMainWindow& vorn = Create();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(vorn.pos(), vorn.size()))) << vorn.x() << "," << vorn.y();
    EXPECT_EQ(vorn.width(), screen.width() - FrameAllowance.left() - FrameAllowance.right());
    // A stored height that fits is kept, even below the 600 that a first window gets.
    EXPECT_EQ(vorn.height(), 300);
}

TEST(ApplicationNameTest, NoDisplayNameIsAddedToTheCaptions) {
    // The name is global to the process, so it is put back at the end for the tests that run after
    // this one.
    const QString before = QCoreApplication::applicationName();
    SetApplicationNames();
    EXPECT_EQ(QCoreApplication::applicationName(), "vorn");
    // Without a display name of its own, Qt's follows the application name and adds nothing.
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    // Qt falls back to the application name only while no display name is set; one set by
    // SetApplicationNames() would come back here instead of "Probe".
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Probe");
    QCoreApplication::setApplicationName(before);
}

}  // namespace
