// SPDX-License-Identifier: GPL-3.0-or-later
// Program > Run and Stop from the window: the editor's text through the interpreter to the output
// pane, the status bar and the run-time label.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/CalculatorInputDialog.h"
#include "platform/QtDialogs.h"
#include "WindowFixture.h"

namespace {

using RunCommandTest = WindowFixture;

// Seconds: followed by a number in the general format.
bool IsRunTime(const QString& Text) {
    if (!Text.startsWith("Seconds: ")) return false;
    bool ok = false;
    Text.mid(9).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

TEST_F(RunCommandTest, AProgramRunsFromTheEditorIntoTheOutputPane) {
    Create();
    SetProgram("x := 1/4\nprint x\nPRINT x\nn := 3\nlabel again\ninc k\ndec n\nif n > 0 then again\nprint k");
    EXPECT_EQ(Run(), "ready");
    EXPECT_TRUE(LoggerText().startsWith("0.25\n0.25\n3\n")) << LoggerText().toStdString();
    EXPECT_EQ(OutputPane().Lines().size(), 14 + 3);
    EXPECT_TRUE(IsRunTime(RunTimeLabel().text())) << RunTimeLabel().text().toStdString();

    // Variables live on into the next run; prints follow from the caret.
    SetProgram("inc k\nprint k");
    EXPECT_EQ(Run(), "ready");
    EXPECT_TRUE(LoggerText().startsWith("0.25\n0.25\n3\n4\n"));
}

TEST_F(RunCommandTest, OutcomesShowOnTheStatusBar) {
    const struct {
        const char* program;
        const char* status;
    } rows[] = {
        {"", "ready"},  // the editor's one empty line
        {"goto nowhere", "label nowhere not found"},
        {"x := 1\nmy var := 2\nprint x", "Assign Error"},
        {"if x then y\nlabel y", "invalid expression"},
        {"label last\ngoto last2\nlabel last2", "ready"},
    };
    Create();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        SetProgram(row.program);
        EXPECT_EQ(Run(), row.status);
    }
    Editor().SetLines({});  // no line at all
    EXPECT_EQ(Run(), "Ready");
}

TEST_F(RunCommandTest, PrintReplacesTheSelectionOfTheOutputPane) {
    Create();
    OutputPane().setPlainText("keep OLD keep");
    QTextCursor cursor = OutputPane().textCursor();
    cursor.setPosition(5);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    OutputPane().setTextCursor(cursor);
    SetProgram("x := 7\nprint x");
    Run();
    EXPECT_EQ(LoggerText(), "keep 7\n keep");
    EXPECT_EQ(OutputPane().textCursor().position(), 7);
}

TEST_F(RunCommandTest, InputAsksThroughTheDialogAndCancelGivesOne) {
    Create();
    dialogs->CalculatorInputAnswers = {"2.5", "1", "abc"};
    SetProgram("w input Enter the width\nh input Height\nprint w\nprint h\nz input again");
    EXPECT_EQ(Run(), "Input Error");
    EXPECT_EQ(dialogs->CalculatorInputPrompts, (QStringList{"Enter the width", "Height", "again"}));
    EXPECT_TRUE(LoggerText().startsWith("2.5\n1\n"));
}

// No memory inside a statement is the run's failure, in the error box, not the statement's error.
TEST_F(RunCommandTest, NoMemoryInAStatementSaysOutOfMemory) {
    Create();
    dialogs->CalculatorInputRunsOutOfMemory = true;
    SetProgram("x := 7\nprint x\nw input Enter the width\nprint w");
    Run();
    EXPECT_EQ(dialogs->Errors, QStringList{"Out of memory"});
    EXPECT_NE(window->StatusText(), "Input Error");
    EXPECT_TRUE(LoggerText().startsWith("7\n\n")) << LoggerText().toStdString();
}

TEST_F(RunCommandTest, TheRealInputDialogStartsWithOneSelectedAndCancelGivesOne) {
    Create();
    struct {
        QString caption, prompt, text, selected;
        int maxLength = 0;
        bool okDefault = false;
    } probe;
    QString answer;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCalculatorInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        probe.caption = dialog->windowTitle();
        probe.prompt = dialog->PromptLabel->text();
        probe.text = dialog->Edit->text();
        probe.selected = dialog->Edit->selectedText();
        probe.maxLength = dialog->Edit->maxLength();
        probe.okDefault = dialog->OKButton->isDefault();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    answer = TQtDialogs().CalculatorInput(window.get(), "Enter the width");
    EXPECT_EQ(answer, "1");
    EXPECT_EQ(probe.caption, "Calculator Input");
    EXPECT_EQ(probe.prompt, "Enter the width");
    EXPECT_EQ(probe.text, "1");
    EXPECT_EQ(probe.selected, "1");
    EXPECT_EQ(probe.maxLength, 255);
    EXPECT_TRUE(probe.okDefault);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCalculatorInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->Edit, "42");  // replaces the selected "1"
        QTest::keyClick(dialog->Edit, Qt::Key_Return);
    });
    EXPECT_EQ(TQtDialogs().CalculatorInput(window.get(), "p"), "42");
}

// An endless loop, counting its rounds in n.
constexpr const char* EndlessLoop = "label top\ninc n\ngoto top";

TEST_F(RunCommandTest, StopEndsALongRunAtTheNextThousandLines) {
    Create();
    ShowActive();
    SetProgram(EndlessLoop);
    // Ctrl+F9 reaches the window while the run processes messages.
    QTimer::singleShot(20, [&] { QTest::keyClick(window.get(), Qt::Key_F9, Qt::ControlModifier); });
    EXPECT_EQ(Run(), "ready");
    const long double rounds = window->Calculator().GetVariable("N");
    EXPECT_GT(rounds, 0);
    // "label top" once, then two lines a round: the run ends right after the 1000th, 2000th, ...
    // executed line, which is always an "inc n", so the rounds are a multiple of 500.
    EXPECT_EQ(static_cast<long long>(rounds) % 500, 0);
    EXPECT_TRUE(IsRunTime(RunTimeLabel().text()));
}

TEST_F(RunCommandTest, ARunGivenDuringARunIsRefused) {
    Create();
    SetProgram(EndlessLoop);
    int statusDuringSecond = 0;
    QTimer::singleShot(20, [&] {
        Editor().setPlainText("x := 99");
        Trigger("runProgramAction");  // refused: the first run goes on
        statusDuringSecond = window->Calculator().GetVariable("X") == 99 ? 1 : 2;
        Trigger("stopProgramAction");
    });
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(statusDuringSecond, 2);
    EXPECT_GT(window->Calculator().GetVariable("N"), 0);
}

TEST_F(RunCommandTest, ClosingDuringARunStopsItFirst) {
    Create();
    window->show();
    SetProgram(EndlessLoop);
    bool visibleAfterCloseRequest = false;
    QTimer::singleShot(20, [&] {
        window->close();
        visibleAfterCloseRequest = window->isVisible();
    });
    Run();
    EXPECT_TRUE(visibleAfterCloseRequest);  // the close waited for the run
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->StatusText(), "ready");
    EXPECT_TRUE(QFile::exists(IniPath()));
}

TEST_F(RunCommandTest, AStopGivenBetweenRunsDoesNotReachTheNextOne) {
    Create();
    Trigger("stopProgramAction");
    SetProgram("n := 0\nlabel top\ninc n\nif n < 2000 then top\nprint n");
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(window->Calculator().GetVariable("N"), 2000);
}

}  // namespace
