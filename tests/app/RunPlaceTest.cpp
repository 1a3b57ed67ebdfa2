// SPDX-License-Identifier: GPL-3.0-or-later
// A run shows where it went wrong: syntax errors and the failing or stopped line are marked in the
// editor's gutter, the caret goes to the failing line and the status bar names it; while a run goes
// on, the status bar and the Run and Stop commands say so; the run time is written for people.
#include <QAction>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include "WindowFixture.h"
#include "editor/LineMarks.h"
#include "program_page/RunTimeText.h"

namespace {

class RunPlaceTest : public WindowFixture {
protected:
    void SetUp() override { Create(); }

    QList<int> ErrorLines() const { return Editor().Marks().LinesOf(TLineMarks::ErrorMark); }
    QString ErrorNote(int Line) const { return Editor().Marks().Note(Line, TLineMarks::ErrorMark); }
};

struct OutcomeRow {
    const char* program;
    const char* status;
    QList<int> marked;  // lines from 0
    const char* linePanel;
};

TEST_F(RunPlaceTest, SyntaxErrorsAndTheFailingStatementAreMarkedWhereTheyHappened) {
    const OutcomeRow rows[] = {
        {"x := 1\nq := 2+*3\nprint q", "ready (syntax error in line 2)", {1}, ""},
        {"q := 2+*3\nr := 1+\nprint q", "ready (syntax error in line 1)", {0, 1}, ""},
        {"x := 1\nprint x", "ready", {}, ""},
        {"x := 1\n\ngoto nowhere\nprint x", "label nowhere not found", {2}, "Line 3"},
        {"x := 1\n1 := 2", "Assign Error", {1}, "Line 2"},
        // A syntax error on the way, then a failure: the failure's message stands, both are marked.
        {"q := 2+*3\ngoto end", "label end not found", {0, 1}, "Line 2"},
    };
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(row.program);
        SetProgram(QString::fromLatin1(row.program));
        EXPECT_EQ(Run(), row.status);
        EXPECT_EQ(ErrorLines(), row.marked);
        EXPECT_EQ(window->LineText(), row.linePanel);
        for (int line : row.marked) EXPECT_FALSE(ErrorNote(line).isEmpty()) << line;
    }
    // The value of the broken expression stays 0, as the engine gives it.
    SetProgram(QStringLiteral("q := 2+*3"));
    Run();
    EXPECT_EQ(window->Calculator().GetVariable("Q"), 0.0L);
}

TEST_F(RunPlaceTest, TheFailingLineGetsTheCaretAndIsScrolledToAndTheMarkGoesWithTheNextEdit) {
    window->resize(500, 400);
    window->show();
    Pages().setCurrentWidget(&ProgramPage());
    QStringList lines(200, QStringLiteral("x := x + 1"));
    lines[150] = QStringLiteral("goto missing");
    SetProgram(lines.join('\n'));
    EXPECT_EQ(Run(), "label missing not found");
    EXPECT_EQ(Editor().textCursor().blockNumber(), 150);
    EXPECT_TRUE(Editor().viewport()->rect().contains(Editor().cursorRect()));
    EXPECT_EQ(ErrorNote(150), "label missing not found");
    EXPECT_EQ(window->LineText(), "Line 151");

    // The gutter shows the message as the mark's tooltip.
    QWidget* gutter = nullptr;
    for (QWidget* child : Editor().findChildren<QWidget*>())
        if (child->parentWidget() == &Editor() && child->geometry().left() == Editor().contentsRect().left() &&
            child->width() == Editor().GutterWidth())
            gutter = child;
    ASSERT_NE(gutter, nullptr);
    const QPoint at(4, Editor().cursorRect().center().y());
    QHelpEvent tip(QEvent::ToolTip, at, gutter->mapToGlobal(at));
    QApplication::sendEvent(gutter, &tip);
    EXPECT_EQ(QToolTip::text(), "label missing not found");

    QTest::keyClick(&Editor(), Qt::Key_A);
    EXPECT_TRUE(ErrorLines().isEmpty());
    // A new run clears what the last one marked.
    SetProgram(QStringLiteral("goto a\nx := 1"));
    Editor().MarkError(1, QStringLiteral("stale"));
    Run();
    EXPECT_EQ(ErrorLines(), QList<int>{0});
}

TEST_F(RunPlaceTest, AStoppedRunShowsTheLineItWasOnAndWhileItRunsSaysSo) {
    window->show();
    SetProgram(QStringLiteral("n := 0\nlabel top\ninc n\ngoto top"));
    EXPECT_FALSE(Child<QAction>("stopProgramAction").isEnabled());
    EXPECT_TRUE(Child<QAction>("runProgramAction").isEnabled());
    QString statusWhileRunning;
    bool runEnabled = true, stopEnabled = false;
    QTimer::singleShot(30, [&] {
        statusWhileRunning = window->StatusText();
        runEnabled = Child<QAction>("runProgramAction").isEnabled();
        stopEnabled = Child<QAction>("stopProgramAction").isEnabled();
        Trigger("stopProgramAction");
    });
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(statusWhileRunning, "running...");
    EXPECT_FALSE(runEnabled);
    EXPECT_TRUE(stopEnabled);
    EXPECT_TRUE(Child<QAction>("runProgramAction").isEnabled());
    EXPECT_FALSE(Child<QAction>("stopProgramAction").isEnabled());

    const int line = Editor().textCursor().blockNumber();
    EXPECT_GE(line, 1);  // somewhere in the loop
    // The status stays "ready"; the panel says the run was stopped there, as the line's mark does.
    EXPECT_EQ(window->LineText(), QStringLiteral("stopped at line %1").arg(line + 1));
    EXPECT_EQ(ErrorLines(), QList<int>{line});
    // The next run that ends cleanly clears the panel.
    SetProgram(QStringLiteral("x := 1"));
    Run();
    EXPECT_EQ(window->LineText(), "");
}

TEST_F(RunPlaceTest, TheRunTimeLabelShowsTheTimeRoundedToWhatMatters) {
    SetProgram(QStringLiteral("x := 1"));
    Run();
    const QString label = RunTimeLabel().text();
    const QRegularExpression form(QStringLiteral("^Seconds: (\\d+)(?:[.,](\\d+))?$"));
    const auto match = form.match(label);
    ASSERT_TRUE(match.hasMatch()) << label.toStdString();
    QString digits = match.captured(1) + match.captured(2);
    while (digits.startsWith('0')) digits.remove(0, 1);
    EXPECT_LE(digits.size(), 2) << label.toStdString();
}

TEST(RunTimeTextTest, SecondsAreRoundedToTwoDigitsBelowASecondAndToTenthsAbove) {
    const struct {
        long double seconds;
        char separator;
        const char* text;
        const char* inUnits;
    } rows[] = {
        {0.000425655L, '.', "0.00043", "0.43 ms"},
        {0.00038912345678L, ',', "0,00039", "0,39 ms"},
        {1.23456789L, '.', "1.2", "1.2 s"},
        {1.23456789L, ',', "1,2", "1,2 s"},
        {123456.789L, '.', "123456.8", "123456.8 s"},
        {0.0000123456789L, '.', "0.000012", "12 \u00b5s"},
        {0.4257L, '.', "0.43", "430 ms"},
        {0.0000003L, '.', "0.0000003", "0.3 \u00b5s"},
        {0.99999996L, '.', "1", "1 s"},
        {0.0123L, '.', "0.012", "12 ms"},
        {2.0L, '.', "2", "2 s"},
        {0.0L, '.', "0", "0 s"},
        {1e-15L, '.', "0", "0 \u00b5s"},
        {-1.0L, '.', "0", "0 s"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(RunTimeText(row.seconds, row.separator), row.text);
        EXPECT_EQ(RunTimeInUnits(row.seconds, row.separator), QString::fromUtf8(row.inUnits));
    }
}

}  // namespace
