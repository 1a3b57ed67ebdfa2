// SPDX-License-Identifier: GPL-3.0-or-later
// Program > Run and Stop from the window: the editor's text through the interpreter to the output
// pane, the status bar and the run-time label.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "editor/LineMarks.h"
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

TEST_F(RunCommandTest, InputAsksThroughTheDialogAndANumberTheRulesRefuseIsAskedAgain) {
    Create();
    dialogs->CalculatorInputAnswers = {"2.5", "abc", "1", "4"};
    SetProgram("w input Enter the width\nh input Height\nprint w\nprint h\ninput again");
    // "abc" is refused in the box with the form expected, and the next answer taken; a line
    // without a name still ends the run.
    EXPECT_EQ(Run(), "Input Error");
    EXPECT_EQ(dialogs->CalculatorInputPrompts, (QStringList{"Enter the width", "Height", "again"}));
    ASSERT_EQ(dialogs->CalculatorInputRefusals.size(), 1);
    EXPECT_TRUE(dialogs->CalculatorInputRefusals[0].startsWith("\"abc\" is not a number"));
    EXPECT_TRUE(dialogs->CalculatorInputRefusals[0].contains("2.5, -0.125, 1.5E3"));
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

// Cancel, Stop, Escape and the close box all leave the box: the run stops there as after Stop,
// and the answer is not stored.
TEST_F(RunCommandTest, LeavingTheInputBoxStopsTheRun) {
    Create();
    dialogs->CalculatorInputAnswers = {"5", std::nullopt};
    SetProgram("label ask\nkm input Kilometres\nprint km\ngoto ask");
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(dialogs->CalculatorInputPrompts, (QStringList{"Kilometres", "Kilometres"}));
    EXPECT_EQ(LoggerText().left(2), "5\n");
    EXPECT_EQ(window->Calculator().GetVariable("KM"), 5);
    EXPECT_EQ(Editor().Marks().Note(1, TLineMarks::ErrorMark), "stopped");
}

TEST_F(RunCommandTest, TheRealInputDialogStartsWithOneSelectedAndEscapeLeavesIt) {
    Create();
    struct {
        QString caption, prompt, text, selected;
        int maxLength = 0;
        bool okDefault = false;
        QString stop;
    } probe;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCalculatorInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        probe.caption = dialog->windowTitle();
        probe.prompt = dialog->PromptLabel->text();
        probe.text = dialog->Edit->text();
        probe.selected = dialog->Edit->selectedText();
        probe.maxLength = dialog->Edit->maxLength();
        probe.okDefault = dialog->OKButton->isDefault();
        probe.stop = dialog->StopButton->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(TQtDialogs().CalculatorInput(window.get(), "Enter the width", {}), std::nullopt);
    EXPECT_EQ(probe.stop, "Stop");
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
    EXPECT_EQ(TQtDialogs().CalculatorInput(window.get(), "p", {}), "42");

    // A refused text keeps the box open with the reason under it; the corrected one is taken.
    QString reason;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCalculatorInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->Edit, "2,5");
        QTest::keyClick(dialog->Edit, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        reason = dialog->ReasonLabel->isVisibleTo(dialog) ? dialog->ReasonLabel->text() : QString();
        dialog->Edit->setText("2.5");
        QTest::keyClick(dialog->Edit, Qt::Key_Return);
    });
    const auto refuseComma = [](const QString& Text) {
        return Text.contains(',') ? QStringLiteral("no comma") : QString();
    };
    EXPECT_EQ(TQtDialogs().CalculatorInput(window.get(), "p", refuseComma), "2.5");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(reason, "no comma");

    // Stop leaves the box too, and it is centred on the window.
    ShowActive();
    QPoint boxCentre, windowCentre;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCalculatorInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        boxCentre = dialog->frameGeometry().center();
        windowCentre = window->frameGeometry().center();
        dialog->StopButton->click();
    });
    EXPECT_EQ(TQtDialogs().CalculatorInput(window.get(), "p", {}), std::nullopt);
    EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 2);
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
