// SPDX-License-Identifier: GPL-3.0-or-later
// Comment toggling, the caret panel and the zoom of the Program page, through their keys.
#include <QMenu>
#include <QStatusBar>
#include <QTextBlock>

#include "WindowFixture.h"
#include "editor/LineComments.h"
#include "platform/DesktopFonts.h"
#include "platform/IniFile.h"

namespace {

// These tests send key presses and actions to the Program page and read back the editor's text,
// the caret panel, the fonts and the output pane. Settings are checked through the INI file: a
// test destroys the window, then reads the file or starts a new window that must pick the values
// up. A window must therefore exist before any key is sent, and a stored value must be written
// before the window is created.
class EditorCommandsTest : public WindowFixture {
protected:
    // Called by each test instead of from SetUp, because some tests build the window twice and one
    // writes the INI file first.
    void Start() {
        Create();
        ShowEditorActive();
    }
    void Key(Qt::Key KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Editor(), KeyCode, Modifiers);
    }
    // Selects from the start of line First to the end of line Last (0-based).
    void SelectLines(int First, int Last) {
        QTextCursor cursor(Editor().document()->findBlockByNumber(First));
        const QTextBlock last = Editor().document()->findBlockByNumber(Last);
        // A block's length counts its line separator, so 1 is taken off to stop at the end of the
        // text. For "a := 1" the length is 7 and the selection ends 6 characters after the block's
        // start.
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        Editor().setTextCursor(cursor);
    }
    QString Caret() const { return Child<QLabel>("caretPanel").text(); }
};

TEST_F(EditorCommandsTest, CtrlSlashCommentsTheSelectedLinesAndTakesTheCommentAwayAgain) {
    Start();
    // Markers go in at the smallest indent of the selected lines: with indents of 2 and 4 both get
    // "//" at column 2, and the deeper line keeps its 2 extra spaces after the marker. Blank lines
    // take no part. One line without a marker is enough to comment the whole selection, so "// a"
    // becomes "// // a". Uncommenting removes "//" and one space after it if there is one, so
    // "//a" works too.
    const struct {
        const char* name;
        const char* text;
        int first, last;
        const char* commented;
    } rows[] = {
        {"the caret's line", "a := 1\nb := 2", 1, 1, "a := 1\n// b := 2"},
        {"at the smallest indent", "  a := 1\n    b := 2\nc", 0, 1, "  // a := 1\n  //   b := 2\nc"},
        {"blank lines stay as they are", "a\n\nb", 0, 2, "// a\n\n// b"},
        {"a mix is commented whole", "// a\nb", 0, 1, "// // a\n// b"},
        {"comments lose their marker", "  //a\n// b\n\n//", 0, 3, "  a\nb\n\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetProgram(QString::fromLatin1(row.text));
        SelectLines(row.first, row.last);
        Key(Qt::Key_Slash, Qt::ControlModifier);
        EXPECT_EQ(Editor().toPlainText(), row.commented);
    }
    // Commenting and uncommenting gives the lines back as they were, and one Undo takes a toggle back.
    SetProgram("x := 1\n  print x");
    SelectLines(0, 1);
    Key(Qt::Key_Slash, Qt::ControlModifier);
    SelectLines(0, 1);
    Key(Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), "x := 1\n  print x");
    // A single undo takes back the uncommenting of both lines at once, which leaves the text
    // commented for the run below.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), "// x := 1\n//   print x");
    // The commented lines are what a run skips.
    EXPECT_EQ(Run(), "ready");
    // Working in the output pane leaves the program's lines alone.
    OutputPane().setFocus();
    // The key goes to the output pane, which has the focus; the editor still has its lines
    // selected, so a toggle that ignored focus would change them.
    QTest::keyClick(&OutputPane(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), "// x := 1\n//   print x");
}

TEST_F(EditorCommandsTest, TheStatusBarShowsTheCaretAndTheInsertMode) {
    Start();
    ASSERT_TRUE(Child<QLabel>("caretPanel").isVisible());
    EXPECT_EQ(Caret(), "Ln 1, Col 1  INS");
    QTest::keyClicks(&Editor(), "x");
    Key(Qt::Key_Return);
    QTest::keyClicks(&Editor(), "y");
    EXPECT_EQ(Caret(), "Ln 2, Col 2  INS");
    Key(Qt::Key_Right);  // beyond the end of the line
    Key(Qt::Key_Right);
    EXPECT_EQ(Caret(), "Ln 2, Col 4  INS");
    Key(Qt::Key_Insert);
    EXPECT_EQ(Caret(), "Ln 2, Col 4  OVR");
    Key(Qt::Key_Insert);
    EXPECT_EQ(Caret(), "Ln 2, Col 4  INS");
    EXPECT_EQ(window->statusBar()->height(), 19);
    Pages().setCurrentWidget(&DatabasePage());
    EXPECT_FALSE(Child<QLabel>("caretPanel").isVisible());
}

TEST_F(EditorCommandsTest, ZoomChangesBothPanesAndIsRememberedInItsOwnSection) {
    Start();
    // The default size depends on the desktop, so sizes are expected relative to it.
    const int base = DesktopFixedFontPixels();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);  // the plus key without Shift
    EXPECT_EQ(Editor().font().pixelSize(), base + 2);
    EXPECT_EQ(OutputPane().font().pixelSize(), base + 2);
    // The gutters grow with the font in integer arithmetic. With a base of 16, two steps up give
    // 66 * 18 / 16 = 74, the fraction dropped.
    EXPECT_EQ(Editor().GutterWidth(), 66 * (base + 2) / base);
    EXPECT_EQ(OutputPane().GutterWidth(), 30 * (base + 2) / base);
    // The file keeps the number of steps from the base size, not the pixel size. The default of 0
    // passed here differs from 2, so a missing key would fail the check.
    EXPECT_EQ(TIniFile(IniPath().toStdString()).ReadInteger("Editor", "Zoom", 0), 2);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Editor().font().pixelSize(), base + 1);
    // Ctrl+0 is still bookmark 0.
    SetProgram("a\nb");
    Editor().moveCursor(QTextCursor::End);
    // Ctrl+Shift+0 arrives as the parenthesis key and sets bookmark 0 on the last line. Ctrl+0
    // from the start must then jump back to block 1 and leave the zoom alone.
    Key(Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
    Editor().moveCursor(QTextCursor::Start);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
    EXPECT_EQ(Editor().font().pixelSize(), base + 1);
    Destroy();

    Start();
    EXPECT_EQ(Editor().font().pixelSize(), base + 1);
    EXPECT_EQ(OutputPane().font().pixelSize(), base + 1);
    Trigger("zoomResetAction");
    EXPECT_EQ(Editor().font().pixelSize(), base);
    EXPECT_EQ(Editor().GutterWidth(), 66);
    EXPECT_EQ(OutputPane().GutterWidth(), 30);
    // Far more steps than the range holds, to run into the lower limit of 8 pixels.
    for (int step = 0; step < 100; ++step) Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Editor().font().pixelSize(), 8);
    Destroy();
    // The stored step count stops at the limit as well. With a base of 16 it is -8, not -100.
    EXPECT_EQ(TIniFile(IniPath().toStdString()).ReadInteger("Editor", "Zoom", 0), 8 - base);
}

TEST_F(EditorCommandsTest, AStoredZoomIsHeldWithinItsLimits) {
    const int base = DesktopFixedFontPixels();
    // Sizes are held between 8 and 48 pixels, so 1000 and -50 end at the limits. Text that is no
    // number, such as "abc", counts as no zoom.
    const struct {
        const char* stored;
        int pixels;
    } rows[] = {{"3", base + 3}, {"1000", 48}, {"-50", 8}, {"abc", base}, {"", base}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        WriteFile(IniPath(), QByteArray("[Editor]\r\nZoom=") + row.stored + "\r\n");
        Create();
        EXPECT_EQ(Editor().font().pixelSize(), row.pixels);
        EXPECT_EQ(OutputPane().font().pixelSize(), row.pixels);
        Destroy();
    }
}

TEST_F(EditorCommandsTest, ClearOutputEmptiesThePaneAndTheOptionClearsItBeforeEveryRunAndIsRemembered) {
    Start();
    SetProgram("x := 1\nprint x");
    Run();
    Run();
    // Printed lines accumulate by default.
    EXPECT_EQ(OutputPane().toPlainText().count('1'), 2);
    EXPECT_FALSE(Child<QAction>("clearOutputOnRunAction").isChecked());
    Trigger("clearOutputAction");
    EXPECT_EQ(OutputPane().toPlainText(), "");
    OutputPane().undo();  // one step of the pane's undo brings the lines back
    EXPECT_EQ(OutputPane().toPlainText().count('1'), 2);

    Child<QAction>("clearOutputOnRunAction").setChecked(true);
    Run();
    Run();
    // The undo above put two lines back, so a count of 1 shows that earlier output went too, not
    // just that of the run before.
    EXPECT_EQ(OutputPane().toPlainText().count('1'), 1);
    Destroy();
    EXPECT_EQ(TIniFile(IniPath().toStdString()).ReadInteger("Editor", "ClearOutputOnRun", 0), 1);
    Start();
    EXPECT_TRUE(Child<QAction>("clearOutputOnRunAction").isChecked());
}

TEST_F(EditorCommandsTest, TheEditorCommandsStandInTheProgramMenu) {
    Start();
    QStringList items;
    // Separators become "-", so one list comparison covers the items, their order and their
    // grouping.
    for (QAction* action : Child<QMenu>("editorMenu").actions()) items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, (QStringList{"&Find...", "&Replace...", "Find &Next", "Find &Previous", "-", "&Go to Line...",
                                  "Co&mment/Uncomment Lines", "&Complete Word", "&Quick Fix", "-", "Zoom &In", "Zoom &Out",
                                  "Reset &Zoom", "-", "C&lear Output", "Clear Output at Every R&un"}));
    EXPECT_EQ(Child<QAction>("findAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(Child<QAction>("goToLineAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // An empty sequence means no shortcut: Ctrl+0, a usual key for this, belongs to bookmark 0.
    EXPECT_EQ(Child<QAction>("zoomResetAction").shortcut(), QKeySequence());
    EXPECT_EQ(Child<QAction>("quickFixAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Period));
    EXPECT_TRUE(Child<QMenu>("editorMenu").isEnabled());
    Pages().setCurrentWidget(&DatabasePage());
    EXPECT_FALSE(Child<QMenu>("editorMenu").isEnabled());
}

}  // namespace
