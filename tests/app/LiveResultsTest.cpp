// SPDX-License-Identifier: GPL-3.0-or-later
// Live results in the real window: the program answers as it is typed, on a copy of what it can
// reach, and the real run goes on exactly as without them.
#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QTextBlock>
#include <functional>

#include "WindowFixture.h"
#include "main_window/LiveResults.h"

namespace {

class LiveResultsTest : public WindowFixture {
protected:
    static QString Example(const char* Name) { return QStringLiteral(VORN_EXAMPLES_DIR "/") + Name; }

    void SetUp() override {
        Create();
        ShowEditorActive();
    }

    TLiveResults& Live() const { return Child<TLiveResults>("liveResults"); }
    QLabel& LivePanel() const { return Child<QLabel>("LivePanel"); }

    // Waits, in a bounded loop that keeps the window working, until the condition holds.
    static bool WaitUntil(const std::function<bool()>& Condition) {
        const QDeadlineTimer deadline(10000);
        while (!Condition() && !deadline.hasExpired()) QTest::qWait(5);
        return Condition();
    }

    // Types at the end of a line, as a user does, and waits for the live values of the new text.
    void TypeAtEndOfLine(int Line, const QString& Text) {
        QTextCursor caret(Editor().document()->findBlockByNumber(Line));
        caret.movePosition(QTextCursor::EndOfBlock);
        Editor().setTextCursor(caret);
        Type(Text);
    }

    // Types at the caret and waits for the live values of the new text.
    void Type(const QString& Text) {
        QSignalSpy shown(&Live(), &TLiveResults::Shown);
        QTest::keyClicks(&Editor(), Text);
        EXPECT_TRUE(ProgramPage().LineValuesStale()) << "the old values are greyed while the run is pending";
        ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty() && !ProgramPage().LineValuesStale(); }));
    }

    // Replaces the program as one edit and waits for its live values.
    void ShowProgram(const QString& Text) {
        QSignalSpy shown(&Live(), &TLiveResults::Shown);
        SetProgram(Text);
        ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty() && !ProgramPage().LineValuesStale(); }));
    }

    QStringList Values(int Lines) const {
        QStringList values;
        for (int line = 0; line < Lines; ++line) values << ProgramPage().LineValue(line);
        return values;
    }

    void OpenLoanOnItsRecord() {
        dialogs->FileAnswers.push_back(Example("loans.csv"));
        Trigger("openTableAction");
        Trigger("editRecordAction");  // the car: 12000 at 6.5 % over 4 years
        dialogs->FileAnswers.push_back(Example("loan.kcp"));
        Trigger("openProgramAction");
        ASSERT_TRUE(dialogs->Errors.isEmpty()) << dialogs->Errors.join(' ').toStdString();
        Pages().setCurrentWidget(&ProgramPage());
        Editor().setFocus();
    }

    QStringList RecordValues() const {
        QStringList values;
        for (int row = 0; row < RecordPage().FieldCount(); ++row) values << RecordPage().FieldValue(row);
        return values;
    }
};

TEST_F(LiveResultsTest, TypingInTheLoanExampleUpdatesEveryValueBesideItsLineAndTouchesNothing) {
    OpenLoanOnItsRecord();
    const QString output = LoggerText();
    const QStringList record = RecordValues();
    const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    TypeAtEndOfLine(4, QStringLiteral(" "));  // "years get Years"
    // Comments, SET, REPEAT and UNTIL store nothing; every other line shows what it stored or printed.
    const QStringList values = Values(18);
    const QList<int> silent{0, 1, 8, 13, 17};
    for (int line = 0; line < 18; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(values[line].isEmpty(), silent.contains(line)) << values[line].toStdString();
    }
    EXPECT_EQ(values[2], "12000");
    EXPECT_EQ(values[6], "48");
    EXPECT_TRUE(values[9].startsWith("284.5")) << values[9].toStdString();  // print pay
    EXPECT_EQ(values[14], "4");                                             // inc year, the last time
    EXPECT_LT(std::abs(values[16].toDouble()), 1e-6);                       // print balance: paid off
    EXPECT_TRUE(LivePanel().text().startsWith("live: ")) << LivePanel().text().toStdString();

    // A new number of years: every value that depends on it follows.
    QTextCursor line(Editor().document()->findBlockByNumber(4));
    line.select(QTextCursor::LineUnderCursor);
    Editor().setTextCursor(line);
    Type(QStringLiteral("years := 2"));
    EXPECT_EQ(ProgramPage().LineValue(4), "2");
    EXPECT_EQ(ProgramPage().LineValue(6), "24");
    EXPECT_NE(ProgramPage().LineValue(9), values[9]);
    EXPECT_EQ(ProgramPage().LineValue(14), "2");

    // Nothing reached the output pane, the record page, the table or a file.
    EXPECT_EQ(LoggerText(), output);
    EXPECT_EQ(RecordValues(), record);
    EXPECT_FALSE(DatabasePage().IsModified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
}

TEST_F(LiveResultsTest, ANeverEndingLoopIsCutAndMarkedAndANewerTextReplacesIt) {
    ShowProgram(QStringLiteral("i := 0\nlabel again\ninc i\ngoto again"));
    int marked = -1;
    for (int line = 0; line < 4; ++line)
        if (ProgramPage().LineNote(line).startsWith("live run stopped here after ")) marked = line;
    ASSERT_GE(marked, 1) << "the line where the run stopped is marked";
    const QString note = ProgramPage().LineNote(marked);
    const qlonglong executed = note.section(' ', 5, 5).toLongLong();
    EXPECT_GE(executed, 1000) << note.toStdString();
    EXPECT_TRUE(note.endsWith(" lines")) << note.toStdString();
    EXPECT_FALSE(ProgramPage().LineValue(2).isEmpty());

    // Typed while a cut run may still be on its way: only the newest text's values are shown.
    SetProgram(QStringLiteral("label again\ngoto again"));
    ShowProgram(QStringLiteral("x := 6*7"));
    EXPECT_EQ(ProgramPage().LineValue(0), "42");
    EXPECT_EQ(ProgramPage().LineNote(0), "");
    EXPECT_EQ(ProgramPage().LineNote(1), "");
}

TEST_F(LiveResultsTest, InputWithoutAnAnswerStopsAtItsLineAndTheRealRunsAnswersAreUsedNext) {
    ShowProgram(QStringLiteral("a := 5\nx input how many\ny := x*a\nprint y"));
    EXPECT_EQ(Values(4), (QStringList{"5", "", "", ""}));
    EXPECT_EQ(ProgramPage().LineNote(1), "live run stopped here: no answer for this input");
    EXPECT_TRUE(dialogs->CalculatorInputPrompts.isEmpty()) << "a live run never asks";

    // The real run asks; the live run after it takes the answer it got.
    dialogs->CalculatorInputAnswers.push_back("4");
    QSignalSpy shown(&Live(), &TLiveResults::Shown);
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(dialogs->CalculatorInputPrompts, QStringList{"how many"});
    ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(Values(4), (QStringList{"5", "4", "20", "20"}));
    EXPECT_EQ(ProgramPage().LineNote(1), "");
}

TEST_F(LiveResultsTest, TheFailingLineShowsItsMessage) {
    ShowProgram(QStringLiteral("a := 1\ngoto nowhere\nb := 2"));
    EXPECT_EQ(ProgramPage().LineValue(0), "1");
    EXPECT_EQ(ProgramPage().LineNote(1), "label nowhere not found");
    EXPECT_EQ(ProgramPage().LineValue(2), "");
}

// The real run after live results gives what it gives in a window that never had them.
TEST_F(LiveResultsTest, F9AfterLiveResultsGivesExactlyTheOutputOfARunWithoutThem) {
    const auto runLoan = [this](bool LiveOn) {
        if (Live().IsOn() != LiveOn) Trigger("liveResultsAction");
        OpenLoanOnItsRecord();
        QTextCursor caret(Editor().document()->findBlockByNumber(4));
        caret.movePosition(QTextCursor::EndOfBlock);
        Editor().setTextCursor(caret);
        QTest::keyClicks(&Editor(), QStringLiteral(" "));
        if (LiveOn) {
            EXPECT_TRUE(WaitUntil([this] { return !ProgramPage().LineValuesStale(); }));
        }
        const QString status = Run();
        return QStringList{status, LoggerText(), RecordValues().join('|')};
    };
    const QStringList withLive = runLoan(true);
    Destroy();
    QFile::remove(IniPath());
    Create();
    ShowEditorActive();
    const QStringList withoutLive = runLoan(false);
    EXPECT_EQ(withLive, withoutLive);
    EXPECT_TRUE(withLive[1].contains("284.5")) << withLive[1].toStdString();
}

TEST_F(LiveResultsTest, TheViewMenuSwitchIsRememberedAndOffMeansNoLiveRun) {
    EXPECT_TRUE(Child<QAction>("liveResultsAction").isChecked()) << "on by default";
    Trigger("liveResultsAction");
    SetProgram(QStringLiteral("x := 1"));
    QTest::qWait(3 * TLiveResults::PauseMilliseconds);  // what does not come is waited for once
    EXPECT_EQ(ProgramPage().LineValue(0), "");
    EXPECT_EQ(LivePanel().text(), "");
    Destroy();
    EXPECT_TRUE(ReadFile(IniPath()).contains("[Live Results]\r\nOn=0\r\n")) << ReadFile(IniPath()).toStdString();
    Create();
    EXPECT_FALSE(Child<QAction>("liveResultsAction").isChecked());
}

}  // namespace
