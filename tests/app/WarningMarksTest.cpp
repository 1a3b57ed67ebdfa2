// SPDX-License-Identifier: GPL-3.0-or-later
// The program check in the window: the traps underlined with their reason, the repairs offered,
// the View switches, Ctrl+/ on a line no marker hides, and why a failing line failed.
#include <QMenu>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>

#include "WindowFixture.h"
#include "editor/LineMarks.h"
#include "editor/WarningMarks.h"

namespace {

class WarningMarksTest : public WindowFixture {
protected:
    void Start() {
        Create();
        ShowEditorActive();
    }
    TWarningMarks& Warnings() const { return Child<TWarningMarks>("warningMarks"); }
    // The columns of a line drawn with a wavy underline.
    QList<int> Underlined(int Line) const {
        QList<int> columns;
        const QTextBlock block = Editor().document()->findBlockByNumber(Line);
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                for (int i = range.start; i < range.start + range.length; ++i) columns << i;
        return columns;
    }
    QString LineText(int Line) const { return Editor().document()->findBlockByNumber(Line).text(); }
};

// Each row a trap: the program (its last line the one warned about), the warning the window
// shows over it, and the repair it offers, if any.
TEST_F(WarningMarksTest, EachTrapIsUnderlinedWithItsReasonAndItsRepair) {
    Start();
    const struct {
        const char* program;
        int column;  // from 0, where the underline starts
        const char* reason;
        const char* fixed;  // nullptr: no repair
    } rows[] = {
        {"x = 2", 2, "[plain-assignment]", "x := 2"},
        {"INC n", 0, "[capitals]", "inc n"},
        {"label big\nbudget := 1\nif budget > 3 then big", 3, "makes this line a GET statement [keyword-in-name]", nullptr},
        {"repeats := 3", 0, "[keyword-in-name]", nullptr},
        {"repeat\n// until n >= 3", 0, "[comment-runs]", nullptr},
        {"x := 1 // note", 0, "[commented-statement]", nullptr},
        {"goto nowhere", 5, "[undefined-label]", nullptr},
        {"label a\nlabel a", 6, "[duplicate-label]", nullptr},
        {"goto end\nlabel end ", 6, "[unmatchable-label]", "label end"},
        {"y := q+1", 5, "gets Q", nullptr},
        {"label top\ngoto top\nprint 1", 0, "[unreachable]", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        SetProgram(QString::fromUtf8(row.program));
        Warnings().CheckNow();
        const int line = Editor().document()->blockCount() - 1;
        const TWarningMarks::TMark* mark = Warnings().MarkAt(line, row.column);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->Text.contains(QString::fromUtf8(row.reason))) << mark->Text.toStdString();
        EXPECT_TRUE(Underlined(line).contains(row.column));
        if (!row.fixed) {
            EXPECT_FALSE(Warnings().ApplyFix(line));
            continue;
        }
        ASSERT_TRUE(Warnings().ApplyFix(line));
        EXPECT_EQ(LineText(line), QString::fromUtf8(row.fixed));
        EXPECT_TRUE(Underlined(line).isEmpty());
        // A repair is one step of the editor's undo.
        Editor().undo();
        EXPECT_NE(LineText(line), QString::fromUtf8(row.fixed));
    }
}

TEST_F(WarningMarksTest, ALineThatRunsAsItReadsIsNotUnderlined) {
    Start();
    SetProgram(QStringLiteral("n := 1\nlabel next\ninc n\nPRINT n\nif n < 5 then next"));
    Warnings().CheckNow();
    EXPECT_TRUE(Warnings().Marks().empty());
    for (int line = 0; line < 5; ++line) EXPECT_TRUE(Underlined(line).isEmpty());
}

TEST_F(WarningMarksTest, AViewSwitchHidesItsKindAlone) {
    Start();
    SetProgram(QStringLiteral("x = 2\nINC n"));
    Warnings().CheckNow();
    ASSERT_EQ(Warnings().Marks().size(), 2u);
    Child<QAction>("warningAction_plain-assignment").setChecked(false);
    ASSERT_EQ(Warnings().Marks().size(), 1u);
    EXPECT_EQ(Warnings().Marks()[0].Kind, vorn::WarningKind::Capitals);
    EXPECT_TRUE(Underlined(0).isEmpty());
    Child<QAction>("warningAction_plain-assignment").setChecked(true);
    EXPECT_EQ(Warnings().Marks().size(), 2u);
}

TEST_F(WarningMarksTest, TheUnderlineFollowsTheTextAfterAPauseInTyping) {
    Start();
    SetProgram(QStringLiteral("x := 2"));
    Warnings().CheckNow();
    EXPECT_TRUE(Warnings().Marks().empty());
    QTextCursor cursor(Editor().document()->findBlockByNumber(0));
    cursor.setPosition(2);
    cursor.deleteChar();  // "x = 2"
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Warnings().Marks().empty(); }, 3000));
    EXPECT_TRUE(Underlined(0).contains(2));
}

TEST_F(WarningMarksTest, CtrlSlashSaysWhichLinesAMarkerCannotHide) {
    Start();
    SetProgram(QStringLiteral("until n >= 3"));
    QTest::keyClick(&Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(LineText(0), QStringLiteral("// until n >= 3"));
    EXPECT_TRUE(window->StatusText().contains(QStringLiteral("Line 1 still runs"))) << window->StatusText().toStdString();
    SetProgram(QStringLiteral("print n"));
    window->SetStatusText(QString());
    QTest::keyClick(&Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(window->StatusText(), QString());
}

// The status stays the statement's message; the failing line's mark says why.
TEST_F(WarningMarksTest, TheFailingLinesMarkSaysWhy) {
    Start();
    const struct {
        const char* program;
        const char* status;
        const char* note;
    } rows[] = {
        {"x := 1/0", "Assign Error", "Assign Error: division by zero"},
        {"p get Amount", "Get Error", "Get Error: no record is shown (press F2 on a row of the Database page)"},
        {"y := q+1\nz := 1/0", "Assign Error", "Assign Error: division by zero"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        SetProgram(QString::fromUtf8(row.program));
        EXPECT_EQ(Run(), QString::fromUtf8(row.status));
        const int last = Editor().document()->blockCount() - 1;
        EXPECT_EQ(Editor().Marks().Note(last, TLineMarks::ErrorMark), QString::fromUtf8(row.note));
    }
    // A syntax error's mark quotes the expression as typed, without the engine's class name.
    SetProgram(QStringLiteral("y := 1+*2"));
    Run();
    const QString note = Editor().Marks().Note(0, TLineMarks::ErrorMark);
    EXPECT_EQ(note, QStringLiteral("Syntax Error: \"1+*2\" at column 6 does not compile: the engine cannot read \"1+\" and \"2\""));
}

}  // namespace
