// SPDX-License-Identifier: GPL-3.0-or-later
// Debugging in the real window: breakpoints in the gutter and by F5, stepping with F8, Run to
// Cursor, Continue and Stop while paused, the variables pane, values beside the lines, hover.
#include <QDockWidget>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <deque>
#include <functional>

#include "WindowFixture.h"
#include "variables_pane/VariablesPane.h"

namespace {

class DebuggerTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        ShowActive();
        Pages().setCurrentWidget(&ProgramPage());
    }

    // Runs the actions one at a time, each at the next pause of the run, from inside the loop the
    // paused run waits in; each must send the run on. A pause with no action left stops the run.
    void AtPauses(std::vector<std::function<void()>> Actions) {
        auto pending = std::make_shared<std::deque<std::function<void()>>>(Actions.begin(), Actions.end());
        auto* timer = new QTimer(window.get());
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, pending, timer] {
            if (ProgramPage().PausedLine() < 0) return;
            pauses.push_back(ProgramPage().PausedLine());
            statuses << window->StatusText();
            if (pending->empty()) {
                ADD_FAILURE() << "a pause with no action left";
                timer->stop();
                Key(Qt::Key_F9, Qt::ControlModifier);
                return;
            }
            const std::function<void()> action = pending->front();
            pending->pop_front();
            action();
        });
        timer->start();
    }

    void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), Key, Modifiers);
    }

    void PlaceCaret(int Line) {
        QTextCursor caret(Editor().document()->findBlockByNumber(Line));
        Editor().setTextCursor(caret);
    }

    // A click in the gutter beside a line, where the line number is drawn.
    void ClickGutter(int Line) {
        const QRect line = Editor().cursorRect(QTextCursor(Editor().document()->findBlockByNumber(Line)));
        QWidget* gutter = Editor().childAt(QPoint(4, Editor().contentsRect().top() + line.center().y()));
        ASSERT_NE(gutter, nullptr);
        ASSERT_NE(gutter, Editor().viewport());
        QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(4, line.center().y()));
    }

    TVariablesPane& Variables() { return Child<TVariablesPane>("variablesPane"); }

    std::vector<int> pauses;
    QStringList statuses;
};

TEST_F(DebuggerTest, BreakpointsSetByGutterAndF5FollowTheirTextAndAreKeptWhileTheProgramIsOpen) {
    SetProgram(QStringLiteral("a := 1\nb := 2\nc := 3\nd := 4"));
    ClickGutter(1);
    PlaceCaret(3);
    Key(Qt::Key_F5);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{1, 3}));
    ClickGutter(1);  // a second click clears it
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{3}));
    ClickGutter(1);

    // Two lines typed in above move both; a line broken in front of one moves it with its text.
    PlaceCaret(0);
    QTest::keyClicks(&Editor(), "x := 0");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    QTest::keyClicks(&Editor(), "y := 0");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{3, 5}));
    EXPECT_EQ(Editor().document()->findBlockByNumber(3).text(), "b := 2");
    PlaceCaret(5);
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{3, 6}));
    EXPECT_EQ(Editor().document()->findBlockByNumber(6).text(), "d := 4");

    // Text typed at a line's start and inside it keeps the mark; a deleted line (Ctrl+Y) takes
    // its mark along and leaves the line moving up into its place without one.
    PlaceCaret(3);
    QTest::keyClicks(&Editor(), "  ");
    QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClicks(&Editor(), " + 0");
    PlaceCaret(0);
    QTest::keyClick(&Editor(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{2, 5}));
    EXPECT_EQ(Editor().document()->findBlockByNumber(2).text(), "  b := 2 + 0");
    PlaceCaret(2);
    QTest::keyClick(&Editor(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{4}));
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);  // undo brings the line, not its mark
    EXPECT_EQ(Editor().document()->findBlockByNumber(2).text(), "  b := 2 + 0");
    ClickGutter(2);
    PlaceCaret(0);
    QTest::keyClicks(&Editor(), "x := 0");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(ProgramPage().BreakpointLines(), (QList<int>{3, 6}));

    // The run pauses there: line 3 once, then line 6.
    AtPauses({[this] { Key(Qt::Key_F9); }, [this] { Key(Qt::Key_F9); }});
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(pauses, (std::vector<int>{3, 6}));
    EXPECT_EQ(statuses, (QStringList{"paused at line 4", "paused at line 7"}));

    // Another program replaces them.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);
    Trigger("closeProgramAction");
    EXPECT_TRUE(ProgramPage().BreakpointLines().isEmpty());
}

TEST_F(DebuggerTest, F8StartsPausedAtTheFirstLineAndStepsLineByLineThroughJumps) {
    SetProgram(QStringLiteral("i := 0\nlabel again\ninc i\nif i < 2 then again\nprint i"));
    QStringList seen;
    auto step = [&] {
        seen << QString::number(static_cast<double>(window->Calculator().GetVariable("i")));
        Key(Qt::Key_F8);
    };
    AtPauses({step, step, step, step, step, step, step});
    Key(Qt::Key_F8);
    EXPECT_EQ(window->StatusText(), "ready");
    // A jump goes on after its label; each value is the one before the paused line runs.
    EXPECT_EQ(pauses, (std::vector<int>{0, 1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(seen, (QStringList{"0", "0", "0", "1", "1", "2", "2"}));
    EXPECT_EQ(statuses.first(), "paused at line 1");
    EXPECT_EQ(LoggerText().left(2), "2\n");
    EXPECT_EQ(ProgramPage().PausedLine(), -1);
}

TEST_F(DebuggerTest, TheRunTimeLeavesOutTheTimeSpentPausedAndThePanelSaysPaused) {
    SetProgram(QStringLiteral("n := 0\nrepeat\ninc n\nuntil n >= 5\nm := 1"));
    PlaceCaret(4);
    QString panelWhilePaused;
    AtPauses({[&] {
        // Half a second paused, far longer than the few lines take.
        QTest::qWait(500);
        panelWhilePaused = Child<QLabel>("runProgressPanel").text();
        Key(Qt::Key_F9);
    }});
    Key(Qt::Key_F4);
    EXPECT_EQ(window->StatusText(), "ready");
    EXPECT_TRUE(panelWhilePaused.endsWith(" s, paused")) << panelWhilePaused.toStdString();
    EXPECT_LT(panelWhilePaused.section(' ', 0, 0).toDouble(), 0.25) << panelWhilePaused.toStdString();
    const QString label = RunTimeLabel().text();
    ASSERT_TRUE(label.startsWith("Seconds: ")) << label.toStdString();
    EXPECT_LT(label.mid(9).replace(',', '.').toDouble(), 0.25) << label.toStdString();
}

TEST_F(DebuggerTest, RunToCursorContinueAndStopWhilePaused) {
    SetProgram(QStringLiteral("n := 0\nrepeat\ninc n\nuntil n >= 5\nprint n\nm := 1"));
    // F4 from idle runs to the caret's line; F4 again with the caret further on, then Ctrl+F9.
    PlaceCaret(2);
    AtPauses({[this] {
                  EXPECT_EQ(window->Calculator().GetVariable("n"), 0);
                  PlaceCaret(4);
                  Key(Qt::Key_F4);
              },
              [this] {
                  EXPECT_EQ(window->Calculator().GetVariable("n"), 5);
                  Key(Qt::Key_F9, Qt::ControlModifier);
              }});
    Key(Qt::Key_F4);
    EXPECT_EQ(pauses, (std::vector<int>{2, 4}));
    EXPECT_EQ(window->StatusText(), "ready");
    EXPECT_EQ(LoggerText().left(1), "\n");  // the paused PRINT did not run
    EXPECT_EQ(window->Calculator().GetVariable("m"), 0);

    // Nothing of the stopped run is left over: F9 runs the program through.
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(window->Calculator().GetVariable("m"), 1);
}

TEST_F(DebuggerTest, TheVariablesPaneShowsEveryVariableSortedWithChangesAndTakesEditsWhilePaused) {
    Trigger("variablesAction");
    ASSERT_TRUE(Child<QDockWidget>("variablesDock").isVisible());
    SetProgram(QStringLiteral("total := 1\nb := 2\ntotal := total+10\nprint total"));
    ClickGutter(2);
    QStringList names, values;
    bool totalChanged = false, xChanged = true, editableWhilePaused = false;
    AtPauses({[&] {
        names = Variables().ShownNames();
        values = {Variables().ShownValue("TOTAL"), Variables().ShownValue("B")};
        totalChanged = Variables().IsHighlighted("TOTAL");
        xChanged = Variables().IsHighlighted("X");
        editableWhilePaused = Variables().Editable();
        // A bad value is refused with INPUT's message; a good one is what the run goes on with.
        EXPECT_TRUE(Variables().EditValue("TOTAL", "4x"));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->StatusText(), "Input Error");
        EXPECT_EQ(window->Calculator().GetVariable("total"), 1);
        EXPECT_TRUE(Variables().EditValue("TOTAL", "5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(Variables().ShownValue("TOTAL"), "5");
        // The filter keeps the names holding its text.
        Child<QLineEdit>("variablesFilter").setText("t");
        EXPECT_EQ(Variables().ShownNames(), (QStringList{"T", "TOTAL"}));
        Child<QLineEdit>("variablesFilter").clear();
        Key(Qt::Key_F9);
    }});
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(names, (QStringList{"A", "B", "C", "D", "E", "T", "TOTAL", "X", "Y"}));
    EXPECT_EQ(values, (QStringList{"1", "2"}));
    EXPECT_TRUE(totalChanged);
    EXPECT_FALSE(xChanged);
    EXPECT_TRUE(editableWhilePaused);
    EXPECT_TRUE(LoggerText().startsWith("15\n"));
    // Up to date when the run ends, and no longer editable.
    EXPECT_EQ(Variables().ShownValue("TOTAL"), "15");
    EXPECT_FALSE(Variables().Editable());
    EXPECT_FALSE(Variables().EditValue("TOTAL", "1"));
}

TEST_F(DebuggerTest, ValuesBesideLinesShowWhatEachStoringLineLastStoredAndAreRemembered) {
    Trigger("liveResultsAction");  // off: an edit then clears the values instead of greying them
    Trigger("valuesBesideLinesAction");
    dialogs->CalculatorInputAnswers.push_back("7");
    SetProgram(QStringLiteral("x := 2\ninc x\nprint x\ny input how many\nif x > 100 then far\nz := 1/4\nlabel far"));
    EXPECT_EQ(Run(), "ready");
    const QStringList expected{"2", "3", "", "7", "", "0.25", ""};
    QStringList shown;
    for (int line = 0; line < 7; ++line) shown << ProgramPage().LineValue(line);
    EXPECT_EQ(shown, expected);

    // A loop shows the last value; an edit of the text clears them all.
    SetProgram(QStringLiteral("i := 0\nrepeat\ninc i\nuntil i >= 3"));
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(ProgramPage().LineValue(2), "3");
    PlaceCaret(3);
    QTest::keyClicks(&Editor(), " ");
    EXPECT_EQ(ProgramPage().LineValue(2), "");

    // Remembered in a section of its own; the window's section is written as before.
    Destroy();
    const QByteArray ini = ReadFile(IniPath());
    EXPECT_TRUE(ini.contains("[Debugger]\r\nValuesBesideLines=1\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[Window]\r\nState=0\r\n")) << ini.toStdString();
    Create();
    EXPECT_TRUE(Child<QAction>("valuesBesideLinesAction").isChecked());
}

TEST_F(DebuggerTest, HoverShowsAVariablesValueWhilePausedAndSetReachesTheRecordPage) {
    const QString path = PathInFolder(QStringLiteral("fruit.csv"));
    WriteFile(path, "name,price\r\napple,3\r\n");
    dialogs->FileAnswers.push_back(path);
    Trigger("openTableAction");
    Trigger("editRecordAction");
    Pages().setCurrentWidget(&ProgramPage());
    ASSERT_EQ(RecordPage().FieldName(1), "price");
    SetProgram(QStringLiteral("amount := 42\namount set price\nx := amount"));
    ClickGutter(2);
    QString tip, noTip = QStringLiteral("none"), price;
    AtPauses({[&] {
        price = RecordPage().FieldValue(1);
        const QRect at = Editor().cursorRect(QTextCursor(Editor().document()->findBlockByNumber(2)));
        // "x := amount": the point over the a of amount, then over the blank after x.
        const int column = Editor().fontMetrics().horizontalAdvance(QStringLiteral("x := a"));
        QHelpEvent over(QEvent::ToolTip, QPoint(at.left() + column, at.center().y()), QPoint(0, 0));
        QCoreApplication::sendEvent(Editor().viewport(), &over);
        tip = QToolTip::text();
        Key(Qt::Key_F9);
    }});
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(price, "42");
    EXPECT_EQ(tip, "AMOUNT = 42");
    // Not paused: no value.
    const QRect at = Editor().cursorRect(QTextCursor(Editor().document()->findBlockByNumber(2)));
    QHelpEvent over(QEvent::ToolTip, QPoint(at.left() + 2, at.center().y()), QPoint(0, 0));
    QCoreApplication::sendEvent(Editor().viewport(), &over);
    for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait) QTest::qWait(10);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(DebuggerTest, ClosingTheWindowWhilePausedEndsTheRunAndCloses) {
    SetProgram(QStringLiteral("a := 1\nb := 2"));
    ClickGutter(1);
    AtPauses({[this] { window->close(); }});
    Run();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Calculator().GetVariable("b"), 0);
}

// The worked example of the help's "Debugging a program", done as its steps say.
TEST_F(DebuggerTest, TheHelpsWorkedExampleGoesAsItsStepsSay) {
    QFile help(QStringLiteral(VORN_HELP_FILE));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    const qsizetype section = page.indexOf(QStringLiteral("<a name=\"Debugging\">"));
    ASSERT_GE(section, 0);
    const qsizetype start = page.indexOf(QStringLiteral("<pre>"), section) + 5;
    const qsizetype end = page.indexOf(QStringLiteral("</pre>"), start);
    QString program = page.mid(start, end - start);
    program.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    SetProgram(program);
    ASSERT_EQ(Editor().document()->findBlockByNumber(6).text(), "total := total+sq");

    ClickGutter(6);
    Trigger("variablesAction");
    Trigger("valuesBesideLinesAction");
    auto values = [this] {
        return QStringList{Variables().ShownValue("I"), Variables().ShownValue("SQ"), Variables().ShownValue("TOTAL")};
    };
    QStringList first, second, beside, afterStep, highlighted;
    AtPauses({[&] {
                  first = values();
                  Key(Qt::Key_F9);
              },
              [&] {
                  second = values();
                  beside = {ProgramPage().LineValue(4), ProgramPage().LineValue(5), ProgramPage().LineValue(6)};
                  for (const QString name : {"I", "SQ", "TOTAL", "X"})
                      if (Variables().IsHighlighted(name)) highlighted << name;
                  Key(Qt::Key_F8);
              },
              [&] {
                  afterStep = values();
                  Variables().EditValue("TOTAL", "100");
                  QCoreApplication::processEvents();
                  PlaceCaret(6);
                  Key(Qt::Key_F5);
                  Key(Qt::Key_F9);
              }});
    Key(Qt::Key_F9);
    EXPECT_EQ(pauses, (std::vector<int>{6, 6, 7}));
    EXPECT_EQ(statuses.first(), "paused at line 7");
    EXPECT_EQ(first, (QStringList{"1", "1", "0"}));
    EXPECT_EQ(second, (QStringList{"2", "4", "1"}));
    EXPECT_EQ(beside, (QStringList{"2", "4", "1"}));
    EXPECT_EQ(highlighted, (QStringList{"I", "SQ", "TOTAL"}));
    EXPECT_EQ(afterStep[2], "5");
    EXPECT_TRUE(LoggerText().startsWith("125\n")) << LoggerText().toStdString();
    EXPECT_EQ(window->StatusText(), "ready");
}

}  // namespace
