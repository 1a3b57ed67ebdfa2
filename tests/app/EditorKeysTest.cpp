// SPDX-License-Identifier: GPL-3.0-or-later
// The editor pane's settings and keys, on a bare pane and in the window.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "editor/CodeEditor.h"

namespace {

// Sends simulated key presses to a code editor and compares the resulting text, caret, clipboard,
// scroll position or gutter with what the key bindings promise. Most checks are written as strings
// in which a bar stands for the caret: Load turns such a string into document and caret, Key
// presses a key, and Shown turns the state back into a string. The tests share one editor set up
// by the fixture, except the focus test, which builds a form with two editors. The settings made
// in SetUp are part of the expected values, so changing them changes what the tests must expect.
class EditorKeysTest : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so text, undo steps and bookmarks
    // don't carry over from one test to the next. The clipboard belongs to the application and
    // does carry over.
    TCodeEditor pane;

    // The expected strings rest on these values: an indent of 4 gives the four blanks after Tab,
    // and the undo limit of 10 lies below the 12 rounds typed in the undo test. The fixed height
    // keeps the visible page much shorter than the 200 lines of the paging test.
    void SetUp() override {
        pane.SetWantTabs(true);
        pane.SetTabIndent(4);
        pane.SetMaxUndo(10);
        pane.resize(400, 300);
        pane.show();
        pane.setFocus();
    }

    // Text with "|" marking the caret.
    void Load(const QString& Text) {
        // The index of the bar is also the caret position once the bar is removed: "a|b" gives 1
        // and the text "ab". Without a bar indexOf returns -1 and the caret goes to 0. Only the
        // first bar sets the caret, but all bars are removed.
        const qsizetype caret = Text.indexOf(QLatin1Char('|'));
        pane.setPlainText(QString(Text).remove(QLatin1Char('|')));
        // textCursor returns a copy, so moving it has no effect on the pane until setTextCursor
        // hands it back.
        QTextCursor cursor = pane.textCursor();
        cursor.setPosition(static_cast<int>(caret < 0 ? 0 : caret));
        pane.setTextCursor(cursor);
    }

    // The reverse of Load. Each line break is one character in the plain text and one position in
    // the document, so the caret position can be used directly as the index for the bar.
    QString Shown() const {
        QString text = pane.toPlainText();
        text.insert(pane.textCursor().position(), QLatin1Char('|'));
        return text;
    }

    // The key is an int so that callers can compute it, as the undo test does with Qt::Key_A + i;
    // the cast turns it back into the enum that QTest expects.
    void Key(int KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&pane, static_cast<Qt::Key>(KeyCode), Modifiers);
    }
};

TEST_F(EditorKeysTest, EditingKeysChangeTheTextAsBound) {
    // Some rows pin down details that are easy to lose. Ctrl+M carries the two blanks of "  ab"
    // over to the new line, Ctrl+T also takes the blank after "count", and Ctrl+Y on the last line
    // leaves an empty line because the break before it stays.
    const struct {
        const char* name;
        const char* before;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
    } rows[] = {
        {"Tab inserts four blanks", "a|b", Qt::Key_Tab, Qt::NoModifier, "a    |b"},
        {"Enter indents like the line before", "    x := 1|", Qt::Key_Return, Qt::NoModifier, "    x := 1\n    |"},
        {"Ctrl+M breaks the line too", "  ab|cd", Qt::Key_M, Qt::ControlModifier, "  ab\n  |cd"},
        {"Ctrl+N breaks without moving the caret", "ab|cd", Qt::Key_N, Qt::ControlModifier, "ab|\ncd"},
        {"Ctrl+T deletes the word after the caret", "x |count y", Qt::Key_T, Qt::ControlModifier, "x |y"},
        {"Ctrl+Y deletes the whole line", "one\nt|wo\nthree", Qt::Key_Y, Qt::ControlModifier, "one\n|three"},
        {"Ctrl+Y on the last line", "one\ntw|o", Qt::Key_Y, Qt::ControlModifier, "one\n|"},
        {"Ctrl+Shift+Y deletes the rest of the line", "ab|cd\nef", Qt::Key_Y,
         Qt::ControlModifier | Qt::ShiftModifier, "ab|\nef"},
        {"Ctrl+Backspace deletes the word before", "alpha beta|", Qt::Key_Backspace, Qt::ControlModifier,
         "alpha |"},
        {"Delete removes the character after", "a|bc", Qt::Key_Delete, Qt::NoModifier, "a|c"},
        {"Backspace removes the character before", "ab|c", Qt::Key_Backspace, Qt::NoModifier, "a|c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading afresh makes the rows independent, so they can be reordered or extended freely.
        Load(row.before);
        Key(row.key, row.modifiers);
        EXPECT_EQ(Shown(), row.after);
    }
}

TEST_F(EditorKeysTest, IndentAndUnindentTheSelectedLines) {
    Load("a\nb\nc");
    QTextCursor cursor = pane.textCursor();
    cursor.setPosition(0);
    // In "a\nb\nc" position 3 is just after b, before its line break, so line c is outside the
    // selection and has to stay as it is.
    cursor.setPosition(3, QTextCursor::KeepAnchor);  // a and b
    pane.setTextCursor(cursor);
    Key(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane.toPlainText(), "    a\n    b\nc");
    // Nothing is selected again here, so the indent must leave both lines selected for the
    // unindent to reach them.
    Key(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to take away
    EXPECT_EQ(pane.toPlainText(), "a\nb\nc");
}

TEST_F(EditorKeysTest, InsertTogglesOverwriteMode) {
    Load("|abc");
    EXPECT_TRUE(pane.InsertMode());
    Key(Qt::Key_Insert);
    EXPECT_FALSE(pane.InsertMode());
    // In overwrite mode x and y take the places of a and b. Back in insert mode, z goes in before
    // c and c survives.
    QTest::keyClicks(&pane, "xy");
    EXPECT_EQ(Shown(), "xy|c");
    Key(Qt::Key_Insert);
    QTest::keyClicks(&pane, "z");
    EXPECT_EQ(Shown(), "xyz|c");
}

TEST_F(EditorKeysTest, UndoGoesBackAtMostTenSteps) {
    Load("|");
    // Twelve rounds make more undo steps than the limit of 10, so the first ones typed can no
    // longer be undone.
    for (int i = 0; i < 12; ++i) {
        Key(Qt::Key_A + i);
        Key(Qt::Key_Return);  // each line break closes one undo step
    }
    const QString full = pane.toPlainText();
    // Fifteen presses are more than the limit allows; those beyond the last kept step must do
    // nothing.
    for (int i = 0; i < 15; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
    const QString undone = pane.toPlainText();
    EXPECT_NE(undone, full);
    EXPECT_FALSE(undone.isEmpty());  // the oldest steps stay
    // Redo, by either binding, brings every undone step back.
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // With ten steps undone, the first binding brings back eight and this one must supply the
    // other two. The presses left over find nothing to redo and must not change the text.
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane.toPlainText(), full);
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_NE(pane.toPlainText(), full);
}

TEST_F(EditorKeysTest, ClipboardKeysOfBothFamilies) {
    Load("one two");
    QTextCursor cursor = pane.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
    // End moves the caret to position 7 and drops the selection; otherwise the paste would replace
    // "one" instead of adding to the line.
    Key(Qt::Key_End);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), "one twoone|");
    cursor = pane.textCursor();
    // Positions 3 to 7 of "one twoone" hold " two" with its leading blank, so the cut joins the
    // two words and the clipboard must keep the blank.
    cursor.setPosition(3);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), "one|one");
    EXPECT_EQ(QApplication::clipboard()->text(), " two");
}

TEST_F(EditorKeysTest, TheCaretMayStandBeyondTheEndOfALine) {
    Load("ab|\nlonger line");
    // The caret starts at column 2, the end of "ab". Two steps right take it to column 4 of the
    // same line, not into the next line.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(pane.CaretColumn(), 4);
    EXPECT_EQ(pane.toPlainText(), "ab\nlonger line");  // moving adds nothing
    // Typing turns the gap into real blanks: columns 2 and 3 are filled and x lands in column 4.
    QTest::keyClicks(&pane, "x");
    EXPECT_EQ(Shown(), "ab  x|\nlonger line");

    // Pasting there fills the gap as typing does.
    QApplication::clipboard()->setText("yz");
    // After x the caret is at column 5, and one step right leaves a gap of one column. The paste
    // must therefore add a single blank before "yz".
    Key(Qt::Key_Right);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "ab  x yz|\nlonger line");

    // Up and Down keep the column past a shorter line.
    Load("a\nabcdef|");
    // Line "a" has one character, yet the caret keeps column 6 there. That is what lets Down
    // return to the end of "abcdef" and not to column 1.
    Key(Qt::Key_Up);
    EXPECT_EQ(pane.CaretColumn(), 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), "a\nabcdef|");
}

TEST_F(EditorKeysTest, BookmarksAreSetJumpedToAndMarkedInTheGutter) {
    QStringList lines;
    for (int i = 0; i < 50; ++i) lines << QStringLiteral("line %1").arg(i);
    pane.SetLines(lines);
    QTextCursor cursor(pane.document()->findBlockByNumber(30));
    pane.setTextCursor(cursor);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane.Bookmark(3), 30);
    // A US layout reports Shift+7 as '&': it sets bookmark 7 all the same.
    pane.setTextCursor(QTextCursor(pane.document()->findBlockByNumber(5)));
    Key(Qt::Key_Ampersand, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane.Bookmark(7), 5);

    // Moves the caret away from both bookmarks, so that the jumps that follow have to move it.
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(pane.textCursor().blockNumber(), 30);
    Key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(pane.textCursor().blockNumber(), 5);
    Key(Qt::Key_1, Qt::ControlModifier);  // not set: the caret stays
    EXPECT_EQ(pane.textCursor().blockNumber(), 5);

    // The gutter draws the mark on the bookmarked line.
    pane.SetGutterWidth(40);
    pane.SetGutterColor(Qt::white);
    // Lets pending layout and paint work finish, since a new gutter width can shift the text whose
    // position is measured next.
    QApplication::processEvents();
    const QRect line5 = pane.cursorRect(QTextCursor(pane.document()->findBlockByNumber(5)));
    const QImage shot = pane.grab().toImage();
    bool marked = false;
    for (int x = 0; x < 20; ++x)
        if (shot.pixelColor(x + pane.contentsRect().left(), line5.center().y() + pane.contentsRect().top()) ==
            QColor(0, 0, 128))
            marked = true;
    EXPECT_TRUE(marked);
}

TEST_F(EditorKeysTest, CtrlWithPageKeysGoesToTheEdgesOfTheVisiblePage) {
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
    pane.SetLines(lines);
    QApplication::processEvents();
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    const int bottom = pane.textCursor().blockNumber();
    // How many lines fit on the page depends on the font, so only a wide range is checked: more
    // than a few lines, far fewer than the 200 loaded.
    EXPECT_GT(bottom, 3);
    EXPECT_LT(bottom, 100);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);  // the view did not move
    // Shift extends the selection from the bottom line up to the first one, so caret and selection
    // are both checked.
    Key(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane.textCursor().blockNumber(), 0);
    EXPECT_TRUE(pane.textCursor().hasSelection());

    // Ctrl+Up and Ctrl+Down scroll by one line and leave the caret.
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 2);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 1);
    EXPECT_EQ(pane.textCursor().blockNumber(), 0);
}

TEST_F(EditorKeysTest, GutterNumbersLinesFromOneWithFourDigits) {
    pane.SetLineNumbers(true);
    pane.SetLeadingZeros(true);
    // The argument is a line index from 0 and the text counts from 1, so 41 gives "0042". Four
    // digits are a minimum: 12344 gives all five digits of "12345".
    EXPECT_EQ(pane.GutterText(0), "0001");
    EXPECT_EQ(pane.GutterText(41), "0042");
    EXPECT_EQ(pane.GutterText(12344), "12345");
    // Leading zeros are still on here; without line numbers they must not bring out any text.
    pane.SetLineNumbers(false);
    EXPECT_EQ(pane.GutterText(0), "");
}

TEST_F(EditorKeysTest, WithoutWantTabsTabMovesTheFocusOn) {
    QWidget form;
    // The form owns both editors and deletes them when it goes out of scope. Their order of
    // creation is also the tab order, which makes the second one the next stop after the first.
    auto* first = new TCodeEditor(&form);
    auto* second = new TCodeEditor(&form);
    second->SetWantTabs(false);
    first->SetWantTabs(false);
    form.show();
    // A widget has the keyboard focus only while its window is active, so this comes before
    // setFocus and the hasFocus check.
    QApplication::setActiveWindow(&form);
    first->setFocus();
    first->setPlainText("x");
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(first->toPlainText(), "x");
    EXPECT_TRUE(second->hasFocus());
}

}  // namespace
