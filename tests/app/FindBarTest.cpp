// SPDX-License-Identifier: GPL-3.0-or-later
// The find and replace bars of the Program page and Go to Line, driven by their keys.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

#include "WindowFixture.h"
#include "editor/FindBar.h"

namespace {

// Each test starts with a fresh window and the editor active, sends real key events, and then
// reads the result back through Shown(), the bar's status or the focus widget.
class FindBarTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        ShowEditorActive();
    }

    TFindBar& Bar() const { return Child<TFindBar>("findBar"); }
    TFindBar& OutputBar() const { return Child<TFindBar>("outputFindBar"); }
    // Dereferences the focus widget, which Qt reports as null while no widget of the application
    // has the focus, so call it only with the window active.
    QWidget& Focus() const { return *QApplication::focusWidget(); }
    void Key(QWidget& Target, Qt::Key KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Target, KeyCode, Modifiers);
    }
    // The editor's text with the selection in brackets.
    QString Shown(const TCodeEditor& Pane) const {
        // The end is marked first, because a bracket put in at the start would shift the end by
        // one. With nothing selected both offsets are equal and the caret shows as "[]".
        const QTextCursor cursor = Pane.textCursor();
        QString text = Pane.toPlainText();
        text.insert(cursor.selectionEnd(), QLatin1Char(']'));
        text.insert(cursor.selectionStart(), QLatin1Char('['));
        return text;
    }
    void PlaceCaret(TCodeEditor& Pane, int Position) {
        // textCursor() returns a copy, so the moved cursor has to be set back. Moving without
        // KeepAnchor also drops a selection left by an earlier search.
        QTextCursor cursor = Pane.textCursor();
        cursor.setPosition(Position);
        Pane.setTextCursor(cursor);
    }
};

// Every shown leaf widget of Bar, with its place in the bar.
QList<std::pair<QWidget*, QRect>> ShownParts(QWidget& Bar) {
    QList<std::pair<QWidget*, QRect>> parts;
    for (QWidget* child : Bar.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the child would show if Bar did, so parts of a hidden row
        // drop out whether or not Bar itself is on screen.
        if (!child->isVisibleTo(&Bar)) continue;
        bool leaf = true;
        // A container with a shown child is no leaf. Listed, it would count as overlapping its own
        // contents.
        for (const QWidget* inner : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            leaf = leaf && !inner->isVisibleTo(&Bar);
        // A nested child's position is relative to its parent, so it is mapped to the bar to make
        // all rectangles comparable.
        if (leaf) parts.append({child, QRect(child->mapTo(&Bar, QPoint(0, 0)), child->size())});
    }
    return parts;
}

TEST_F(FindBarTest, NoPartOfTheBarOverlapsAnotherOrIsCutAtTheDefaultWidthOrANarrowOne) {
    for (const int width : {window->width(), 640, 480}) {
        SCOPED_TRACE(width);
        window->resize(width, window->height());
        Key(Editor(), Qt::Key_H, Qt::ControlModifier);  // both rows
        // Lets pending resize and layout events run, since the geometry read next would otherwise
        // be that of the previous width.
        QApplication::processEvents();
        const auto parts = ShownParts(Bar());
        // Keeps the loops below from passing on an empty or half-shown bar.
        ASSERT_GE(parts.size(), 10);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const auto& [widget, place] = parts[i];
            const std::string name = (widget->objectName() + " " + widget->metaObject()->className()).toStdString();
            EXPECT_TRUE(Bar().rect().contains(place))
                << name << " at " << place.x() << "+" << place.width() << " in " << Bar().width();
            // Checkboxes and buttons show their whole text.
            if (qobject_cast<QAbstractButton*>(widget)) {
                EXPECT_GE(place.width(), widget->minimumSizeHint().width()) << name;
            }
            // Starting at i + 1 compares each pair once and no part with itself. Parts that merely
            // touch pass: one at x 0 with width 10 covers 0 to 9, and its neighbour may start at
            // 10.
            for (qsizetype j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(place.intersects(parts[j].second))
                    << name << " overlaps " << parts[j].first->objectName().toStdString();
            }
        }
    }
}

// The matches lie at offsets 0, 13, 15 and 20. The first search starts at the caret and accepts a
// match right there; later ones go on from the selected match.
TEST_F(FindBarTest, CtrlFOpensTheBarAndEnterF3AndShiftF3FindRoundTheText) {
    SetProgram("x := 1\nprint x\nx := x+1");
    PlaceCaret(Editor(), 0);
    EXPECT_FALSE(Bar().isVisible());
    Key(Editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar().isVisible());
    EXPECT_EQ(&Focus(), Bar().findChild<QLineEdit*>("findText"));
    EXPECT_FALSE(Bar().findChild<QLineEdit*>("replaceText")->isVisible());
    QTest::keyClicks(&Focus(), "x");
    Key(Focus(), Qt::Key_Return);
    EXPECT_EQ(Shown(Editor()), "[x] := 1\nprint x\nx := x+1");
    Key(Focus(), Qt::Key_F3);
    EXPECT_EQ(Shown(Editor()), "x := 1\nprint [x]\nx := x+1");
    Key(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Shown(Editor()), "[x] := 1\nprint x\nx := x+1");
    Key(Focus(), Qt::Key_F3, Qt::ShiftModifier);  // round to the last
    EXPECT_EQ(Shown(Editor()), "x := 1\nprint x\nx := [x]+1");
    EXPECT_EQ(Bar().Status(), "Wrapped round");
    // Escape closes the bar; F3 in the editor goes on with the same text.
    Key(Focus(), Qt::Key_Escape);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(&Focus(), &Editor());
    // The selection is still the last match, at 20, so going forward wraps to offset 0.
    Key(Editor(), Qt::Key_F3);
    EXPECT_EQ(Shown(Editor()), "[x] := 1\nprint x\nx := x+1");
    Bar().SetFindText("nothing");
    EXPECT_FALSE(Bar().FindNext());
    EXPECT_EQ(Bar().Status(), "Not found");
}

// In "X xx x" the candidates are at 0, 2 and 5: matching case rules out 0, whole words rule out
// the pair at 2, and both together leave only 5.
TEST_F(FindBarTest, MatchCaseAndWholeWordNarrowTheSearch) {
    const struct {
        const char* text;
        const char* find;
        bool matchCase, wholeWord;
        const char* found;
    } rows[] = {
        {"X xx x", "x", false, false, "[X] xx x"},
        {"X xx x", "x", true, false, "X [x]x x"},
        {"X xx x", "x", false, true, "[X] xx x"},
        {"X xx x", "x", true, true, "X xx [x]"},
        {"count counter", "count", false, true, "[count] counter"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.find);
        SetProgram(QString::fromLatin1(row.text));
        // Each row searches from the start, whatever the row before it selected.
        PlaceCaret(Editor(), 0);
        Bar().SetFindText(QString::fromLatin1(row.find));
        Bar().SetMatchCase(row.matchCase);
        Bar().SetWholeWord(row.wholeWord);
        ASSERT_TRUE(Bar().FindNext());
        EXPECT_EQ(Shown(Editor()), row.found);
    }
    // The options were set through the bar's methods, so this shows that the checkboxes follow
    // them.
    EXPECT_FALSE(Bar().findChild<QCheckBox*>("matchCase")->isChecked());  // as the last row left them
    EXPECT_TRUE(Bar().findChild<QCheckBox*>("wholeWord")->isChecked());
}

TEST_F(FindBarTest, CtrlHReplacesOneMatchOrAllInOneUndoStep) {
    SetProgram("a := a+1\nprint a");
    PlaceCaret(Editor(), 0);
    Key(Editor(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(Bar().findChild<QLineEdit*>("replaceText")->isVisible());
    Bar().SetFindText("a");
    Bar().SetReplaceText("total");
    Bar().SetWholeWord(true);
    EXPECT_TRUE(Bar().ReplaceCurrent());  // finds the first match, replaces nothing yet
    EXPECT_EQ(Shown(Editor()), "[a] := a+1\nprint a");
    EXPECT_TRUE(Bar().ReplaceCurrent());
    EXPECT_EQ(Shown(Editor()), "total := [a]+1\nprint a");
    // Two matches are left, the selected one and the one after "print". The "a" inside "total" is
    // no whole word.
    EXPECT_EQ(Bar().ReplaceAll(), 2);
    EXPECT_EQ(Editor().toPlainText(), "total := total+1\nprint total");
    EXPECT_EQ(Bar().Status(), "2 replaced");
    Key(Editor(), Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back both replacements of ReplaceAll but not the earlier single one, so the
    // first "total" stays.
    EXPECT_EQ(Editor().toPlainText(), "total := a+1\nprint a");
    // A replacement holding the text it replaces ends after one pass.
    Bar().SetWholeWord(false);
    Bar().SetFindText("a");
    Bar().SetReplaceText("aa");
    // Without whole words the "a" in "total" counts too, which makes three. Searching the inserted
    // "aa" again would never come to an end.
    EXPECT_EQ(Bar().ReplaceAll(), 3);
    EXPECT_EQ(Editor().toPlainText(), "totaal := aa+1\nprint aa");
}

TEST_F(FindBarTest, TheOutputPaneFindsInItsOwnBarWithoutReplacing) {
    ProgramPage().InsertOutput("42\n17\n42\n");
    OutputPane().setFocus();
    PlaceCaret(OutputPane(), 0);
    // Ctrl+H is pressed in the output pane, where it opens the find row alone.
    Key(OutputPane(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(OutputBar().isVisible());
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(OutputBar().findChild<QLineEdit*>("replaceText")->isVisible());
    QTest::keyClicks(&Focus(), "42");
    Key(Focus(), Qt::Key_Return);
    Key(Focus(), Qt::Key_Return);
    // The second Enter moves from the match at 0 to the one at 6. Only the start is compared, so
    // lines the pane shows after these do not matter.
    EXPECT_TRUE(Shown(OutputPane()).startsWith("42\n17\n[42]\n"));
    EXPECT_EQ(OutputBar().ReplaceAll(), 0);
    Key(Focus(), Qt::Key_Escape);
    EXPECT_EQ(&Focus(), &OutputPane());
}

TEST_F(FindBarTest, TheKeysBelongToTheProgramPage) {
    Pages().setCurrentWidget(&DatabasePage());
    // The key goes to the window rather than the editor, so it is the page shown that decides
    // whether a bar opens.
    Key(*window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(Bar().isVisible());
}

// Typed numbers count from 1 and blocks from 0, so "3" gives block 2. Blanks around a number are
// ignored, and 99 and 0 are brought to the last and the first line.
TEST_F(FindBarTest, CtrlGGoesToTheLineAskedFor) {
    SetProgram("one\ntwo\nthree\nfour");
    // Offset 5 is inside "two", away from column 0, so the first row has to move the caret both to
    // another line and to its start.
    PlaceCaret(Editor(), 5);
    const struct {
        std::optional<QString> answer;
        // The caret carries over from row to row: "abc" and Cancel expect block 0, where the row
        // "0" left it.
        int block;
    } rows[] = {{"3", 2}, {" 1 ", 0}, {"99", 3}, {"0", 0}, {"abc", 0}, {std::nullopt, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer.value_or("Cancel").toStdString());
        // The answer must be queued before the key, because the dialog is answered while the key
        // press is being handled.
        dialogs->InputBoxAnswers.push_back(row.answer);
        Key(Editor(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Editor().textCursor().blockNumber(), row.block);
        EXPECT_EQ(Editor().textCursor().positionInBlock(), 0);
    }
    EXPECT_EQ(dialogs->InputBoxPrompts.first(), "Line number (1 to 4):");
}

}  // namespace
