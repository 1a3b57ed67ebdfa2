// SPDX-License-Identifier: GPL-3.0-or-later
// Completion and hints in the program editor of the real window, driven by keys.
#include <QAbstractItemView>
#include <QToolTip>

#include "WindowFixture.h"
#include "editor/CompletionItemDelegate.h"
#include "editor/CompletionPopup.h"
#include "editor/CompletionWords.h"
#include "editor/FunctionHintTip.h"

namespace {

// Sends keystrokes to the program editor and compares what the completion list offers, what text a
// taken word leaves behind and which function hint is current. SetUp prepares the window and the
// active editor before each test body, so the bodies can type at once. Load puts a text in place
// without any keys and sets the caret at its end; Type and Key then go through real key events. A
// test therefore often loads the beginning and types the last character. The list and the hint are
// looked up by object name whenever they are asked for.
class CompletionTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        ShowEditorActive();
    }

    TCompletionPopup& Popup() const { return Child<TCompletionPopup>("completion"); }
    QString Hint() const { return Child<TFunctionHintTip>("functionHint").CurrentHint(); }

    void Type(const QString& Text) { QTest::keyClicks(&Editor(), Text); }
    void Key(Qt::Key KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Editor(), KeyCode, Modifiers);
    }
    void Load(const QString& Text) {
        Editor().setPlainText(Text);
        Editor().moveCursor(QTextCursor::End);
    }
};

TEST_F(CompletionTest, TypingANameOffersWhatFitsAndNarrowsAsOneTypes) {
    Type("x := s");
    EXPECT_FALSE(Popup().IsOpen());  // one letter is not yet a name worth a list
    Type("i");
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().Offered(), (QStringList{"SIGN", "SIN", "SINH"}));
    // SIN is now written out in full, yet the list stays, with the longer SINH still on offer.
    Type("n");
    EXPECT_EQ(Popup().Offered(), (QStringList{"SIN", "SINH"}));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Popup().Offered(), (QStringList{"SIGN", "SIN", "SINH"}));
    Type("q");
    EXPECT_FALSE(Popup().IsOpen());  // nothing starts with "siq"
}

TEST_F(CompletionTest, EveryEntryShowsAOneLineDescriptionInTheEditorsFace) {
    // The rule is checked for the whole returned list, extra name included, and not just for the
    // one row measured below.
    for (const TCompletionWord& word : CompletionWords({QStringLiteral("total")})) {
        SCOPED_TRACE(word.Text.toStdString());
        EXPECT_FALSE(word.Hint.isEmpty());
        EXPECT_FALSE(word.Hint.contains('\n'));
    }
    Type("x := cos");
    ASSERT_TRUE(Popup().IsOpen());
    // The list is a window of its own, not a child of the main window.
    QAbstractItemView* shown = nullptr;
    // A wrong type turns into null through qobject_cast, so the assertion below stops the test
    // before the pointer is used.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "completionList") shown = qobject_cast<QAbstractItemView*>(widget);
    ASSERT_NE(shown, nullptr);
    QAbstractItemView& list = *shown;
    EXPECT_EQ(list.font(), Editor().font());
    // The row is wide enough for the word and its description, and the list shows it whole.
    const QModelIndex first = list.model()->index(0, 0);
    const QString description = first.data(Qt::ToolTipRole).toString();
    EXPECT_EQ(description, "COS(x): cosine of x, x in radians");
    const QFontMetrics metrics(list.font());
    // The lower bound is the bare sum of both texts without any gap; the upper bound counts in
    // widths of the letter x.
    const int row = list.sizeHintForIndex(first).width();
    EXPECT_GE(row, metrics.horizontalAdvance("COS") + metrics.horizontalAdvance(description));
    EXPECT_LE(row, TCompletionItemDelegate::WidestRow * metrics.horizontalAdvance('x'));
    EXPECT_GE(list.viewport()->width(), row);
}

TEST_F(CompletionTest, TabTakesTheFirstWordEnterOnlyAChosenOneAndEscapeCloses) {
    // Each row ends with the list closed. The first word is current when the list opens but does
    // not count as chosen: Tab takes it, while Enter needs an arrow key first. Down therefore
    // leads to the second word: "Co" offers COMPARE, COS, COSH, and two Downs reach COSH.
    const struct {
        const char* name;
        const char* typed;
        QList<Qt::Key> keys;
        const char* text;
    } rows[] = {
        {"Tab takes the first word; a function brings its bracket", "x := sq", {Qt::Key_Tab}, "x := SQR("},
        {"Enter takes a word chosen with the arrow keys", "x := sq", {Qt::Key_Down, Qt::Key_Return}, "x := SQRT("},
        {"Enter before any choice breaks the line, the name as typed", "print co", {Qt::Key_Return}, "print co\n"},
        {"the arrow keys choose", "x := sq", {Qt::Key_Down, Qt::Key_Tab}, "x := SQRT("},
        {"keywords come in lower case", "PR", {Qt::Key_Tab}, "print"},
        {"a name in any case is replaced whole", "y := Co", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         "y := COSH("},
        {"Escape closes and keeps the text", "x := sq", {Qt::Key_Escape}, "x := sq"},
        {"after Escape, Enter breaks the line again", "x := sq", {Qt::Key_Escape, Qt::Key_Return}, "x := sq\n"},
        {"after Escape, Tab inserts blanks again", "x := sq", {Qt::Key_Escape, Qt::Key_Tab}, "x := sq    "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one editor, so the text left by the row before has to go first.
        Load(QString());
        Type(QString::fromLatin1(row.typed));
        ASSERT_TRUE(Popup().IsOpen());
        for (Qt::Key key : row.keys) Key(key);
        EXPECT_EQ(Editor().toPlainText(), row.text);
        EXPECT_FALSE(Popup().IsOpen());
    }
}

TEST_F(CompletionTest, AWordWrittenOutInFullOpensNoListSoEnterBreaksTheLine) {
    Type("print");
    EXPECT_FALSE(Popup().IsOpen());
    Key(Qt::Key_Return);
    EXPECT_EQ(Editor().toPlainText(), "print\n");
}

TEST_F(CompletionTest, NeverInsideAComment) {
    // The last two texts need knowledge of the line before: one is still inside a block comment,
    // the other closes it and starts a line comment behind it.
    const char* texts[] = {"// si", "x := 1 // si", "/* si", "/* one\nsi", "/* one\ntwo */ //"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Load(QString::fromLatin1(text));
        Type("n");
        EXPECT_FALSE(Popup().IsOpen());
        // Ctrl+Space asks for the list outright, and even that must not open it here.
        Key(Qt::Key_Space, Qt::ControlModifier);
        EXPECT_FALSE(Popup().IsOpen());
        EXPECT_EQ(Hint(), "");
    }
    // After a closed block comment names are offered again.
    Load("/* a */ si");
    Type("n");
    EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(CompletionTest, CtrlSpaceOpensTheListOnDemand) {
    // The editor is empty, so there is no beginning to match and the full word list is expected.
    Key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().Offered(), Popup().Words());
    Key(Qt::Key_Escape);
    Type("x := t");
    EXPECT_FALSE(Popup().IsOpen());
    Key(Qt::Key_Space, Qt::ControlModifier);
    // The order ignores case: "then" stands between TAN and TRUNC. T itself comes first, so one
    // Down reaches TAN.
    EXPECT_EQ(Popup().Offered(), (QStringList{"T", "TAN", "then", "TRUNC"}));
    Key(Qt::Key_Down);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor().toPlainText(), "x := TAN(");
    // No list for a number being typed.
    Load("x := 2e");
    // The e belongs to an exponent here and must not be taken for the start of a name.
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(CompletionTest, TheVariablesOfTheLastRunAreOffered) {
    Type("co");
    EXPECT_EQ(Popup().Offered(), (QStringList{"COMPARE", "COS", "COSH", "COTAN"}));
    Key(Qt::Key_Escape);
    SetProgram("count := 3\ncosts := 4");
    EXPECT_EQ(Run(), "ready");
    // With the program text gone, COSTS and COUNT can only come from the run, not from words in
    // the editor.
    Load(QString());
    Type("co");
    EXPECT_EQ(Popup().Offered(), (QStringList{"COMPARE", "COS", "COSH", "COSTS", "COTAN", "COUNT"}));
    Type("u");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor().toPlainText(), "COUNT");  // a variable comes without a bracket
}

TEST_F(CompletionTest, TheCaretInAFunctionsBracketsShowsItsHint) {
    // The innermost bracket still open at the caret decides. In "MAX(SIN(A),|" the one of SIN is
    // already closed, so MAX is shown; a bracket without a function name before it gives no hint.
    const struct {
        const char* text;  // "|" marks the caret
        const char* hint;
    } rows[] = {
        {"x := SIN(|", "SIN(x): sine of x, x in radians"},
        {"x := sin(A+|1)", "SIN(x): sine of x, x in radians"},
        {"x := MAX(SIN(A),|", "MAX(x,y): the larger of x and y"},
        {"x := LOGN((A+1)*2,|", "LOGN(b,y): logarithm of y to base b"},
        {"x := SIN(A)|", ""},
        {"x := (A+|1)", ""},
        {"x := SIN|(A)", ""},
        {"// SIN(|", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromLatin1(row.text);
        Editor().setPlainText(QString(text).remove(QLatin1Char('|')));
        QTextCursor cursor = Editor().textCursor();
        // Everything before the mark is unchanged by its removal, so its index is the caret
        // position: in "x := SIN(|" it is 9, right behind the bracket.
        cursor.setPosition(static_cast<int>(text.indexOf(QLatin1Char('|'))));
        // textCursor() returns a copy; the editor's caret moves only when the copy is set back.
        Editor().setTextCursor(cursor);
        EXPECT_EQ(Hint(), row.hint);
    }
    // Typing the bracket shows the tip at the caret.
    Load("y := cos");
    Type("(");
    EXPECT_EQ(Hint(), "COS(x): cosine of x, x in radians");
    // The tip may appear and vanish with a delay, so the test lets events run until the state is
    // reached or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "COS(x): cosine of x, x in radians");
    Type("0)");
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

}  // namespace
